// Every controller model on every communication method its catalogue rows allow: the shipped command
// set, the real link and the real port driver against the simulator playing the model from the same
// rows. The chamber connects (a poll row the controller rejects would keep it from ever connecting),
// every poll row is answered without an error, and a set-point write moves the reading toward it.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "DbSchema.h"

#include "ShippedRowsSimSupport.h"
#include "link/ProfileCompiler.h"

namespace
{

struct Case {
    int model;
    int method;
    const char *name;
};

// The controller catalogue's methods per model (tblSControllerCommMethods).
const Case kCases[] = {
    { 1, 1, "QY3_TcpIp" },
    { 1, 2, "QY3_Rs232" },
    { 1, 3, "QY3_Rs485" },
    { 1, 4, "QY3_Gpib" },
    { 1, 10, "QY3_SharedRs232" },
    { 1, 11, "QY3_SharedTcpIp" },
    { 1, 12, "QY3_SharedGpib" },
    { 2, 2, "QY4_ModbusRtu" },
    { 2, 4, "QY4_Gpib" },
    { 2, 5, "QY4_TcpIpConverter" },
    { 2, 6, "QY4_ModbusTcp" },
    { 2, 7, "QY4_GpibConverter" },
    { 2, 8, "QY4_Rs232Converter" },
    { 3, 1, "QY5_TcpIp" },
    { 3, 2, "QY5_Rs232" },
    { 3, 4, "QY5_Gpib" },
    { 3, 10, "QY5_SharedRs232" },
    { 3, 11, "QY5_SharedTcpIp" },
    { 3, 12, "QY5_SharedGpib" },
    { 4, 1, "W942_TcpIp" },
    { 4, 2, "W942_Rs232" },
    { 4, 3, "W942_Rs485" },
    { 4, 10, "W942_SharedRs232" },
    { 4, 11, "W942_SharedTcpIp" },
    { 5, 2, "P1460_ModbusRtu232" },
    { 5, 3, "P1460_ModbusRtu485" },
    { 5, 4, "P1460_Gpib" },
    { 5, 5, "P1460_TcpIpConverter" },
    { 5, 7, "P1460_GpibConverter" },
    { 5, 8, "P1460_Rs232Converter" },
    { 5, 10, "P1460_SharedRs232" },
    { 5, 11, "P1460_SharedTcpIp" },
    { 5, 12, "P1460_SharedGpib" },
    { 6, 2, "Y750_PcLink232" },
    { 6, 3, "Y750_PcLink485" },
    { 6, 4, "Y750_Gpib" },
    { 6, 5, "Y750_TcpIpConverter" },
    { 6, 7, "Y750_GpibConverter" },
    { 6, 8, "Y750_Rs232Converter" },
    { 7, 2, "WF4_ModbusRtu" },
    { 7, 4, "WF4_Gpib" },
    { 7, 5, "WF4_TcpIpConverter" },
    { 7, 6, "WF4_ModbusTcp" },
    { 7, 7, "WF4_GpibConverter" },
    { 7, 8, "WF4_Rs232Converter" },
    { 7, 10, "WF4_SharedRs232" },
    { 7, 11, "WF4_SharedTcpIp" },
    { 7, 12, "WF4_SharedGpib" },
    { 8, 1, "T4800_TcpIp" },
    { 8, 2, "T4800_Rs232" },
    { 8, 4, "T4800_Gpib" },
    { 8, 10, "T4800_SharedRs232" },
    { 8, 11, "T4800_SharedTcpIp" },
    { 8, 12, "T4800_SharedGpib" },
};

// The channel-1 set-point write of each model as its key pad sends 50 (the value times the channel
// divisor), the data code of the channel-1 reading, and a rise of that reading (in the code's own
// units) that shows it follows the new set point from the simulator's 23 degrees.
struct SetPoint {
    int key;
    float value;
    int readingCode;
    double rise;
};

SetPoint SetPointOf(int model)
{
    switch (model) {
    case 1:
        return { 106, 500, 108, 50 };
    case 2:
        return { 213, 500, 215, 50 };
    case 3:
        return { 305, 50, 307, 5 };
    case 4:
        return { 407, 50, 408, 5 };
    case 5:
        return { 510, 500, 509, 50 };
    case 6:
        return { 650, 500, 628, 50 };
    case 7:
        return { 711, 500, 713, 50 };
    default:
        return { 806, 50, 807, 5 };
    }
}

class ModelOnLine : public ::testing::TestWithParam<Case>
{
};

} // namespace

TEST_P(ModelOnLine, connectsPollsEveryRowAndASetPointMovesTheReading)
{
    const Case c = GetParam();
    ShippedHome home;
    const bool gpib = c.method == 4 || c.method == 7 || c.method == 12;
    // Shared ports address the controller by its station, a GPIB device by its bus address.
    const int station = c.method >= 10 ? 3 : gpib ? 5 : 1;
    ModelSim sim;
    ASSERT_TRUE(sim.start(c.model, c.method, home, station)) << sim.output().toStdString();
    ModelChamber ch(c.model, c.method, home.mainConnection(), home.supportConnection(), station);
    ASSERT_FALSE(ch.link.PollList().isEmpty());
    // The shared GPIB driver waits the chamber's whole time-out after every command to a Tavrel 5.
    if (c.model == 3 && c.method == 12)
        ch.link.setPTimeOut(400);
    ch.link.setPortSetup(sim.portSetup());
    ASSERT_TRUE(ch.connect()) << ch.portInfo.toStdString();

    const auto why = [&] {
        return QStringLiteral("errors: %1\nstatuses: %2\nsimulator:\n%3")
            .arg(ch.host.errors.join(u'\n'), ch.host.statuses.join(u' '),
                QString::fromLatin1(sim.output().right(3000)))
            .toStdString();
    };
    ASSERT_TRUE(WaitFor([&] { return ch.link.ConStatus(); }, 120000)) << why();
    ASSERT_TRUE(ch.pollCycles(1, 120000)) << why();
    EXPECT_TRUE(ch.host.errors.isEmpty()) << why();

    const SetPoint sp = SetPointOf(c.model);
    ASSERT_TRUE(ch.host.values.contains(sp.readingCode)) << why();
    const double before = ch.host.values.value(sp.readingCode).toDouble();
    ASSERT_TRUE(ch.link.WriteInit(sp.key, sp.value));
    EXPECT_TRUE(
        WaitFor([&] { return ch.host.values.value(sp.readingCode).toDouble() >= before + sp.rise; }, 60000))
        << "reading stays at " << ch.host.values.value(sp.readingCode).toStdString() << "\n"
        << why();
    const QString applied
        = QStringLiteral("WRITE %1 %2 ").arg(c.method >= 10 || gpib ? station : 0).arg(sp.key);
    EXPECT_TRUE(sim.output().contains(applied.toLatin1())) << why();
    if (c.model == 7)
        EXPECT_EQ(ch.host.values.value(756), QStringLiteral("-31300")) << "the start test finds no profile 1";
    EXPECT_TRUE(ch.host.errors.isEmpty()) << why();
    ch.disconnect();
}

TEST(ShippedRowsWF4, loopTwoRowsConnectToADualLoopUnitAndKeepASingleLoopUnitFromConnecting)
{
    // The installation switches the loop-2 rows on; the units play the rows as shipped: a dual-loop
    // unit has every register of the table, a single-loop unit only the loaded set.
    ShippedHome home;
    QSqlQuery q(QSqlDatabase::database(home.mainConnection()));
    ASSERT_TRUE(
        q.exec(QStringLiteral("UPDATE tblAControllerCmds SET TH = -1 WHERE ControllerID = 7 AND TH = 0")));
    QTemporaryDir shipped;
    ASSERT_TRUE(DbSchema::CreateMissing(shipped.path()));
    const QString unitRows = shipped.filePath(QStringLiteral("AppSysDBA.mde"));
    for (const bool dualLoop : { true, false }) {
        SCOPED_TRACE(dualLoop ? "dual-loop unit" : "single-loop unit");
        ModelSim sim;
        ASSERT_TRUE(sim.start(7, 6, home, 1,
            dualLoop ? QStringList { QStringLiteral("--all-rows") } : QStringList {}, unitRows));
        ModelChamber ch(7, 6, home.mainConnection(), home.supportConnection(), 1);
        ch.link.setPortSetup(sim.portSetup());
        ASSERT_TRUE(ch.connect());
        if (dualLoop) {
            ASSERT_TRUE(WaitFor([&] { return ch.link.ConStatus(); }, 120000))
                << ch.host.errors.join(u'\n').toStdString();
            EXPECT_TRUE(ch.host.values.contains(714)) << "channel 2 is polled";
        } else {
            // Every cycle meets the ten polled loop-2 registers again (a Modbus exception each), so no
            // cycle counts: after three of them the chamber is still not connected.
            EXPECT_TRUE(WaitFor([&] { return ch.host.errors.size() >= 30; }, 120000))
                << ch.host.errors.join(u'\n').toStdString();
            EXPECT_TRUE(
                ch.host.errors.filter(QStringLiteral("Modbus Exception")).size() == ch.host.errors.size());
            EXPECT_FALSE(ch.link.ConStatus());
        }
    }
}

namespace
{

// Stands in for a profile compiler: writes the compiled rows it is given for the chamber (101).
class RowsCompiler : public ProfileCompiler
{
public:
    RowsCompiler(const QString &support, int model)
        : m_sup(support)
        , m_model(model)
    {
    }
    // A register model's command, in its Modbus and ASCII forms.
    void addRegister(const QString &mod, const QString &asc) { m_registers << QStringList { mod, asc }; }
    // An ASCII step controller's step (the field list after "= STP").
    void addStep(const QString &fields) { m_steps << fields; }

    bool FSaveProfile(clsChamberCntrl &) override
    {
        QSqlQuery q(QSqlDatabase::database(m_sup));
        for (int i = 0; i < m_registers.size(); ++i) {
            q.prepare(QStringLiteral(
                "insert into tblZModBusAddressList (ChamberID, ControllerID, CmdNum, StepNum, "
                "P_MODSTRING, P_MODDISPLAY, P_ASCSTRING, P_ASCDISPLAY) values (101, ?, ?, 1, ?, "
                "'', ?, '')"));
            q.addBindValue(m_model);
            q.addBindValue(i + 1);
            q.addBindValue(m_registers.at(i).at(0));
            q.addBindValue(m_registers.at(i).at(1));
            if (!q.exec())
                return false;
        }
        for (int i = 0; i < m_steps.size(); ++i) {
            q.prepare(QStringLiteral(
                "insert into tblZQY5ProfileInput (ChamberID, ControllerID, StepNum, P_CMDSTRING, "
                "P_ASCSTRING) values (101, ?, ?, 'DEF', ?)"));
            q.addBindValue(m_model);
            q.addBindValue(i + 1);
            q.addBindValue(m_steps.at(i));
            if (!q.exec())
                return false;
        }
        return true;
    }
    QString FGetProfileDisplay(clsChamberCntrl &) override { return {}; }
    QString FGetProfileDisplaySteps(clsChamberCntrl &, const QString &, const QString &) override
    {
        return {};
    }
    QString FGetProfileDownloadData(clsChamberCntrl &) override { return {}; }

private:
    QString m_sup;
    int m_model;
    QList<QStringList> m_registers;
    QStringList m_steps;
};

struct Download {
    ShippedHome home;
    ModelSim sim;
    std::unique_ptr<ModelChamber> ch;
    std::unique_ptr<RowsCompiler> compiler;

    bool connect(int model, int method)
    {
        if (!sim.start(model, method, home, 1, { QStringLiteral("--time-scale"), QStringLiteral("10") }))
            return false;
        ch = std::make_unique<ModelChamber>(
            model, method, home.mainConnection(), home.supportConnection(), 1);
        compiler = std::make_unique<RowsCompiler>(home.supportConnection(), model);
        ch->link.setProfileCompiler(compiler.get());
        ch->link.setPortSetup(sim.portSetup());
        return ch->connect() && WaitFor([&] { return ch->link.ConStatus(); }, 120000);
    }
    bool download(const QString &file)
    {
        bool complete = false;
        QObject::connect(&ch->link, &clsChamberCntrl::ProfileDownloadComplete, [&] { complete = true; });
        return ch->link.ProfileDownload(QStringLiteral("1,0,25\r"), file)
            && WaitFor([&] { return complete && !ch->link.ProfileDwnLdMode(); }, 120000);
    }
    // The simulator's report of what it received (its controller answers every address: 0), without
    // the "PROFILE 0 " in front.
    QStringList profile()
    {
        const int before = int(sim.lines("PROFILE 0 END").size());
        if (!sim.control(QStringLiteral("profile 0")))
            return {};
        WaitFor([&] { return sim.lines("PROFILE 0 END").size() > before; }, 10000);
        QStringList out;
        for (const QString &l : sim.lines("PROFILE 0 "))
            if (l != QLatin1String("PROFILE 0 END"))
                out << l.mid(10);
        return out;
    }
    QString state()
    {
        sim.control(QStringLiteral("state 0"));
        const QStringList s = sim.lines("STATE 0 ");
        return s.isEmpty() ? QString() : s.last();
    }
};

} // namespace

// Downloads of compiled rows in each form the compilers produce reach the simulated controller, which
// keeps them as a profile and runs it on the run-control writes of the window.
TEST(ShippedRowsDownload, watlowF4RegisterWritesMakeAProfileThatStartsOnTheRunControlList)
{
    Download d;
    ASSERT_TRUE(d.connect(7, 6));
    for (const auto &[reg, value] : std::initializer_list<std::pair<int, int>> { { 4000, 1 }, { 4001, 1 },
             { 4002, 1 }, { 4003, 1 }, { 4009, 0 }, { 4010, 0 }, { 4011, 30 }, { 4044, 400 }, { 4001, 2 },
             { 4002, 2 }, { 4003, 5 }, { 4060, 0 }, { 25, 0 } })
        d.compiler->addRegister(QStringLiteral(":6:%1:1:%2").arg(reg).arg(value),
            QStringLiteral(":W %1,%2:1:WRITE").arg(reg).arg(value));
    ASSERT_TRUE(d.download(QStringLiteral("C:\\profiles\\ramp.mvp")));
    EXPECT_TRUE(d.profile().contains(QStringLiteral("STEP 1 target1=40.00 target2=- seconds=30.00 type 1")))
        << d.profile().join(u'\n').toStdString();

    // The run control's Start list: 747 and 748 send nothing, 749 starts, 753 reads the state back.
    ASSERT_TRUE(d.ch->link.WriteInit(749, 0, QString(), true));
    ASSERT_TRUE(d.ch->link.WriteInit(753, 0, QString(), false));
    EXPECT_TRUE(WaitFor([&] { return d.ch->host.values.value(753) == QLatin1String("2"); }, 30000));
    EXPECT_TRUE(d.state().contains(QStringLiteral("run=running step=1"))) << d.state().toStdString();
    // The step ramps the set point toward 40 over its 30 s (3 s at the time scale of 10).
    EXPECT_TRUE(WaitFor([&] { return d.ch->host.values.value(737).toInt() > 300; }, 30000));
    EXPECT_TRUE(WaitFor([&] { return d.ch->host.values.value(753) == QLatin1String("0"); }, 60000))
        << "the end step ends the run";
}

TEST(ShippedRowsDownload, tavrel5StepsBetweenTheOptionsPrefixAndSuffixAreAnsweredAndRun)
{
    Download d;
    ASSERT_TRUE(d.connect(3, 1));
    d.compiler->addStep(QStringLiteral("1 1 25.0 0 0 10"));
    d.compiler->addStep(QStringLiteral("2 5"));
    ASSERT_TRUE(d.download(QStringLiteral("C:\\profiles\\soak test.tvp")));
    const QStringList p = d.profile();
    EXPECT_EQ(p.filter(QStringLiteral("RX ")),
        (QStringList { QStringLiteral("RX QYVINFO 0"), QStringLiteral("RX = STP 1 1 25.0 0 0 10"),
            QStringLiteral("RX = STP 2 5"), QStringLiteral("RX FILESAVE \"soak test\"") }))
        << p.join(u'\n').toStdString();
    EXPECT_TRUE(p.contains(QStringLiteral("NAME soak test")));
    // Every profile command was answered "OK": nothing timed out.
    EXPECT_TRUE(d.ch->host.errors.isEmpty()) << d.ch->host.errors.join(u'\n').toStdString();

    ASSERT_TRUE(d.ch->link.WriteInit(395, 0));
    EXPECT_TRUE(WaitFor([&] { return d.ch->host.values.value(303) == QLatin1String("1"); }, 30000))
        << "the run state reads running";
}

TEST(ShippedRowsDownload, yokogawaPatternWritesWithTheirConfirmationsOverPcLink)
{
    Download d;
    ASSERT_TRUE(d.connect(6, 2));
    for (const char *asc : { ":W 1701,1:1:WRITE", ":W 1702,1:1:WRITE", ":W 1811,400:1:WRITE",
             ":W 1813,1:1:WRITE", ":W 1804,1:1:WRITE", ":R? 1804,1:1:685", ":R? 1805,1:1:686" })
        d.compiler->addRegister(QStringLiteral("DEF"), QString::fromLatin1(asc));
    ASSERT_TRUE(d.download(QStringLiteral("C:\\profiles\\pattern.mvp")));
    EXPECT_TRUE(d.profile().contains(QStringLiteral("STEP 1 target1=40.00 target2=- seconds=60.00 ")))
        << d.profile().join(u'\n').toStdString();
    EXPECT_EQ(d.ch->host.values.value(686), QStringLiteral("0")) << "the pattern write reports no error";

    // The pattern frame's Run Pattern: pattern, segment, then program mode.
    ASSERT_TRUE(d.ch->link.WriteInit(617, 1, QString(), true));
    ASSERT_TRUE(d.ch->link.WriteInit(695, 1, QString(), true));
    ASSERT_TRUE(d.ch->link.WriteInit(611, 1, QString(), false));
    EXPECT_TRUE(WaitFor([&] { return d.ch->host.values.value(611) == QLatin1String("1"); }, 30000));
    EXPECT_TRUE(d.state().contains(QStringLiteral("run=running step=1"))) << d.state().toStdString();
}

INSTANTIATE_TEST_SUITE_P(ShippedRows, ModelOnLine, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });
