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
#include "link/FLoadComPort.h"
#include "link/ProfileCompiler.h"

namespace
{

struct ShippedCase {
    InterfaceId model;
    CommMethod method;
    const char *name;
};

using M = CommMethod;
using I = InterfaceId;

// The controller catalogue's methods per model (tblSControllerCommMethods).
const ShippedCase kShippedCases[] = {
    { I::QY3, M::TcpIp, "QY3_TcpIp" },
    { I::QY3, M::Rs232, "QY3_Rs232" },
    { I::QY3, M::Rs485, "QY3_Rs485" },
    { I::QY3, M::GpibDevice, "QY3_Gpib" },
    { I::QY3, M::SharedRs232, "QY3_SharedRs232" },
    { I::QY3, M::SharedTcpIp, "QY3_SharedTcpIp" },
    { I::QY3, M::SharedGpib, "QY3_SharedGpib" },
    { I::QY4, M::Rs232, "QY4_ModbusRtu" },
    { I::QY4, M::GpibDevice, "QY4_Gpib" },
    { I::QY4, M::TcpIpConverter, "QY4_TcpIpConverter" },
    { I::QY4, M::ModbusTcp, "QY4_ModbusTcp" },
    { I::QY4, M::GpibConverter, "QY4_GpibConverter" },
    { I::QY4, M::Rs232Converter, "QY4_Rs232Converter" },
    { I::QY5, M::TcpIp, "QY5_TcpIp" },
    { I::QY5, M::Rs232, "QY5_Rs232" },
    { I::QY5, M::GpibDevice, "QY5_Gpib" },
    { I::QY5, M::SharedRs232, "QY5_SharedRs232" },
    { I::QY5, M::SharedTcpIp, "QY5_SharedTcpIp" },
    { I::QY5, M::SharedGpib, "QY5_SharedGpib" },
    { I::W942, M::TcpIp, "W942_TcpIp" },
    { I::W942, M::Rs232, "W942_Rs232" },
    { I::W942, M::Rs485, "W942_Rs485" },
    { I::W942, M::SharedRs232, "W942_SharedRs232" },
    { I::W942, M::SharedTcpIp, "W942_SharedTcpIp" },
    { I::P1460, M::Rs232, "P1460_ModbusRtu232" },
    { I::P1460, M::Rs485, "P1460_ModbusRtu485" },
    { I::P1460, M::GpibDevice, "P1460_Gpib" },
    { I::P1460, M::TcpIpConverter, "P1460_TcpIpConverter" },
    { I::P1460, M::GpibConverter, "P1460_GpibConverter" },
    { I::P1460, M::Rs232Converter, "P1460_Rs232Converter" },
    { I::P1460, M::SharedRs232, "P1460_SharedRs232" },
    { I::P1460, M::SharedTcpIp, "P1460_SharedTcpIp" },
    { I::P1460, M::SharedGpib, "P1460_SharedGpib" },
    { I::Y750, M::Rs232, "Y750_PcLink232" },
    { I::Y750, M::Rs485, "Y750_PcLink485" },
    { I::Y750, M::GpibDevice, "Y750_Gpib" },
    { I::Y750, M::TcpIpConverter, "Y750_TcpIpConverter" },
    { I::Y750, M::GpibConverter, "Y750_GpibConverter" },
    { I::Y750, M::Rs232Converter, "Y750_Rs232Converter" },
    { I::WF4, M::Rs232, "WF4_ModbusRtu" },
    { I::WF4, M::GpibDevice, "WF4_Gpib" },
    { I::WF4, M::TcpIpConverter, "WF4_TcpIpConverter" },
    { I::WF4, M::ModbusTcp, "WF4_ModbusTcp" },
    { I::WF4, M::GpibConverter, "WF4_GpibConverter" },
    { I::WF4, M::Rs232Converter, "WF4_Rs232Converter" },
    { I::WF4, M::SharedRs232, "WF4_SharedRs232" },
    { I::WF4, M::SharedTcpIp, "WF4_SharedTcpIp" },
    { I::WF4, M::SharedGpib, "WF4_SharedGpib" },
    { I::T4800, M::TcpIp, "T4800_TcpIp" },
    { I::T4800, M::Rs232, "T4800_Rs232" },
    { I::T4800, M::GpibDevice, "T4800_Gpib" },
    { I::T4800, M::SharedRs232, "T4800_SharedRs232" },
    { I::T4800, M::SharedTcpIp, "T4800_SharedTcpIp" },
    { I::T4800, M::SharedGpib, "T4800_SharedGpib" },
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

SetPoint SetPointOf(InterfaceId model)
{
    switch (model) {
    case I::QY3:
        return { 106, 500, 108, 50 };
    case I::QY4:
        return { 213, 500, 215, 50 };
    case I::QY5:
        return { 305, 50, 307, 5 };
    case I::W942:
        return { 407, 50, 408, 5 };
    case I::P1460:
        return { 510, 500, 509, 50 };
    case I::Y750:
        return { 650, 500, 628, 50 };
    case I::WF4:
        return { 711, 500, 713, 50 };
    default:
        return { 806, 50, 807, 5 };
    }
}

class ModelOnLine : public ::testing::TestWithParam<ShippedCase>
{
};

} // namespace

TEST_P(ModelOnLine, connectsPollsEveryRowAndASetPointMovesTheReading)
{
    const ShippedCase c = GetParam();
    const int model = ToId(c.model), method = ToId(c.method);
    ShippedHome home;
    const bool shared = FPortSharing(method) == PortSharing::Shared;
    const bool gpib = c.method == M::GpibDevice || c.method == M::GpibConverter || c.method == M::SharedGpib;
    // Shared ports address the controller by its station, a GPIB device by its bus address.
    const int station = shared ? 3 : gpib ? 5 : 1;
    ModelSim sim;
    ASSERT_TRUE(sim.start(model, method, home, station)) << sim.output().toStdString();
    // The shared GPIB driver waits the chamber's whole time-out after every command to a Tavrel 5.
    const int timeout = c.model == I::QY5 && c.method == M::SharedGpib ? 400 : 2000;
    ModelChamber ch(
        model, method, station, sim.portSetup(), home.mainConnection(), home.supportConnection(), timeout);
    ASSERT_FALSE(ch.link.PollList().isEmpty());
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
    const QString applied = QStringLiteral("WRITE %1 %2 ").arg(shared || gpib ? station : 0).arg(sp.key);
    EXPECT_TRUE(sim.output().contains(applied.toLatin1())) << why();
    if (c.model == I::WF4)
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
        const int wf4 = ToId(I::WF4), modbusTcp = ToId(M::ModbusTcp);
        ModelSim sim;
        ASSERT_TRUE(sim.start(wf4, modbusTcp, home, 1,
            dualLoop ? QStringList { QStringLiteral("--all-rows") } : QStringList {}, unitRows));
        ModelChamber ch(wf4, modbusTcp, 1, sim.portSetup(), home.mainConnection(), home.supportConnection());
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

// Stands in for a profile compiler: stores the compiled rows it is given for the chamber.
class RowsCompiler : public ProfileCompiler
{
public:
    // A register model's command, in its Modbus and ASCII forms.
    void addRegister(const QString &mod, const QString &asc) { m_registers << QStringList { mod, asc }; }
    // An ASCII step controller's step (the field list after "= STP").
    void addStep(const QString &fields) { m_steps << fields; }

    ProfileCompileResult FSaveProfile(const ProfileCompileInput &in, ProfileRowStore &rows) override
    {
        const qint32 chamber = in.chamber.ChamberID, model = in.chamber.ControllerID;
        bool ok = true;
        for (int i = 0; i < m_registers.size(); ++i)
            ok = ok
                && rows.AppendRow(QStringLiteral("tblZModBusAddressList"),
                    { "ChamberID", "ControllerID", "CmdNum", "StepNum", "P_MODSTRING", "P_MODDISPLAY",
                        "P_ASCSTRING", "P_ASCDISPLAY" },
                    { chamber, model, i + 1, 1, m_registers.at(i).at(0), QString(), m_registers.at(i).at(1),
                        QString() });
        for (int i = 0; i < m_steps.size(); ++i)
            ok = ok
                && rows.AppendRow(QStringLiteral("tblZQY5ProfileInput"),
                    { "ChamberID", "ControllerID", "StepNum", "P_CMDSTRING", "P_ASCSTRING" },
                    { chamber, model, i + 1, QStringLiteral("DEF"), m_steps.at(i) });
        return { ok, QStringLiteral("Compile Completed ...."), int(m_steps.size()) };
    }
    QString FGetProfileDisplay(const ProfileChamber &, const QString &, ProfileRowStore &) override
    {
        return {};
    }
    QString FGetProfileDisplaySteps(
        const ProfileChamber &, const QString &, const QString &, ProfileRowStore &) override
    {
        return {};
    }
    QString FGetProfileDownloadData(const ProfileChamber &, ProfileRowStore &) override { return {}; }

private:
    QList<QStringList> m_registers;
    QStringList m_steps;
};

struct Download {
    ShippedHome home;
    ModelSim sim;
    std::unique_ptr<ModelChamber> ch;
    std::unique_ptr<RowsCompiler> compiler;

    bool connect(InterfaceId m, CommMethod method)
    {
        const int model = ToId(m);
        if (!sim.start(
                model, ToId(method), home, 1, { QStringLiteral("--time-scale"), QStringLiteral("10") }))
            return false;
        ch = std::make_unique<ModelChamber>(
            model, ToId(method), 1, sim.portSetup(), home.mainConnection(), home.supportConnection());
        compiler = std::make_unique<RowsCompiler>();
        ch->link.setProfileCompiler(compiler.get());
        return ch->connect() && WaitFor([&] { return ch->link.ConStatus(); }, 120000);
    }
    // Downloads and waits for the answer to the last command: the link ends the download when it
    // hands that command out.
    bool download(const QString &file)
    {
        int answersAtEnd = -1;
        QObject::connect(
            &ch->link, &clsChamberCntrl::ProfileDownloadComplete, [&] { answersAtEnd = ch->host.received; });
        return ch->link.ProfileDownload(QStringLiteral("1,0,25\r"), file)
            && WaitFor([&] { return answersAtEnd >= 0 && ch->host.received > answersAtEnd; }, 120000);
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
    ASSERT_TRUE(d.connect(I::WF4, M::ModbusTcp));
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
    // The step ramps the set point toward 40 over its 30 s (3 s at the time scale of 10).
    EXPECT_TRUE(WaitFor([&] { return d.ch->host.values.value(737).toInt() > 300; }, 30000));
    EXPECT_TRUE(WaitFor([&] { return d.ch->host.values.value(753) == QLatin1String("0"); }, 60000))
        << "the end step ends the run";
}

TEST(ShippedRowsDownload, tavrel5StepsBetweenTheOptionsPrefixAndSuffixAreAnsweredAndRun)
{
    Download d;
    ASSERT_TRUE(d.connect(I::QY5, M::TcpIp));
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
    ASSERT_TRUE(d.connect(I::Y750, M::Rs232));
    for (const char *asc : { ":W 1701,1:1:WRITE", ":W 1702,1:1:WRITE", ":W 1811,400:1:WRITE",
             ":W 1813,10:1:WRITE", ":W 1804,1:1:WRITE", ":R? 1804,1:1:685", ":R? 1805,1:1:686" })
        d.compiler->addRegister(QStringLiteral("DEF"), QString::fromLatin1(asc));
    ASSERT_TRUE(d.download(QStringLiteral("C:\\profiles\\pattern.mvp")));
    EXPECT_TRUE(d.profile().contains(QStringLiteral("STEP 1 target1=40.00 target2=- seconds=600.00 ")))
        << d.profile().join(u'\n').toStdString();
    EXPECT_EQ(d.ch->host.values.value(686), QStringLiteral("0")) << "the pattern write reports no error";

    // The pattern frame's Run Pattern: pattern, segment, then program mode.
    ASSERT_TRUE(d.ch->link.WriteInit(617, 1, QString(), true));
    ASSERT_TRUE(d.ch->link.WriteInit(695, 1, QString(), true));
    ASSERT_TRUE(d.ch->link.WriteInit(611, 1, QString(), false));
    EXPECT_TRUE(WaitFor([&] { return d.ch->host.values.value(611) == QLatin1String("1"); }, 30000));
    EXPECT_TRUE(d.state().contains(QStringLiteral("run=running step=1"))) << d.state().toStdString();
}

INSTANTIATE_TEST_SUITE_P(ShippedRows, ModelOnLine, ::testing::ValuesIn(kShippedCases),
    [](const ::testing::TestParamInfo<ShippedCase> &info) { return std::string(info.param.name); });
