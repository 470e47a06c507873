// The command sets, profile options and default ranges shipped in the configuration database, checked
// against the rules the link, the drivers and the chamber window hold them to. A row that breaks one
// of them fails on every chamber of its model: a poll row the window cannot route logs an application
// error on every poll, a wrong reply-field count makes every answer an error, and an error while
// connecting keeps the chamber from ever connecting.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

#include <set>

#include "TestSupport.h"
#include "core/ControllerModels.h"
#include "link/LinkModelTables.h"
#include "link/drivers/ModbusRequest.h"

namespace
{

struct Row {
    int key = 0, th = 0;
    QString ascRead, ascWrite, mbRead, mbWrite;
    bool rd = false, argOnWr = false, rdAfterWr = false;
};

// What the chamber window does with the data codes of a model beyond its code range (the model
// table's), and which command keys its command builders, key pad and run control write.
struct ModelRules {
    InterfaceId model;
    std::set<int> unroutable; // codes whose case writes to a control the panel lacks
    bool converterReads; // ASCII rows are "R? reg,n" answered as one comma-joined field
    std::set<int> writeKeys; // keys the window writes (a builder, the key pad, run control)

    int id() const { return ToId(model); }
    // The data codes the window routes to the model's decoder.
    bool routes(int code) const { return FControllerModel(model).ownsCode(code); }
    // The answer's values are counted by "," (reply fields = n).
    bool countsCommas() const { return FControllerModel(model).link.checksCommaAnswers; }
};

std::set<int> Range(int from, int to, int step = 1)
{
    std::set<int> s;
    for (int k = from; k <= to; k += step)
        s.insert(k);
    return s;
}
std::set<int> Join(std::initializer_list<std::set<int>> parts)
{
    std::set<int> s;
    for (const auto &p : parts)
        s.insert(p.begin(), p.end());
    return s;
}

const ModelRules kModels[] = {
    { InterfaceId::QY3, {}, false,
        Join({ { 104, 106, 107, 120, 121, 123, 124, 125, 126, 129, 130 }, Range(114, 119), Range(132, 135),
            Range(147, 149) }) },
    { InterfaceId::QY4, {}, true, Join({ { 200, 208, 213, 214, 229 }, Range(222, 227), Range(230, 233) }) },
    { InterfaceId::QY5, { 324 }, false,
        Join({ { 302, 305, 306, 321, 322, 323, 350 }, Range(315, 320), Range(325, 328), Range(394, 399) }) },
    // The tool bar's On/Off (400) has no published parameter and sends nothing.
    { InterfaceId::W942, {}, false, { 403, 407, 410, 412, 422, 423, 447, 448, 449 } },
    { InterfaceId::P1460, Join({ Range(531, 533), Range(539, 541), { 543, 544, 549, 550 } }), true,
        { 503, 510, 539 } },
    { InterfaceId::Y750, {}, false, Join({ { 611, 612, 614, 615, 617, 650, 651, 695 }, Range(657, 672) }) },
    // The channel-2 keys (712, 741, 742) are in the dual-loop rows, kept out of the loaded set.
    { InterfaceId::WF4, {}, true, Join({ { 703, 711, 739, 740 }, Range(720, 734, 2), Range(749, 753) }) },
    { InterfaceId::T4800, Join({ Range(822, 841), Range(848, 850) }), false,
        { 806, 812, 817, 818, 819, 822, 823 } },
};

class ShippedRows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_conn = QUuid::createUuid().toString();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_conn);
        db.setDatabaseName(m_home.file(QStringLiteral("AppSysDBA.mde")));
        ASSERT_TRUE(db.open());
    }
    void TearDown() override
    {
        QSqlDatabase::database(m_conn).close();
        QSqlDatabase::removeDatabase(m_conn);
    }
    QSqlQuery Query(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q(QSqlDatabase::database(m_conn));
        q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << sql.toStdString();
        return q;
    }
    // The model's rows in table order; loaded: only the rows the link loads (TH -1).
    QList<Row> Rows(int model, bool loaded = true)
    {
        QList<Row> rows;
        QSqlQuery q
            = Query(QStringLiteral("select RetAddr, TH, ASCREAD, ASCWRITE, MBusReaD, MBusWRite, RD, "
                                   "ArgOnWR, RDafterWR from qryPControllerCmds where ControllerID = ?"),
                { model });
        while (q.next()) {
            Row r { q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString(),
                q.value(4).toString(), q.value(5).toString(), q.value(6).toInt() != 0,
                q.value(7).toInt() != 0, q.value(8).toInt() != 0 };
            if (!loaded || r.th == -1)
                rows << r;
        }
        return rows;
    }
    QList<int> Methods(int model)
    {
        QList<int> out;
        QSqlQuery q = Query(
            QStringLiteral("select CommMethodID from tblSControllerCommMethods where ControllerID = ?"),
            { model });
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }

    TempProgramFolder m_home;
    QString m_conn;
};

QStringList Fields(const QString &tail)
{
    return tail.startsWith(u':') ? tail.mid(1).split(u':') : QStringList();
}

// The data codes a read text routes its values to; empty when the text does not parse.
QList<int> Codes(const ModelRules &m, const QString &text, bool modbus)
{
    const QStringList f = Fields(text.trimmed());
    int n = 0, tag = 0;
    if (modbus) {
        if (f.size() != 4 || f.at(0) != QLatin1String("3"))
            return {};
        n = f.at(2).toInt();
        tag = f.at(3).toInt();
    } else {
        if (f.size() != 3)
            return {};
        n = f.at(1).toInt();
        tag = f.at(2).toInt();
        if (m.converterReads) {
            // The converter's values arrive as one field, joined by ",": their number is the count of
            // the "R? reg,n" command.
            if (!f.at(0).startsWith(QLatin1String("R? ")) || n != 1)
                return {};
            n = f.at(0).section(u',', 1).toInt();
        }
    }
    QList<int> codes;
    for (int i = 0; i < n; ++i)
        codes << tag + i;
    return codes;
}

} // namespace

TEST_F(ShippedRows, everyReadRoutesToItsModelsDecoderAndSpansNoCodeThePanelLacks)
{
    for (const ModelRules &m : kModels) {
        for (const Row &r : Rows(m.id(), false)) {
            SCOPED_TRACE(QStringLiteral("model %1 key %2").arg(m.id()).arg(r.key).toStdString());
            for (const auto &[text, modbus] :
                { std::pair { r.ascRead, false }, std::pair { r.mbRead, true } }) {
                if (text.isEmpty())
                    continue;
                const QList<int> codes = Codes(m, text, modbus);
                ASSERT_FALSE(codes.isEmpty()) << text.toStdString();
                for (int c : codes) {
                    EXPECT_TRUE(m.routes(c)) << text.toStdString() << " code " << c;
                    EXPECT_FALSE(m.unroutable.count(c)) << text.toStdString() << " code " << c;
                }
            }
        }
    }
}

TEST_F(ShippedRows, replyFieldsAreCountedTheWayTheDriversCountThem)
{
    for (const ModelRules &m : kModels)
        for (const Row &r : Rows(m.id(), false)) {
            if (r.ascRead.isEmpty())
                continue;
            SCOPED_TRACE(
                QStringLiteral("model %1 key %2 %3").arg(m.id()).arg(r.key).arg(r.ascRead).toStdString());
            const QStringList f = Fields(r.ascRead);
            ASSERT_EQ(f.size(), 3);
            if (m.converterReads)
                EXPECT_EQ(f.at(1), QStringLiteral("1")) << "the TCP/IP and serial drivers count \";\" fields";
            else if (m.countsCommas())
                EXPECT_EQ(f.at(1), f.at(0).section(u',', 1)) << "the answer holds one value per register";
            else
                EXPECT_GE(f.at(1).toInt(), 1);
        }
}

TEST_F(ShippedRows, modbusTextsStayWithinTheMastersLimitsAndPcLinkWithinItsFrame)
{
    for (const ModelRules &m : kModels)
        for (const Row &r : Rows(m.id(), false)) {
            SCOPED_TRACE(QStringLiteral("model %1 key %2").arg(m.id()).arg(r.key).toStdString());
            for (const QString &t : { r.mbRead, r.mbWrite }) {
                if (t.isEmpty())
                    continue;
                // Station 1, "#" as the value the builders pass.
                EXPECT_EQ(VBoundCheck((QStringLiteral("1") + QString(t).replace(u'#', u'0')).split(u':')), -1)
                    << t.toStdString();
            }
            if (m.model == InterfaceId::Y750)
                for (const QString &t : { r.ascRead, r.ascWrite }) {
                    if (t.isEmpty())
                        continue;
                    const QString cmd = Fields(t).value(0);
                    const int reg = cmd.section(u' ', 1).section(u',', 0, 0).toInt();
                    const int n = cmd.section(u',', 1).toInt();
                    EXPECT_TRUE(reg >= 1 && reg <= 9999) << t.toStdString();
                    if (cmd.startsWith(QLatin1String("R? ")))
                        EXPECT_TRUE(n >= 1 && n <= 64) << t.toStdString();
                }
        }
}

TEST_F(ShippedRows, writesTakeTheirValueExactlyWhereTheRowSaysSo)
{
    for (const ModelRules &m : kModels)
        for (const Row &r : Rows(m.id(), false))
            for (const QString &t : { r.ascWrite, r.mbWrite }) {
                if (t.isEmpty())
                    continue;
                SCOPED_TRACE(
                    QStringLiteral("model %1 key %2 %3").arg(m.id()).arg(r.key).arg(t).toStdString());
                // A fixed write is sent as it stands: a "#" in it would reach the controller.
                EXPECT_EQ(t.count(u'#'), r.argOnWr ? 1 : 0);
                const QStringList f = Fields(t);
                EXPECT_EQ(f.size(), t == r.mbWrite ? 4 : 3);
            }
}

TEST_F(ShippedRows, everyKeyTheWindowWritesHasItsRowFirstAndATextOnEveryMethod)
{
    for (const ModelRules &m : kModels) {
        const QList<Row> rows = Rows(m.id());
        std::map<int, Row> first;
        for (const Row &r : rows)
            first.emplace(r.key, r);
        for (int key : m.writeKeys) {
            SCOPED_TRACE(QStringLiteral("model %1 key %2").arg(m.id()).arg(key).toStdString());
            const auto it = first.find(key);
            ASSERT_NE(it, first.end()) << "the builder finds no row and sends nothing";
            const Row &r = it->second;
            // The Partlow's input scale code only opens the key pad.
            if (m.model == InterfaceId::P1460 && key == 503)
                continue;
            for (int method : Methods(m.id())) {
                const CmdTextKind kind = WriteTextKind(m.id(), method);
                // The F4's run-state key queues its read text (its write text holds no "#").
                const QString text = kind == CmdTextKind::Modbus
                    ? (m.model == InterfaceId::WF4 && key == 753 ? r.mbRead : r.mbWrite)
                    : kind == CmdTextKind::Ascii
                    ? (m.model == InterfaceId::WF4 && key == 753 ? r.ascRead : r.ascWrite)
                    : QStringLiteral("none");
                EXPECT_FALSE(text.isEmpty()) << "method " << method;
                if (r.rdAfterWr && kind != CmdTextKind::None)
                    EXPECT_FALSE((kind == CmdTextKind::Modbus ? r.mbRead : r.ascRead).isEmpty())
                        << "method " << method;
            }
        }
    }
}

TEST_F(ShippedRows, everyPollRowHasATextOnEveryMethodOfTheCatalogue)
{
    for (const ModelRules &m : kModels)
        for (int method : Methods(m.id()))
            for (const Row &r : Rows(m.id())) {
                if (!r.rd)
                    continue;
                SCOPED_TRACE(QStringLiteral("model %1 method %2 key %3")
                                 .arg(m.id())
                                 .arg(method)
                                 .arg(r.key)
                                 .toStdString());
                switch (PollTextKind(m.id(), method)) {
                case CmdTextKind::Modbus:
                    EXPECT_FALSE(r.mbRead.isEmpty());
                    break;
                case CmdTextKind::Ascii:
                    EXPECT_FALSE(r.ascRead.isEmpty());
                    break;
                case CmdTextKind::None:
                    ADD_FAILURE() << "the catalogue offers a method the model's rows have no text for";
                    break;
                }
            }
}

TEST_F(ShippedRows, optionsAndDefaultRangesForEveryModel)
{
    for (const ModelRules &m : kModels) {
        SCOPED_TRACE(m.id());
        QSqlQuery q
            = Query(QStringLiteral("select ProfileEnabled, ScaleAdjust, ProfileStepRange, ProfilePrefix, "
                                   "ProfilePrefixCmd from qrytblAControllerOptions where ControllerID = ?"),
                { m.id() });
        ASSERT_TRUE(q.next());
        // The Thermotron 4800 has no profile compiler; every other model takes downloads.
        EXPECT_EQ(q.value(0).toInt(), m.model == InterfaceId::T4800 ? 0 : -1);
        EXPECT_GE(q.value(1).toInt(), 1);
        if (m.model != InterfaceId::T4800)
            EXPECT_EQ(q.value(2).toString().split(u'|').size(), 2);
        // A prefix flag without commands, or commands without the flag, is a list the link drops.
        EXPECT_EQ(q.value(3).toInt() != 0, !q.value(4).toString().isEmpty());
        EXPECT_FALSE(q.next()) << "one options row per model";

        QSqlQuery r
            = Query(QStringLiteral("select count(*) from qryPControllerDefaultRanges where ControllerID = ? "
                                   "and R1Low < R1High and Extended = 0"),
                { m.id() });
        ASSERT_TRUE(r.next());
        EXPECT_GE(r.value(0).toInt(), 1);
    }
}

TEST_F(ShippedRows, watlowF4LoadedSetIsTheSingleLoopSet)
{
    // A single-loop unit rejects every loop-2 register, so none may be in the loaded set, and every
    // kept row is one of them.
    const std::set<QString> loop2 { QStringLiteral("319"), QStringLiteral("104"), QStringLiteral("105"),
        QStringLiteral("106"), QStringLiteral("111"), QStringLiteral("115"), QStringLiteral("612"),
        QStringLiteral("613"), QStringLiteral("616"), QStringLiteral("618"), QStringLiteral("610"),
        QStringLiteral("611"), QStringLiteral("4123") };
    int kept = 0;
    for (const Row &r : Rows(ToId(InterfaceId::WF4), false)) {
        const QString reg = Fields(r.mbRead).value(1);
        SCOPED_TRACE(QStringLiteral("key %1 register %2").arg(r.key).arg(reg).toStdString());
        EXPECT_EQ(r.th == 0, loop2.count(reg) == 1);
        kept += r.th == 0;
    }
    EXPECT_EQ(kept, 13);
}
