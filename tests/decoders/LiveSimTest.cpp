// Every model's window against the simulator playing that model from the shipped command set: live
// polls fill the panel, and no value of any poll row raises a run-time error or a bad-reply report.
#include "DecoderRig.h"

#include <QMap>

#include "core/ControllerModels.h"
#include "platform/TextRules.h"

namespace
{

// The decoders as the window's service, counting the replies per tag on their way through.
class CountingDecoders : public StatusDecoders
{
public:
    CountingDecoders(ChamberWindowHost &window, QMap<int, int> *answers)
        : m_inner(window)
        , m_answers(answers)
    {
    }
    void Decode(qint32 model, qint16 code, const QString &value, const QString &reply) override
    {
        if (code == qint16(Val(reply.section(u':', 1, 1))))
            ++(*m_answers)[code];
        m_inner.Decode(model, code, value, reply);
    }

private:
    StatusDecoderSet m_inner;
    QMap<int, int> *m_answers;
};

struct LiveCase {
    InterfaceId model;
    CommMethod method;
    int mode;
    int reading; // channel 1's actual value
    const char *name;
};

using I = InterfaceId;
using M = CommMethod;

const LiveCase kCases[] = {
    { I::QY3, M::TcpIp, 5, 108, "QY3" },
    { I::QY4, M::TcpIpConverter, 5, 215, "QY4" },
    { I::QY5, M::TcpIp, 5, 307, "QY5" },
    { I::W942, M::TcpIp, 1, 408, "W942" },
    { I::P1460, M::TcpIpConverter, 1, 509, "P1460" },
    { I::Y750, M::TcpIpConverter, 5, 628, "Y750" },
    { I::WF4, M::ModbusTcp, 5, 713, "WF4" },
    { I::T4800, M::TcpIp, 5, 807, "T4800" },
};

struct LiveSim : DecoderRig, ::testing::WithParamInterface<LiveCase> {
    ChildProcess sim;
    QMap<int, int> answers;

    void SetUp() override
    {
        DecoderRig::SetUp();
        ChamberServiceRegistry().decoders = [this](ChamberWindowHost &window) {
            return std::make_unique<CountingDecoders>(window, &answers);
        };
    }
    void TearDown() override
    {
        if (w && w->PortDriverLoaded()) {
            w->PDisconnectChamber(false);
            WaitFor([&] { return !w->Cntrlr().ComPortLoaded(); }, 20000);
        }
        sim.stop();
        DecoderRig::TearDown();
    }
    // The simulator on a TCP port of its own; the chamber's port set-up.
    QString StartSim(const LiveCase &c)
    {
        const QStringList args { QStringLiteral("--db"), home.file(QStringLiteral("AppSysDBA.mde")),
            QStringLiteral("--model"), QString::number(ToId(c.model)), QStringLiteral("--rate"),
            QStringLiteral("20"), QStringLiteral("--mode"),
            c.method == M::ModbusTcp ? QStringLiteral("modbus-tcp") : QStringLiteral("ascii-tcp") };
        if (!sim.start(BuiltProgram(QStringLiteral("mervane32-sim")), args)
            || !sim.waitForOutput("LISTENING "))
            return QString();
        const QByteArray out = sim.output();
        const qsizetype at = out.indexOf("LISTENING ") + 10;
        return QStringLiteral("%1;127.0.0.1").arg(out.mid(at, out.indexOf('\n', at) - at).toUInt());
    }
    QList<int> PollTags()
    {
        QList<int> tags;
        for (const PollListEntry &e : L().PollList())
            tags << e.text.section(u':', -1).toInt();
        return tags;
    }
};

} // namespace

TEST_P(LiveSim, pollsFillThePanelWithoutErrors)
{
    const LiveCase c = GetParam();
    const QString setup = StartSim(c);
    ASSERT_FALSE(setup.isEmpty()) << sim.output().toStdString();
    Load(ToId(c.model), ToId(c.method), c.mode, true, setup);
    NewMessages();
    w->PConnectChamber();
    ASSERT_TRUE(WaitFor([&] { return L().ConStatus(); }, 60000)) << Line().toStdString();
    const QList<int> tags = PollTags();
    ASSERT_FALSE(tags.isEmpty());
    // Two whole poll cycles: the second decodes every value with what the first taught (units, scales,
    // modes).
    const auto why = [&] {
        QStringList missing;
        for (int t : tags)
            if (answers.value(t) < 2)
                missing << QString::number(t);
        return QStringLiteral("tags short of two answers: %1\nline: %2\nsimulator:\n%3")
            .arg(missing.join(u' '), Line(), QString::fromLatin1(sim.output().right(2000)))
            .toStdString();
    };
    ASSERT_TRUE(WaitFor(
        [&] {
            for (int t : tags)
                if (answers.value(t) < 2)
                    return false;
            return true;
        },
        120000))
        << why();

    QStringList faults;
    for (const QString &m : NewMessages())
        if (m.section(u'|', 1, 1) == QLatin1String("5002") || m.section(u'|', 1, 1) == QLatin1String("5004"))
            faults << m;
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    const QString reading = Disp(c.reading);
    ASSERT_FALSE(reading.isEmpty());
    EXPECT_TRUE(reading.at(0).isDigit() || reading.at(0) == u'-') << reading.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Models, LiveSim, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<LiveCase> &i) { return std::string(i.param.name); });
