/*
 * Runs the simulator as a child process, connects a chamber link to it and records what comes
 * back. ModelSim::start picks the transport from the communication method: a GPIB socket named
 * through an environment variable, a TCP port the simulator prints, or a null-modem pair whose one
 * end becomes serial port 1 through ShippedHome::mapSerialPort. It also builds the port set-up
 * text that ModelChamber puts into its chamber record. The link hands each reply to
 * IntakeHost::DataRcv, which counts answers per tag, stores their values and acknowledges them.
 * ShippedHome opens the two SQLite connections whose names ModelChamber passes to the link.
 */
#include "ShippedRowsSimSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QUuid>

#include "core/clsChamber.h"
#include "link/FLoadComPort.h"
#include "platform/GpibLayer.h"

namespace
{

// All three GPIB methods make start run the simulator in GPIB mode on a socket in its temporary
// folder.
bool IsGpib(int method)
{
    return IsMethod(method, CommMethod::GpibDevice) || IsMethod(method, CommMethod::GpibConverter)
        || IsMethod(method, CommMethod::SharedGpib);
}

bool IsShared(int method)
{
    return FPortSharing(method) == PortSharing::Shared;
}

// An empty list gives false.
bool IsModelOf(int model, std::initializer_list<InterfaceId> models)
{
    for (InterfaceId m : models)
        if (IsModel(model, m))
            return true;
    return false;
}

} // namespace

void IntakeHost::DataRcv(const QString &reply)
{
    // A reply that arrives once the port is unloaded is dropped: it is not counted and not
    // acknowledged.
    if (!m_link->ComPortLoaded())
        return;
    ++received;
    // An answer reads "OK:<tag>:<values>"; with a comma separator, "OK:213:230,50" stores "230"
    // under 213 and "50" under 214, because the values fill consecutive data codes from the tag.
    const QStringList f = reply.split(u':');
    if (f.size() == 3 && f.at(0).compare(QLatin1String("OK"), Qt::CaseInsensitive) == 0) {
        if (f.at(1).compare(QLatin1String("WRITE"), Qt::CaseInsensitive) == 0) {
            // Write confirmations have no data code, so they are counted under 901.
            ++answers[901];
        } else {
            const int tag = f.at(1).toInt();
            ++answers[tag];
            const QStringList v
                = f.at(2).split(QLatin1Char(FControllerModel(m_link->InterfaceID()).valueSeparator));
            for (int i = 0; i < v.size(); ++i)
                values[tag + i] = v.at(i);
            // The Watlow F4 decoder runs the run-state rule on 753 and then asks for the start test.
            if (IsModel(m_link->InterfaceID(), InterfaceId::WF4) && tag == 753) {
                m_link->setRunStatus(v.value(0).toInt());
                m_link->SpecialCMDReadEnable(1);
            }
        }
    } else if (f.value(0).trimmed().compare(QLatin1String("ERROR"), Qt::CaseInsensitive) == 0) {
        // Only an "ERROR" answer also flags a command error on the link.
        errors << reply;
        m_link->CMDERROR(true);
    } else if (reply != QLatin1String("Write:0") && !reply.isEmpty()) {
        errors << reply;
    }
    // Reached for answers and errors alike, so a failed command still releases the link for the
    // next one.
    m_link->setDataAck(true);
}

void IntakeHost::PortStatus(const QString &status)
{
    statuses << status;
    // The action is the second colon-separated field; actions "1" and "3" close the port.
    const QString action = status.section(u':', 1, 1);
    if (action == QLatin1String("1") || action == QLatin1String("3"))
        m_link->PortClose();
}

ModelSim::~ModelSim()
{
    // The process stops first, and only then are the GPIB globals and the environment variable set
    // by start removed.
    m_proc.stop();
    if (m_gpib) {
        UnregisterGpibGlobalsForThread();
        qunsetenv("MERVANE32_GPIB");
    }
}

bool ModelSim::start(
    int model, int method, ShippedHome &home, int address, const QStringList &extra, const QString &db)
{
    QStringList args { QStringLiteral("--db"), db.isEmpty() ? home.dbaFile() : db, QStringLiteral("--rate"),
        QStringLiteral("20") };
    // Shared and GPIB methods send "model@address", so model 3 at address 5 becomes "3@5"; other
    // methods send the model alone.
    args << QStringLiteral("--model")
         << (IsShared(method) || IsGpib(method) ? QStringLiteral("%1@%2").arg(model).arg(address)
                                                : QString::number(model));
    args << extra;
    // On RS-232 and RS-485 the register models speak Modbus RTU and the Yokogawa PC-LINK.
    const bool ownSerial = IsMethod(method, CommMethod::Rs232) || IsMethod(method, CommMethod::Rs485);
    const bool registerSerial
        = ownSerial && IsModelOf(model, { InterfaceId::QY4, InterfaceId::P1460, InterfaceId::WF4 });
    const bool pcLink = ownSerial && IsModel(model, InterfaceId::Y750);
    QByteArray ready = "READY ";
    if (IsGpib(method)) {
        m_gpib = true;
        const QString socket = m_dir.filePath(QStringLiteral("bus"));
        // Points the GPIB layer at the simulator's socket; the destructor undoes both this
        // variable and the thread's registration.
        qputenv("MERVANE32_GPIB", ("sim:" + socket).toLocal8Bit());
        UnregisterGpibGlobalsForThread();
        args << QStringLiteral("--mode") << QStringLiteral("gpib") << QStringLiteral("--socket") << socket;
        if (IsMethod(method, CommMethod::SharedGpib)) {
            // A shared GPIB device: the converter at address 5 passes framed commands to the station.
            args << QStringLiteral("--gpib-device") << QStringLiteral("5=%1").arg(model);
            m_setup = QStringLiteral("GPIB0;0;5");
        } else {
            m_setup = QStringLiteral("GPIB0;0");
        }
    } else if (method == 1 || method == 5 || method == 6 || method == 11) {
        args << QStringLiteral("--mode")
             << (method == 6 ? QStringLiteral("modbus-tcp") : QStringLiteral("ascii-tcp"));
        ready = "LISTENING ";
    } else {
        // Each other method gets a null-modem pair: port 1 of the program folder maps to end A,
        // and the simulator opens end B.
        m_cable = std::make_unique<NullModem>();
        if (!m_cable->ok())
            return false;
        home.mapSerialPort(m_cable->pathA());
        args << QStringLiteral("--device") << m_cable->pathB() << QStringLiteral("--mode")
             << (registerSerial  ? QStringLiteral("modbus-rtu")
                        : pcLink ? QStringLiteral("pclink")
                                 : QStringLiteral("ascii-serial"))
             << QStringLiteral("--terminator") << QStringLiteral("cr");
        // The last field is 1 only for the Modbus RTU models, e.g. "1;9600,N,8,1;0;1".
        m_setup = QStringLiteral("1;9600,N,8,1;0;%1").arg(registerSerial ? 1 : 0);
    }
    if (!m_proc.start(BuiltProgram(QStringLiteral("mervane32-sim")), args) || !m_proc.waitForOutput(ready))
        return false;
    if (ready == "LISTENING ") {
        const QByteArray out = m_proc.output();
        const qsizetype at = out.indexOf(ready) + ready.size();
        m_setup = QStringLiteral("%1;127.0.0.1").arg(out.mid(at, out.indexOf('\n', at) - at).toUInt());
    }
    return true;
}

bool ModelSim::control(const QString &line)
{
    m_proc.process().write((line + u'\n').toLocal8Bit());
    const QByteArray ack = "ACK " + line.toLocal8Bit();
    // Succeeds once the simulator echoes "ACK " plus the line, within 10 s.
    return WaitFor([&] { return m_proc.output().contains(ack); }, 10000);
}

QStringList ModelSim::lines(const QByteArray &prefix) const
{
    QStringList out;
    // Scans all output since the start, so earlier reports stay in the result; callers compare
    // counts to spot a new one.
    for (const QByteArray &l : m_proc.output().split('\n'))
        if (l.startsWith(prefix))
            out << QString::fromLatin1(l);
    return out;
}

ModelChamber::ModelChamber(int model, int method, int station, const QString &portSetup,
    const QString &dbMain, const QString &dbSupport, int timeoutMs, int chamberMode)
    : m_shared(IsShared(method))
{
    auto record = std::make_shared<clsChamber>();
    if (chamberMode != 0)
        record->setChamberMode(chamberMode);
    record->setChamberID(101);
    record->setControllerID(model);
    record->setCommMethodID(method);
    record->setCommMethodName(QStringLiteral("Method %1").arg(method));
    record->setStationID(station);
    record->setComPortID(1);
    record->setPortSetup(portSetup);
    record->setChamberPoll(20);
    record->setChamberTimeout(timeoutMs);
    // The record, host and both database connections are handed over before ChamberInit.
    link.ChamberInfo(record);
    link.HostChamber(&host);
    link.DBMainCon(dbMain);
    link.DBLogCon(dbSupport);
    link.ChamberInit();
}

ModelChamber::~ModelChamber()
{
    disconnect();
    // Posted deferred deletions are flushed so that objects released with deleteLater are gone
    // before the next test.
    delete driver.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool ModelChamber::connect()
{
    return FLoadComPort(
        qint16(link.CommMethodID()), &link, driver, [this](const QString &t) { portInfo = t; });
}

void ModelChamber::disconnect()
{
    // This makes a second call, for example from the destructor after the test's own call, do
    // nothing.
    if (!driver || !driver->IsLoaded())
        return;
    // The chamber window's disconnect: a shared port's client leaves first.
    if (m_shared && link.ComPortLoaded())
        driver->PRemCntrl(&link);
    link.PortClose();
    // Waits up to 20 s for the driver to unload or be destroyed, since the QPointer then reads
    // null.
    WaitFor([this] { return !driver || !driver->IsLoaded(); }, 20000);
}

QList<int> ModelChamber::pollTags() const
{
    QList<int> tags;
    for (const PollListEntry &e : link.PollList())
        tags << e.text.section(u':', -1).toInt();
    return tags;
}

bool ModelChamber::pollCycles(int times, int ms)
{
    // Answers counted before the call don't count toward times; an empty poll list succeeds at
    // once.
    const QMap<int, int> before = host.answers;
    const QList<int> tags = pollTags();
    return WaitFor(
        [&] {
            for (int t : tags)
                if (host.answers.value(t) < before.value(t) + times)
                    return false;
            return true;
        },
        ms);
}

ShippedHome::ShippedHome()
{
    const auto open = [this](const QString &file) {
        // A fresh UUID name keeps the connections of several homes apart.
        const QString name = QUuid::createUuid().toString();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(m_home.file(file));
        db.open();
        return name;
    };
    m_dba = open(QStringLiteral("AppSysDBA.mde"));
    m_sup = open(QStringLiteral("AppSysSUP.mde"));
}

ShippedHome::~ShippedHome()
{
    for (const QString &n : { m_dba, m_sup }) {
        QSqlDatabase::database(n).close();
        // Each connection is closed before its name is removed.
        QSqlDatabase::removeDatabase(n);
    }
}

void ShippedHome::mapSerialPort(const QString &device)
{
    QFile f(m_home.file(QStringLiteral("comports.ini")));
    // Rewrites the whole file, so only the latest device is mapped to port 1.
    if (f.open(QIODevice::WriteOnly))
        f.write(QStringLiteral("[Ports]\n1=%1\n").arg(device).toLocal8Bit());
}
