#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "ChamberRig.h"
#include "core/DbFileWatch.h"

namespace
{

const QString kList = QStringLiteral("lstAlarmLog");

// A chamber window on real databases: the messages it logs reach the support database's error log.
struct MessageLog : ChamberRig {
    void SetUp() override
    {
        ChamberRig::SetUp();
        Load(1);
        w->Cntrlr().setCurrentTime(QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9)));
    }
    const ListState &List() { return w->Controls().List(kList); }
    QStringList Row(int i)
    {
        const ListRow &r = List().rows.at(i);
        return QStringList { r.text } + r.subItems;
    }
    QVariant Db(const QString &sql) { return Sup(sql); }
    void At(int h, int m) { w->Cntrlr().setCurrentTime(QDateTime(QDate(2024, 3, 15), QTime(h, m))); }
};

} // namespace

TEST_F(MessageLog, oneRowPerCodeStoredWithCountsAndShownOnTheLine)
{
    w->PLogChamberMsg(2005, QStringLiteral(" QY5 "), QStringLiteral(" High Temp "), 5005);
    At(15, 0);
    w->PLogChamberMsg(2005, QStringLiteral("Other"), QStringLiteral("Still high"), 5002);
    ASSERT_EQ(List().rows.size(), 1);
    // The time and text are the latest; the source and category those of the first message.
    EXPECT_EQ(
        Row(0), QStringList({ "2005", "03/15/2024 03:00:00 PM", "QY5", "Chamber Alarm", "Still high" }));
    EXPECT_EQ(Line(), " Error: 2005, From:  QY5 ,  High Temp \r\n Error: 2005, From: Other, Still high");
    // The error log keeps one row per code and category, counting repeats.
    EXPECT_EQ(Db("select ErrCount from tblZErrorLog where ErrCode='2005' and ErrCategory=5005").toInt(), 1);
    EXPECT_EQ(Db("select count(*) from tblZErrorLog where ChamberID=7").toInt(), 2);

    w->PLogChamberMsg(-1, QStringLiteral("Src"), QStringLiteral("Bad"), 5002);
    EXPECT_EQ(List().rows.at(List().selectedRow).text, "FFFFFFFF");
    EXPECT_EQ(Line(), " Error: FFFFFFFF, From: Src, Bad");

    // Connection and status categories show their text alone; the hourly summary is only stored.
    w->PLogChamberMsg(5008, QStringLiteral("Port Connected Procedure"),
        QStringLiteral("Chamber Connected and Communicating...."), 5008);
    EXPECT_EQ(Line(), " Error: FFFFFFFF, From: Src, Bad\r\n Chamber Connected and Communicating....");
    w->PLogChamberMsg(5007, QStringLiteral("Chamber"), QStringLiteral("Alarms: No : *** : +++"), 5007);
    EXPECT_EQ(List().rows.size(), 3);
    EXPECT_EQ(
        Db("select Message from tblZErrorLog where ErrCode='5007'").toString(), "Alarms: No : *** : +++");

    // Quarlex status messages add a row every time.
    w->PLogChamberMsg(5010, QStringLiteral("Port Connection Status"), QStringLiteral("a"), 5010);
    w->PLogChamberMsg(5010, QStringLiteral("Port Connection Status"), QStringLiteral("b"), 5010);
    EXPECT_EQ(List().rows.size(), 5);
}

TEST_F(MessageLog, capEmptiesTheListBeforeTheNextMessage)
{
    w->Options().maxAlarmLogs = 2;
    w->PLogChamberMsg(1, QStringLiteral("s"), QStringLiteral("m"), 5002);
    w->PLogChamberMsg(2, QStringLiteral("s"), QStringLiteral("m"), 5002);
    // The next message of any category, a stored-only one too, empties the list first.
    w->PLogChamberMsg(5007, QStringLiteral("s"), QStringLiteral("m"), 5007);
    EXPECT_TRUE(List().rows.isEmpty());
    w->Options().maxAlarmLogs = 0;
    w->PLogChamberMsg(3, QStringLiteral("s"), QStringLiteral("m"), 5002);
    w->PLogChamberMsg(4, QStringLiteral("s"), QStringLiteral("m"), 5002);
    EXPECT_EQ(List().rows.size(), 1);
    EXPECT_EQ(List().rows.at(0).text, "4");
}

TEST_F(MessageLog, newestFirstByRealTimeAndByAClickedColumn)
{
    At(11, 50);
    w->PLogChamberMsg(1, QStringLiteral("b-source"), QStringLiteral("m"), 5002);
    At(12, 10); // "12:10 PM" sorts below "11:50 AM" as text; the real time puts it first
    w->PLogChamberMsg(2, QStringLiteral("a-source"), QStringLiteral("m"), 5002);
    w->Cntrlr().setCurrentTime(QDateTime(QDate(2024, 3, 16), QTime(1, 0)));
    w->PLogChamberMsg(3, QStringLiteral("c-source"), QStringLiteral("m"), 5002);
    auto codes = [&] {
        QStringList c;
        for (const ListRow &r : List().rows)
            c << r.text;
        return c;
    };
    EXPECT_EQ(codes(), QStringList({ "3", "2", "1" }));
    EXPECT_EQ(List().rows.at(List().selectedRow).text, "3");

    w->lstAlarmLog_ColumnClick(2);
    EXPECT_EQ(codes(), QStringList({ "3", "1", "2" }));
    // An update of an existing row does not re-sort; a new row sorts by time again.
    w->Cntrlr().setCurrentTime(QDateTime(QDate(2024, 3, 16), QTime(2, 0)));
    w->PLogChamberMsg(2, QStringLiteral("x"), QStringLiteral("again"), 5002);
    EXPECT_EQ(codes(), QStringList({ "3", "1", "2" }));
    w->Cntrlr().setCurrentTime(QDateTime(QDate(2024, 3, 16), QTime(3, 0)));
    w->PLogChamberMsg(4, QStringLiteral("z"), QStringLiteral("m"), 5002);
    EXPECT_EQ(codes(), QStringList({ "4", "2", "3", "1" }));
}

TEST_F(MessageLog, clearEmptiesListAndErrorLogAndSkipsTheNextAlertCheck)
{
    w->PLogChamberMsg(1, QStringLiteral("s"), QStringLiteral("m"), 5002);
    w->cmdMsg_Click(0);
    EXPECT_TRUE(List().rows.isEmpty());
    EXPECT_TRUE(w->Cntrlr().AlertAlarmClr());
    EXPECT_EQ(Db("select count(*) from tblZErrorLog where ChamberID=7").toInt(), 0);
}

TEST_F(MessageLog, alertTextIsOneRecordOfSixSectionsWhateverTheFieldsHold)
{
    // A chamber whose names hold the record's separators.
    auto record = Record(2, 1, 5);
    record->setChamberName(QStringLiteral("Oven|A"));
    record->setChamberDesc(QStringLiteral("Humid;cabinet"));
    w = std::make_unique<ChamberWindowModel>();
    w->DBChamberSet(record);
    w->Form_Load();
    w->Cntrlr().setCurrentTime(QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9)));
    const int codes[] = { 213, 215, 217, 219, 214, 216, 218, 220 };
    const char *shown[] = { "85.0", "85.2", "40 %", "0 %", "85.0", "84.1", "30 %", "0|%" };
    for (int i = 0; i < 8; ++i)
        w->Points().SetDisp(codes[i], QLatin1String(shown[i]));
    w->Controls().SetPanelText(
        QStringLiteral("stsChamber"), 2, QStringLiteral("Chamber"), QStringLiteral("Hi;Temp"));

    const QString chamber = QStringLiteral(
        "7; Oven A;Humid cabinet;Chamber OFF;Controller 2;Temp Only;LoadedHi Temp : - ;Disabled");
    const QString channels = QStringLiteral("85.0;85.2;40 %;0 %|85.0;84.1;30 %;0 %");
    struct Case {
        const char *code;
        const char *message;
        int category;
        const char *expected; // the message and category sections
    };
    const Case cases[] = {
        { "90007", "Disconnected", 5000, "90007;Disconnected|*|5000" },
        { "12", " a|b; c ", 5010, "12;a b  c|*|5007" },
        { "FFFFFFFF", "   ", 5002, "FFFFFFFF;Missing Description for this Code. |*|5002" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const QString text = w->FBuildAlertText(
            QLatin1String(c.code), QStringLiteral("Src"), QLatin1String(c.message), c.category);
        EXPECT_EQ(text,
            chamber + u'|' + QString::fromLatin1(c.expected).replace(u'*', channels)
                + QStringLiteral("|03/15/2024 02:05:09 PM"));
        EXPECT_EQ(text.split(u'|').size(), 6);
    }

    // Channel sections by model: one channel, none of a Yokogawa mode without channels, the general
    // controller without channel fields.
    struct ModelCase {
        int model;
        int mode;
        const char *ch;
    };
    const ModelCase models[] = { { 4, 1, "|;;N/A;N/A|N/A;N/A;N/A;N/A|" }, { 6, 3, "|;;;|;;;|" },
        { 0, 1, "|N/A;N/A;N/A;N/A|N/A;N/A;N/A;N/A|" } };
    for (const ModelCase &m : models) {
        SCOPED_TRACE(m.model);
        w.reset();
        Load(m.model, m.model == 6 ? 5 : 1, m.mode);
        EXPECT_TRUE(w->FBuildAlertText(QStringLiteral("1"), QString(), QStringLiteral("M"), 5000)
                        .contains(QLatin1String(m.ch)));
    }
}

namespace
{

// The support database held by the program as it runs: taken from its path, or made to refuse rows
// for a reason the test names, while the windows go on logging.
struct RefusedMessageLog : MessageLog {
    QString Path() { return home.file(QStringLiteral("AppSysSUP.mde")); }
    QString Moved() { return home.file(QStringLiteral("AppSysSUP.moved")); }
    // The file's rows where it is now, once the watch has put the rows of its log into it.
    QVariant MovedValue(const QString &sql)
    {
        EXPECT_TRUE(WaitFor([&] {
            DbFileWatch::CheckAll();
            return !QFileInfo::exists(Path() + QStringLiteral("-wal"));
        }));
        return QueryValue(Moved(), sql);
    }
    void Refuse(const QString &reason)
    {
        QStringList sql;
        for (const char *event : { "INSERT", "UPDATE", "DELETE" })
            sql << QStringLiteral("DROP TRIGGER IF EXISTS refuse%1").arg(QLatin1String(event))
                << QStringLiteral("CREATE TRIGGER refuse%1 BEFORE %1 ON tblZErrorLog "
                                  "BEGIN SELECT RAISE(ABORT, '%2'); END")
                       .arg(QLatin1String(event), reason);
        ASSERT_TRUE(ExecSql(Path(), sql));
    }
    void Accept()
    {
        ASSERT_TRUE(ExecSql(Path(),
            { QStringLiteral("DROP TRIGGER refuseINSERT"), QStringLiteral("DROP TRIGGER refuseUPDATE"),
                QStringLiteral("DROP TRIGGER refuseDELETE") }));
    }
    QStringList DatabaseErrors()
    {
        return ErrorLogTexts(home.read(QStringLiteral("Mervane32Err.Log")))
            .filter(QRegularExpression(QStringLiteral("^Database Error: ")));
    }
};

} // namespace

// Alarms re-logged at every poll and new messages, from two windows, while the file is gone: each
// message shows in its window, the error log says once why none was stored.
TEST_F(RefusedMessageLog, aSupportDatabaseGoneFromItsPathIsToldOnceWhileEveryMessageStillShows)
{
    auto record = Record(1, 1);
    record->setChamberID(8);
    auto other = std::make_unique<ChamberWindowModel>();
    other->DBChamberSet(record);
    other->Form_Load();
    w->PLogChamberMsg(2005, QStringLiteral("QY5"), QStringLiteral("High Temp"), 5005);
    ASSERT_TRUE(QFile::rename(Path(), Moved()));

    for (int poll = 0; poll < 3; ++poll) {
        w->PLogChamberMsg(2005, QStringLiteral("QY5"), QStringLiteral("High Temp"), 5005);
        w->PLogChamberMsg(30 + poll, QStringLiteral("Port"), QStringLiteral("Timeout %1").arg(poll), 5002);
        other->PLogChamberMsg(2005, QStringLiteral("QY5"), QStringLiteral("High Temp"), 5005);
    }
    EXPECT_EQ(DatabaseErrors(),
        QStringList({ QStringLiteral("Database Error: 2, From: QY5, The database %1 is no longer at its "
                                     "path; the change was not saved.")
                          .arg(QDir::toNativeSeparators(Path())) }));
    EXPECT_EQ(List().rows.size(), 4);
    EXPECT_EQ(LastMessage(), "32|03/15/2024 02:05:09 PM|Port|Application Error|Timeout 2");
    EXPECT_EQ(Line(), " Error: 32, From: Port, Timeout 2");
    EXPECT_EQ(other->Controls().List(kList).rows.size(), 1);
    EXPECT_EQ(MovedValue(QStringLiteral("SELECT group_concat(ErrCode || ':' || ErrCount) FROM tblZErrorLog"))
                  .toString(),
        "2005:1");
}

// The rule on failures that pass: told again once a row is stored or when the reason changes.
TEST_F(RefusedMessageLog, aRefusalIsToldAgainAfterAStoredRowOrWithAnotherReason)
{
    const auto log
        = [&](int code) { w->PLogChamberMsg(code, QStringLiteral("Src"), QStringLiteral("m"), 5002); };
    Refuse(QStringLiteral("held elsewhere"));
    log(1);
    log(1);
    log(2);
    Refuse(QStringLiteral("held by a backup"));
    log(1);
    log(3);
    Accept();
    log(1);
    Refuse(QStringLiteral("held by a backup"));
    log(1);
    log(2);
    const QStringList errors = DatabaseErrors();
    ASSERT_EQ(errors.size(), 3) << errors.join(u'\n').toStdString();
    for (const auto &[i, reason] : { std::pair(0, "held elsewhere"), std::pair(1, "held by a backup"),
             std::pair(2, "held by a backup") })
        EXPECT_TRUE(errors[i].startsWith(QStringLiteral("Database Error: "))
            && errors[i].endsWith(QStringLiteral(", From: Src, ") + QLatin1String(reason)))
            << errors[i].toStdString();
    EXPECT_EQ(Db("select ErrCount from tblZErrorLog where ErrCode='1'").toInt(), 1);
}

// A clear the gone file refuses: the list keeps what the error log still holds and says why.
TEST_F(RefusedMessageLog, aClearTheSupportDatabaseRefusesKeepsTheListAndTellsWhy)
{
    w->PLogChamberMsg(11, QStringLiteral("s"), QStringLiteral("m"), 5002);
    w->PLogChamberMsg(12, QStringLiteral("s"), QStringLiteral("n"), 5002);
    ASSERT_TRUE(QFile::rename(Path(), Moved()));
    w->cmdMsg_Click(0);
    const QString told = QStringLiteral("Messages not cleared: The database %1 is no longer at its path; the "
                                        "change was not saved.")
                             .arg(QDir::toNativeSeparators(Path()));
    EXPECT_EQ(Line(), " Error: 2, From: Clear Msgs List, " + told);
    EXPECT_EQ(LastMessage(), "2|03/15/2024 02:05:09 PM|Clear Msgs List|Application Error|" + told);
    EXPECT_EQ(List().rows.size(), 3);
    EXPECT_EQ(MovedValue(QStringLiteral("SELECT count(*) FROM tblZErrorLog WHERE ChamberID = 7")).toInt(), 2);
}
