#include "DriverTestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>

#include "link/FLoadComPort.h"
#include "link/LinkParts.h"

namespace
{

// The drivers are made by the makers the link registers, as the program's start does.
class LinkPartsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { RegisterLinkParts(); }
};
const auto *const kLinkParts = ::testing::AddGlobalTestEnvironment(new LinkPartsEnvironment);

} // namespace

QString ScriptedClient::NextCMD()
{
    QString cmd;
    if (!script.isEmpty() && (repeat || taken < script.size()))
        cmd = script.at(taken % script.size());
    ++taken;
    m_currCmd = cmd;
    return cmd;
}

void ScriptedClient::DataRcv(const QString &reply)
{
    if (m_host)
        m_host->DataRcv(reply);
}

void ScriptedClient::CommPortStatus(const QString &status)
{
    if (m_host)
        m_host->PortStatus(status);
}

void RecordingHost::DataRcv(const QString &reply)
{
    if (!m_link->ComPortLoaded()) {
        ignored << reply;
        return;
    }
    replies << reply;
    if (autoAck)
        m_link->setDataAck(true);
}

void RecordingHost::PortStatus(const QString &status)
{
    statuses << status;
    const QStringList f = status.split(u':');
    if (f.size() >= 2 && (f.at(1) == QLatin1String("1") || f.at(1) == QLatin1String("3")))
        m_link->PortClose();
}

QStringList RecordingHost::statusSequence() const
{
    QStringList seq;
    for (const QString &s : statuses)
        if (seq.isEmpty() || seq.last() != s)
            seq << s;
    return seq;
}

TestChamber::TestChamber(int method, const QString &setup, int interfaceId, int station, int portId)
{
    link.setCommMethodID(method);
    link.setCommPortType(method);
    link.setCommMethodName(QStringLiteral("Method %1").arg(method));
    link.setPortSetup(setup);
    link.setInterfaceID(interfaceId);
    link.setStationID(static_cast<qint16>(station));
    link.setCommPortID(portId);
    link.setPollInterval(20);
    link.setPTimeOut(1500);
    link.setHost(&host);
}

TestChamber::~TestChamber()
{
    if (driver && driver->IsLoaded()) {
        link.PortClose();
        WaitFor([this] { return !driver || !driver->IsLoaded(); }, 10000);
    }
    delete driver.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool TestChamber::connect()
{
    const bool ok = FLoadComPort(static_cast<qint16>(link.CommMethodID()), &link, driver,
        [this](const QString &text) { portInfo = text; });
    if (driver)
        QObject::connect(driver, &PortForm::Unloaded, [this] { ++unloads; });
    return ok;
}

bool TestChamber::disconnect()
{
    link.PortClose();
    return WaitFor([this] { return !driver || !driver->IsLoaded(); }, 15000);
}

bool TestChamber::waitReplies(int n, int ms)
{
    return WaitFor([this, n] { return host.replies.size() >= n; }, ms);
}

bool Sim::startTcp(const QStringList &args)
{
    if (!m_proc.start(BuiltProgram(QStringLiteral("mervane32-sim")),
            QStringList { QStringLiteral("--mode"), QStringLiteral("ascii-tcp") } + args)
        || !m_proc.waitForOutput("LISTENING "))
        return false;
    const QByteArray out = m_proc.output();
    const qsizetype at = out.indexOf("LISTENING ") + 10;
    m_port = static_cast<quint16>(out.mid(at, out.indexOf('\n', at) - at).toUInt());
    return m_port != 0;
}

bool Sim::startSerial(const QString &mode, const QString &device, const QStringList &args)
{
    return m_proc.start(BuiltProgram(QStringLiteral("mervane32-sim")),
               QStringList { QStringLiteral("--mode"), mode, QStringLiteral("--device"), device } + args)
        && m_proc.waitForOutput("READY ");
}

bool Sim::control(const QString &line)
{
    m_proc.process().write((line + u'\n').toLocal8Bit());
    const QByteArray ack = "ACK " + line.toLocal8Bit();
    return WaitFor([&] { return m_proc.output().contains(ack); }, 10000);
}

QStringList Sim::requests() const
{
    QStringList rx;
    for (const QByteArray &line : m_proc.output().split('\n'))
        if (line.startsWith("RX "))
            rx << QString::fromLatin1(line.mid(3));
    return rx;
}

QString MissingSerialDevice()
{
    return QStringLiteral("/dev/no-such-") + QUuid::createUuid().toString(QUuid::Id128);
}

SerialHome::SerialHome(const QString &device, int port)
{
    QFile f(home.file(QStringLiteral("comports.ini")));
    if (f.open(QIODevice::WriteOnly))
        f.write(QStringLiteral("[Ports]\n%1=%2\n").arg(port).arg(device).toLocal8Bit());
}
