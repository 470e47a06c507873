#include <gtest/gtest.h>

#include "ChamberRig.h"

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
