// A whole profile download per controller model, from the editor's text to the controller: the real
// compiler stores the profile in the support database file, the read-backs show it, the link sends it
// through the real port driver of the method, and the simulator playing the model from the shipped
// rows keeps what it received. The download must end as completed, and the simulator's steps must be
// the profile's steps.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>

#include "ShippedRowsSimSupport.h"
#include "compilers/ProfileCompilers.h"

namespace
{

using M = CommMethod;
using I = InterfaceId;

// One line of the editor's hand-off text: step number, step type, and the fields 2..24 given by index
// (every other field unset, -1000).
QString Line(int step, int type, std::initializer_list<std::pair<int, const char *>> fields = {})
{
    QStringList f(25, QStringLiteral("-1000"));
    f[0] = QString::number(step);
    f[1] = QString::number(type);
    for (const auto &[i, v] : fields)
        f[i] = QLatin1String(v);
    return f.join(u',');
}

struct Case {
    InterfaceId model;
    CommMethod method;
    const char *name;
    int chamberMode; // 1 temperature, 5 temperature and humidity
    // What the simulator kept: its step lines up to the step's own text ("STEP n target1=...
    // target2=... seconds=..."), or for the "= STP" models the step commands it received.
    QStringList steps;
    // Further lines of the simulator's report: the end of a profile where it is no step of the run,
    // the saved name.
    QStringList also;
    QString endText; // ProfileMsg when the download has ended as completed
};

// Two ramps (40.0 C and 50 %RH over one hour and one minute with event 1 on, then 25.5 C and 40 %RH
// over two minutes) and a stop: every model's profile is this one, as far as the model can take it.
const QStringList kProfile { Line(1, 0, { { 2, "40" }, { 3, "50" }, { 4, "1" }, { 5, "1" }, { 7, "1" } }),
    Line(2, 0, { { 2, "25.5" }, { 3, "40" }, { 5, "2" } }), Line(3, 4, { { 24, "0" } }) };

const char *const kDone = "Profile Download Completed ... ";

const Case kCases[] = {
    { I::QY3, M::TcpIp, "QY3_TcpIp", 5,
        { "RX = STP 1 1 0 400 500 1 1 0 1 0 0 0 0 0", "RX = STP 1 2 0 255 400 0 2 0 0 0 0 0 0 0",
            "RX = STP 1 3 4 0" },
        { "RX = PCLR 1" }, kDone },
    { I::QY5, M::TcpIp, "QY5_TcpIp", 5,
        { "RX = STP 1 0 400.0 500.0 10 10 0 10 0 0 0 0 0", "RX = STP 2 0 255.0 400.0 0 20 0 0 0 0 0 0 0",
            "RX = STP 3 4 0" },
        { "RX QYVINFO 0", "NAME ramp 2" }, QStringLiteral("Profile Download Completed") },
    { I::W942, M::TcpIp, "W942_TcpIp", 1,
        { "RX = STP 1 1 400 1 1 0 1 0", "RX = STP 2 1 255 0 2 0 0 0", "RX = STP 3 4 1" }, {}, kDone },
    { I::QY4, M::Rs232, "QY4_ModbusRtu", 5,
        { "STEP 1 target1=40.00 target2=50.00 seconds=3660.00",
            "STEP 2 target1=25.50 target2=40.00 seconds=120.00",
            "STEP 3 target1=25.50 target2=40.00 seconds=0.00" },
        { "RX W 8976,1" }, kDone },
    // The stop is no segment: it clears the events after the last one and sets the cycle count.
    { I::P1460, M::Rs232, "P1460_ModbusRtu", 1,
        { "STEP 1 target1=40.00 target2=- seconds=3660.00 events 1",
            "STEP 2 target1=25.50 target2=- seconds=120.00 events 0" },
        { "RX W 1141,0", "RX W 1101,1" }, kDone },
    { I::Y750, M::Rs232, "Y750_PcLink", 5,
        { "STEP 1 target1=40.00 target2=50.00 seconds=3660.00",
            "STEP 2 target1=25.50 target2=40.00 seconds=120.00",
            "STEP 3 target1=25.50 target2=40.00 seconds=0.00" },
        {}, kDone },
    // The end step ends the run; the profile's name is saved with it.
    { I::WF4, M::ModbusTcp, "WF4_ModbusTcp", 5,
        { "STEP 1 target1=40.00 target2=50.00 seconds=3660.00 type 1",
            "STEP 2 target1=25.50 target2=40.00 seconds=120.00 type 1" },
        { "RX W 4003,5", "NAME RAMP 2" }, kDone },
};

void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

class CompiledDownload : public ::testing::TestWithParam<Case>
{
};

} // namespace

TEST_P(CompiledDownload, endsCompletedWithTheProfilesStepsInTheController)
{
    const Case &c = GetParam();
    const int model = ToId(c.model), method = ToId(c.method);
    ShippedHome home;
    ModelSim sim;
    ASSERT_TRUE(sim.start(model, method, home, 1)) << sim.output().toStdString();
    // The compile and the read-backs run on this thread while a poll command may be out, and the
    // command's answer is read only once they are done: a reply time-out shorter than they take on a
    // busy machine would report an answer the simulator gave at once as missing. The simulator answers
    // every command, so the time-out is set past any such wait, but within the test's own waits, so
    // that a command left unanswered still shows as its error.
    ModelChamber ch(model, method, 1, sim.portSetup(), home.mainConnection(), home.supportConnection(),
        60000, c.chamberMode);
    ModelProfileCompiler compiler;
    ch.link.setProfileCompiler(&compiler);
    const auto why = [&] {
        return QStringLiteral("message: %1\nerrors: %2\nsimulator:\n%3")
            .arg(ch.link.ProfileMsg(), ch.host.errors.join(u'\n'),
                QString::fromLatin1(sim.output().right(4000)))
            .toStdString();
    };
    ASSERT_TRUE(ch.connect()) << ch.portInfo.toStdString();
    ASSERT_TRUE(WaitFor([&] { return ch.link.ConStatus(); }, 120000)) << why();
    // Set once connected: the connect loads the model's default ranges.
    ch.link.setTempMode(-1);
    ch.link.setTimeBase(0);
    ch.link.setR1L(-70);
    ch.link.setR1H(180);
    ch.link.setR2L(0);
    ch.link.setR2H(100);
    ch.link.setR1ScaleDiv(10);
    ch.link.setR2ScaleDiv(10);
    ch.link.setProfileOneExists(0); // the simulated Watlow F4 starts without a profile 1

    bool completed = false;
    int answersAtEnd = -1;
    QObject::connect(&ch.link, &clsChamberCntrl::ProfileDownloadComplete, [&] {
        completed = true;
        answersAtEnd = ch.host.received;
    });
    QString text;
    for (const QString &l : kProfile)
        text += l + u'\r';
    ASSERT_TRUE(ch.link.ProfileDownload(text, QStringLiteral("C:\\profiles\\ramp 2.mvp"))) << why();
    EXPECT_EQ(ch.link.ProfileTTLSteps(), kProfile.size());

    // The compiled profile as the chamber window lists it: one row per step, step 1 first.
    const QStringList display = ch.link.GetProfileDisplay().split(u'\r', Qt::SkipEmptyParts);
    EXPECT_EQ(display.size(), kProfile.size()) << ch.link.GetProfileDisplay().toStdString();
    EXPECT_TRUE(display.value(0).startsWith(u'1')) << display.value(0).toStdString();
    // The command list of the read-backs: the Tavrel 4's rows, each ended by ","; nothing for the
    // models without one (the Tavrel 3's comes from a table no compile writes).
    const QString list = ch.link.GetProfileDownloadData();
    if (c.model == I::QY4)
        EXPECT_EQ(list.count(u','), kProfile.size()) << list.toStdString();
    else if (c.model == I::QY3)
        EXPECT_EQ(list, QString::fromLatin1(kNoProfileSteps));
    else
        EXPECT_EQ(list, QString());

    // The link ends the download when it hands the last command out; its answer comes after.
    ASSERT_TRUE(WaitFor([&] { return completed && ch.host.received > answersAtEnd; }, 120000)) << why();
    EXPECT_EQ(ch.link.ProfileMsg(), c.endText);
    EXPECT_FALSE(ch.link.ProfileDwnLdMode());
    EXPECT_TRUE(ch.host.errors.isEmpty()) << why();

    // Every compiled row went out.
    QSqlQuery q(QSqlDatabase::database(home.supportConnection()));
    for (const char *table :
        { "tblZModBusAddressList", "tblZQY3ProfileInput", "tblZQY5ProfileInput", "tblZW942ProfileInput" }) {
        ASSERT_TRUE(
            q.exec(QStringLiteral("select count(*) from %1 where CMDSENT = 0").arg(QLatin1String(table))));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 0) << table;
    }

    // What the controller kept.
    const int before = int(sim.lines("PROFILE 0 END").size());
    ASSERT_TRUE(sim.control(QStringLiteral("profile 0")));
    ASSERT_TRUE(WaitFor([&] { return sim.lines("PROFILE 0 END").size() > before; }, 10000));
    QStringList kept;
    const bool stepCommands = c.steps.value(0).startsWith(QLatin1String("RX = STP"));
    for (const QString &l : sim.lines("PROFILE 0 ")) {
        const QString item = l.mid(10);
        if (stepCommands ? item.startsWith(QLatin1String("RX = STP"))
                         : item.startsWith(QLatin1String("STEP ")))
            kept << item;
    }
    const QStringList report = sim.lines("PROFILE 0 ");
    for (const QString &line : c.also)
        EXPECT_TRUE(report.contains(QStringLiteral("PROFILE 0 ") + line)) << line.toStdString();
    ASSERT_EQ(kept.size(), c.steps.size()) << kept.join(u'\n').toStdString() << "\n" << why();
    for (int i = 0; i < c.steps.size(); ++i)
        EXPECT_TRUE(kept[i].startsWith(c.steps[i]))
            << kept[i].toStdString() << "\nexpected: " << c.steps[i].toStdString();
    ch.disconnect();
}

INSTANTIATE_TEST_SUITE_P(Models, CompiledDownload, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });
