// The alert server's D-Bus class: its contract as a client sees it, a round trip with the real
// program on a private bus, and the events of the engine reaching the linked connection only.
#include "EngineFixture.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QDir>
#include <QElapsedTimer>
#include <QSysInfo>
#include <QMutex>
#include <QThread>
#include <QTimer>
#include <QUuid>
#include <QXmlStreamReader>

#include <csignal>
#include <functional>

#include "FaxModemPeer.h"
#include "NullModem.h"
#include "PrivateBus.h"
#include "StartupFixture.h"
#include "alertserver/engine/AlertDBusService.h"
#include "alertserver/senders/ModemFaxSender.h"

namespace
{
// Collects the server's signals that reach one connection. QtDBus hands bus signals only to named
// slots, hence the one slot here.
class SignalLog : public QObject
{
    Q_OBJECT
public:
    SignalLog(QDBusConnection connection, const QStringList &names)
    {
        for (const QString &name : names)
            connection.connect(
                QString(), OvelinBus::kPath, OvelinBus::kInterface, name, this, SLOT(take(QDBusMessage)));
    }
    QList<QDBusMessage> messages;
    int count(const QString &member) const
    {
        return int(std::count_if(
            messages.begin(), messages.end(), [&](const QDBusMessage &m) { return m.member() == member; }));
    }
public slots:
    void take(const QDBusMessage &m) { messages.append(m); }
};

QDBusMessage call(QDBusConnection c, const QString &method, const QVariantList &args)
{
    QDBusMessage m = QDBusMessage::createMethodCall(
        OvelinBus::kService, OvelinBus::kPath, OvelinBus::kInterface, method);
    m.setArguments(args);
    return c.call(m, QDBus::Block, 10000);
}

qint16 serverCmd(QDBusConnection c, const QString &name, qint16 cmd, const QString &custom = QString())
{
    const QDBusMessage r = call(c, QStringLiteral("ServerCmd"), { name, QVariant::fromValue(cmd), custom });
    EXPECT_EQ(r.type(), QDBusMessage::ReplyMessage) << r.errorMessage().toStdString();
    EXPECT_EQ(r.signature(), "n");
    return r.arguments().value(0).value<qint16>();
}

bool sendAlert(QDBusConnection c, const QString &alert)
{
    const QDBusMessage r = call(c, QStringLiteral("SendAlert"), { alert });
    EXPECT_EQ(r.signature(), "b");
    return r.arguments().value(0).toBool();
}

// The linked client on a thread of its own, as Mervane32 is a process of its own: it notes when each
// heartbeat arrives and how long a SendAlert waits for its answer, whatever the server's thread does.
class ClientThread : public QThread
{
    Q_OBJECT
public:
    ClientThread(const QString &address, const QElapsedTimer &clock)
        : m_address(address)
        , m_clock(clock)
    {
    }
    ~ClientThread() override
    {
        quit();
        wait();
    }
    // Sends one alert delayMs from now, on the client's own timer.
    void sendAlertIn(int delayMs, const QString &alert)
    {
        QMetaObject::invokeMethod(
            m_receiver,
            [this, delayMs, alert] {
                QTimer::singleShot(delayMs, m_receiver, [this, alert] {
                    QDBusMessage m = QDBusMessage::createMethodCall(OvelinBus::kService, OvelinBus::kPath,
                        OvelinBus::kInterface, QStringLiteral("SendAlert"));
                    m.setArguments({ alert });
                    alertSentMs = m_clock.elapsed();
                    auto *w = new QDBusPendingCallWatcher(m_connection.asyncCall(m, 60000), m_receiver);
                    connect(w, &QDBusPendingCallWatcher::finished, m_receiver, [this, w] {
                        alertAccepted = w->reply().arguments().value(0).toBool();
                        alertAnsweredMs = m_clock.elapsed();
                        w->deleteLater();
                    });
                });
            },
            Qt::QueuedConnection);
    }
    QList<qint64> beats() const
    {
        QMutexLocker hold(&m_mutex);
        return m_beats;
    }
    std::atomic<bool> linked { false };
    std::atomic<qint64> alertSentMs { -1 }, alertAnsweredMs { -1 };
    std::atomic<bool> alertAccepted { false };

public slots:
    void beat()
    {
        QMutexLocker hold(&m_mutex);
        m_beats << m_clock.elapsed();
    }

protected:
    void run() override
    {
        m_connection = QDBusConnection::connectToBus(m_address, QStringLiteral("clientThread"));
        QObject receiver;
        m_receiver = &receiver;
        m_connection.connect(QString(), OvelinBus::kPath, OvelinBus::kInterface,
            QStringLiteral("ServerStatus"), this, SLOT(beat()));
        // The slot runs on this thread: the thread object is moved to itself for it.
        QDBusMessage link = QDBusMessage::createMethodCall(
            OvelinBus::kService, OvelinBus::kPath, OvelinBus::kInterface, QStringLiteral("ServerCmd"));
        link.setArguments({ QStringLiteral("Mervane32"), QVariant::fromValue<qint16>(1), QString() });
        linked = m_connection.call(link, QDBus::Block, 10000).arguments().value(0).value<qint16>() == -1;
        exec();
        m_receiver = nullptr;
        m_connection = QDBusConnection(QString());
        QDBusConnection::disconnectFromBus(QStringLiteral("clientThread"));
    }

private:
    QString m_address;
    const QElapsedTimer &m_clock;
    QDBusConnection m_connection { QString() };
    QObject *m_receiver = nullptr;
    mutable QMutex m_mutex;
    QList<qint64> m_beats;
};

// The started server: the program with its start switch on the private bus, in its own folder.
class ServerProcess
{
public:
    // answerBoxes: its message boxes are answered at once (written to standard error) instead of shown.
    // asOrdinaryUser: it runs as the ordinary user (see TestSupport.h).
    ServerProcess(PrivateBus &bus, const QString &folder,
        const QStringList &args = { OvelinBus::kStartSwitch }, bool answerBoxes = true,
        bool asOrdinaryUser = false)
    {
        if (asOrdinaryUser)
            StartAsOrdinaryUser(proc.process());
        QProcessEnvironment env = bus.environment();
        env.insert(QStringLiteral("MERVANE32_HOME"), folder);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (answerBoxes)
            env.insert(QStringLiteral("MERVANE32_AUTOANSWER"), QStringLiteral("OK"));
        else
            env.remove(QStringLiteral("MERVANE32_AUTOANSWER"));
        started = proc.start(BuiltProgram(QStringLiteral("ovelin")), args, env);
    }
    bool waitForName(QDBusConnection c)
    {
        return WaitFor(
            [&] { return c.interface()->isServiceRegistered(OvelinBus::kService).value(); }, 15000);
    }
    ChildProcess proc;
    bool started = false;
};
} // namespace

class DBus : public EngineFixture
{
protected:
    PrivateBus bus;
};

TEST_F(DBus, introspectionGivesTheContractNamesAndTypes)
{
    ASSERT_TRUE(bus.isUp());
    ServerProcess server(bus, home.path());
    QDBusConnection client = bus.connect(QStringLiteral("contract"));
    ASSERT_TRUE(server.waitForName(client)) << server.proc.errorOutput().toStdString();
    const QDBusMessage r = client.call(QDBusMessage::createMethodCall(OvelinBus::kService, OvelinBus::kPath,
        QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect")));
    QXmlStreamReader xml(r.arguments().value(0).toString());
    QStringList found;
    QString member;
    bool inInterface = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"interface")
            inInterface = xml.attributes().value(QLatin1String("name")) == OvelinBus::kInterface;
        else if (inInterface && xml.isStartElement() && (xml.name() == u"method" || xml.name() == u"signal"))
            member = xml.name().toString() + u' ' + xml.attributes().value(QLatin1String("name")).toString();
        else if (inInterface && xml.isStartElement() && xml.name() == u"arg")
            member += u' ' + xml.attributes().value(QLatin1String("name")).toString() + u':'
                + xml.attributes().value(QLatin1String("type")).toString() + u':'
                + xml.attributes().value(QLatin1String("direction")).toString();
        else if (inInterface && xml.isEndElement() && (xml.name() == u"method" || xml.name() == u"signal"))
            found << member;
    }
    EXPECT_EQ(found,
        QStringList({
            "method SendAlert strAlertString:s:in :b:out",
            "method ServerCmd strFormName:s:in intCmd:n:in CustomStr:s:in :n:out",
            "signal AlertStatus lngAlertID:i: intRezevEzu:n: blnStatus:b:",
            "signal ServerStatus blnBusy:b: intEmailStatus:n: intFaxStatus:n:",
            "signal ServerClosing",
        }));
}

TEST_F(DBus, twoProcessLinkCommandsForeignConnectionAndUnlink)
{
    ASSERT_TRUE(bus.isUp());
    ServerProcess server(bus, home.path());
    QDBusConnection client = bus.connect(QStringLiteral("client"));
    QDBusConnection other = bus.connect(QStringLiteral("other"));
    ASSERT_TRUE(server.waitForName(client)) << server.proc.errorOutput().toStdString();
    SignalLog clientSignals(client, { "ServerStatus", "AlertStatus", "ServerClosing" });
    SignalLog otherSignals(other, { "ServerStatus", "AlertStatus", "ServerClosing" });

    EXPECT_EQ(serverCmd(client, QStringLiteral("Mervane32"), 1), -1);
    EXPECT_EQ(serverCmd(other, QStringLiteral("Mervane32"), 1), 0);
    EXPECT_EQ(serverCmd(other, QStringLiteral("Mervane32"), 3), 0) << "only the linked connection unlinks";
    EXPECT_TRUE(sendAlert(other, AlertString(1))) << "a foreign connection is answered as another instance";
    EXPECT_FALSE(sendAlert(client, QString()));
    EXPECT_TRUE(sendAlert(client, AlertString(2)));
    EXPECT_EQ(serverCmd(client, QString(), 4, QStringLiteral("Oven")), -1);
    EXPECT_EQ(serverCmd(client, QString(), 9), 0);

    // The heartbeat starts with the intake, 5 s after the load, and reaches the linked client only.
    ASSERT_TRUE(WaitFor([&] { return clientSignals.count("ServerStatus") >= 2; }, 20000));
    EXPECT_EQ(clientSignals.messages.first().signature(), "bnn");
    EXPECT_TRUE(otherSignals.messages.isEmpty());

    EXPECT_EQ(serverCmd(client, QStringLiteral("Mervane32"), 2), -1);
    ASSERT_TRUE(server.proc.waitForExit(10000)) << "the server ends after the unlink";
    EXPECT_EQ(server.proc.exitCode(), 0);
    const QString log = QString::fromLocal8Bit(home.read(QStringLiteral("REzevEzuLog.txt")));
    EXPECT_TRUE(log.contains("Starting Alarm System: "));
    EXPECT_FALSE(log.contains("Malformed alert removed")) << log.toStdString();
}

TEST_F(DBus, terminationSignalTellsTheLinkedClientAndEnds)
{
    ASSERT_TRUE(bus.isUp());
    ServerProcess server(bus, home.path());
    QDBusConnection client = bus.connect(QStringLiteral("client"));
    ASSERT_TRUE(server.waitForName(client)) << server.proc.errorOutput().toStdString();
    SignalLog clientSignals(client, { "ServerClosing" });
    ASSERT_EQ(serverCmd(client, QStringLiteral("Mervane32"), 1), -1);
    server.proc.process().terminate();
    ASSERT_TRUE(WaitFor([&] { return clientSignals.count("ServerClosing") == 1; }, 10000));
    ASSERT_TRUE(server.proc.waitForExit(10000));
    EXPECT_EQ(server.proc.exitCode(), 0);
    EXPECT_EQ(clientSignals.count("ServerClosing"), 1);
}

TEST_F(DBus, startsOnlyWithItsSwitchAndOnlyOnce)
{
    ASSERT_TRUE(bus.isUp());
    ServerProcess byHand(bus, home.path(), {});
    ASSERT_TRUE(byHand.proc.waitForExit(15000));
    EXPECT_EQ(byHand.proc.exitCode(), 1);
    EXPECT_TRUE(byHand.proc.errorOutput().contains(
        "Ovelin Critical Error!!|... Improper Ovelin Startup mode ...\\n...PROGRAM TERMINATING..."))
        << byHand.proc.errorOutput().toStdString();

    ServerProcess first(bus, home.path());
    QDBusConnection client = bus.connect(QStringLiteral("client"));
    ASSERT_TRUE(first.waitForName(client));
    ServerProcess second(bus, home.path());
    ASSERT_TRUE(second.proc.waitForExit(15000));
    EXPECT_EQ(second.proc.exitCode(), 1);
    EXPECT_TRUE(second.proc.errorOutput().contains("There can only be one instance of program running ..."));
}

// Ovelin's lock that a start cannot take over, though no copy may run, refuses the start and says
// why and what to do; it is left as it is.
TEST_F(DBus, aLockTheStartCannotTakeOverRefusesItAndSaysWhyAndWhatToDo)
{
    ASSERT_TRUE(bus.isUp());
    const QString lock = home.file(QStringLiteral("Ovelin.lock"));
    for (const UntakeableLock &c : UntakeableLocks(lock, QStringLiteral("ovelin"))) {
        SCOPED_TRACE(c.situation);
        ASSERT_TRUE(c.leave());
        QFile file(lock);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray left = file.readAll();
        file.close();

        ServerProcess server(bus, home.path(), { OvelinBus::kStartSwitch }, true, c.asOrdinaryUser);
        ASSERT_TRUE(server.proc.waitForExit(30000));
        EXPECT_EQ(server.proc.exitCode(), 1);
        const QByteArray box = (QStringList { QStringLiteral("Ovelin Critical Error!!|There can only be one "
                                                             "instance of program running ..."),
                                    QStringLiteral("...Lock file: ") + lock }
            << c.why << QStringLiteral("...PROGRAM TERMINATING..."))
                                   .join(QStringLiteral("\\n"))
                                   .toUtf8();
        EXPECT_TRUE(server.proc.errorOutput().contains(box)) << server.proc.errorOutput().toStdString();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), left) << "a lock the start cannot take over is left as it is";
        file.close();
        ASSERT_TRUE(QFile::remove(lock));
    }
}

namespace
{
// Ended in order: returned from main with exit code 0 (not killed by the signal) and the lock given
// back, so that the next start is not taken for a second copy.
void ExpectEndedInOrder(ServerProcess &server, const TempProgramFolder &home)
{
    ASSERT_TRUE(server.proc.waitForExit(30000)) << "still running after the signal";
    EXPECT_EQ(server.proc.process().exitStatus(), QProcess::NormalExit)
        << "died of signal " << server.proc.exitCode();
    EXPECT_EQ(server.proc.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("Ovelin.lock"))));
}
} // namespace

TEST_F(DBus, aSignalTheMomentItsLockOrItsNameAppearsEndsTheServerInOrder)
{
    ASSERT_TRUE(bus.isUp());
    // The signal goes out at the first signs of the server outside: its lock file (the engine not yet
    // made) and its name on the bus (the moment a client sees it start, and the one a client that
    // changes its mind at once would pick).
    const QString lock = home.file(QStringLiteral("Ovelin.lock"));
    const int kinds[] = { SIGTERM, SIGINT, SIGHUP };
    int runs = 0;
    for (const bool atName : { false, true })
        for (int run = 0; run < 6; ++run) {
            const int sig = kinds[run % 3];
            SCOPED_TRACE(std::string(atName ? "name" : "lock") + " run " + std::to_string(run) + ", signal "
                + std::to_string(sig));
            QFile::remove(lock); // a run that failed may have left its lock behind
            // A connection of the run's own: the name's appearance in an earlier run never reaches it.
            QDBusConnection watch = bus.connect(QStringLiteral("watch%1").arg(++runs));
            QDBusServiceWatcher appeared(
                OvelinBus::kService, watch, QDBusServiceWatcher::WatchForRegistration);
            // The last server's name is gone (it would refuse the next as a second copy), and, asked on
            // the same connection, the watch's match rule is on the bus.
            ASSERT_TRUE(WaitFor(
                [&] { return !watch.interface()->isServiceRegistered(OvelinBus::kService).value(); }, 30000));
            std::unique_ptr<ServerProcess> server;
            bool sent = false;
            const auto send = [&] {
                if (server && !sent)
                    sent = ::kill(pid_t(server->proc.process().processId()), sig) == 0;
            };
            if (atName)
                QObject::connect(&appeared, &QDBusServiceWatcher::serviceRegistered, send);
            server = std::make_unique<ServerProcess>(bus, home.path());
            ASSERT_TRUE(server->started);
            ASSERT_TRUE(WaitFor(
                [&] {
                    if (!atName && QFile::exists(lock))
                        send();
                    return sent;
                },
                30000))
                << server->proc.errorOutput().toStdString();
            ExpectEndedInOrder(*server, home);
        }
}

TEST_F(DBus, aSignalWhileARefusedStartShowsItsBoxEndsItInOrder)
{
    ASSERT_TRUE(bus.isUp());
    // Started by hand with its box really shown: nothing answers it but the signal, sent the moment its
    // lock file, the first sign of it outside, appears.
    ServerProcess byHand(bus, home.path(), {}, false);
    ASSERT_TRUE(byHand.started);
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(home.file(QStringLiteral("Ovelin.lock"))); }, 30000));
    byHand.proc.process().terminate();
    ExpectEndedInOrder(byHand, home);
}

TEST_F(DBus, engineEventsTravelToTheLinkedConnectionOnly)
{
    ASSERT_TRUE(bus.isUp());
    emailRecipient(QStringLiteral("Ames"), QStringLiteral("Ann"), QStringLiteral("ann@lab.test"));
    load();
    def(0) = PriorityDef();
    def(0).Immediate = true;
    AlertDBusService service(*engine, bus.connect(QStringLiteral("server")));
    QString error;
    ASSERT_TRUE(service.Register(&error)) << error.toStdString();
    QDBusConnection client = bus.connect(QStringLiteral("client"));
    QDBusConnection other = bus.connect(QStringLiteral("other"));
    SignalLog clientSignals(client, { "AlertStatus", "ServerStatus" });
    SignalLog otherSignals(other, { "AlertStatus", "ServerStatus" });

    // The calls are answered by this process's event loop: make them without blocking it.
    const auto callAsync = [](QDBusConnection c, const QString &method, const QVariantList &args) {
        QDBusMessage m = QDBusMessage::createMethodCall(
            OvelinBus::kService, OvelinBus::kPath, OvelinBus::kInterface, method);
        m.setArguments(args);
        QDBusPendingCall p = c.asyncCall(m, 10000);
        EXPECT_TRUE(WaitFor([&] { return p.isFinished(); }, 10000));
        return p.reply();
    };
    const QDBusMessage linked = callAsync(client, QStringLiteral("ServerCmd"),
        { QStringLiteral("Mervane32"), QVariant::fromValue<qint16>(1), QString() });
    ASSERT_EQ(linked.arguments().value(0).value<qint16>(), -1);
    EXPECT_EQ(engine->BoundCaller(), client.baseService());
    ASSERT_TRUE(
        callAsync(client, QStringLiteral("SendAlert"), { AlertString(4321) }).arguments().value(0).toBool());
    clock.advance(6000);
    clock.advance(5000);
    ASSERT_EQ(email->requests.size(), 1);
    email->finish(true);
    ASSERT_TRUE(WaitFor([&] { return clientSignals.count("AlertStatus") == 1; }, 10000));
    const QDBusMessage s = *std::find_if(clientSignals.messages.begin(), clientSignals.messages.end(),
        [](const QDBusMessage &m) { return m.member() == "AlertStatus"; });
    EXPECT_EQ(s.signature(), "inb");
    EXPECT_EQ(s.arguments(), (QVariantList { 4321, QVariant::fromValue<qint16>(1), true }));
    EXPECT_GE(clientSignals.count("ServerStatus"), 6);
    WaitFor([] { return false; }, 200);
    EXPECT_TRUE(otherSignals.messages.isEmpty());
}

TEST_F(DBus, findDeviceOnSilentPortsKeepsTheHeartbeatAndTheIntakeGoing)
{
    ASSERT_TRUE(bus.isUp());
    // Four serial ports that never answer: each question waits out its full bound, and an empty
    // search is asked twice.
    PtyPair silent[4];
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(silent[i].ok());
        MapSerialPort(home.path(), 41 + i, silent[i].slavePath());
    }
    emailRecipient(QStringLiteral("Ames"), QStringLiteral("Ann"), QStringLiteral("ann@lab.test"));
    SystemAlertClock wallClock;
    engine = std::make_unique<AlertEngine>(home.path(), wallClock);
    auto modem = std::make_unique<ModemFaxSender>(engine->senderHost());
    modem->FaxFinder1.setReplyTimeoutMs(1500);
    ModemFaxSender *finder = modem.get();
    engine->setSenders(std::make_unique<FakeEmailSender>(), std::move(modem));
    engine->Form_Load();
    def(0) = PriorityDef();
    def(0).Immediate = true;
    AlertDBusService service(*engine, bus.connect(QStringLiteral("server")));
    QString error;
    ASSERT_TRUE(service.Register(&error)) << error.toStdString();

    QElapsedTimer clock;
    clock.start();
    ClientThread client(bus.address(), clock);
    client.moveToThread(&client);
    client.start();
    ASSERT_TRUE(WaitFor([&] { return client.linked.load(); }, 10000));
    // The heartbeat begins with the intake, 5 s after the load.
    ASSERT_TRUE(WaitFor([&] { return client.beats().size() >= 2; }, 15000));

    client.sendAlertIn(1500, AlertString(77));
    const qint64 searchStart = clock.elapsed();
    finder->FindDevice();
    ASSERT_TRUE(WaitFor([&] { return !finder->Searching(); }, 60000));
    const qint64 searchEnd = clock.elapsed();
    ASSERT_TRUE(WaitFor([&] { return client.alertAnsweredMs >= 0; }, 30000));
    // One more beat after the search: its gap counts among those held to the bound below.
    ASSERT_TRUE(WaitFor([&] { return client.beats().last() > searchEnd; }, 15000));

    EXPECT_EQ(engine->setup().txtFaxDevice, QStringLiteral("No fax devices detected."));
    EXPECT_EQ(engine->log().lstFaxStatus.lines().count(QStringLiteral("No fax devices detected.")), 2);
    EXPECT_GE(searchEnd - searchStart, 2 * 4 * 1500) << "both passes asked every port";

    const QList<qint64> beats = client.beats();
    qint64 longest = 0;
    for (int i = 1; i < beats.size(); ++i)
        if (beats[i] >= searchStart)
            longest = std::max(longest, beats[i] - beats[i - 1]);
    EXPECT_LT(longest, 1500) << "the longest gap between heartbeats during the search";

    EXPECT_TRUE(client.alertAccepted);
    EXPECT_LT(client.alertSentMs, searchEnd) << "the alert was sent during the search";
    EXPECT_LT(client.alertAnsweredMs - client.alertSentMs, 1500) << "SendAlert answered promptly";
    // Taken in and queued for mail.
    EXPECT_EQ(engine->lvwSendEmailQue.count(), 1);
    EXPECT_EQ(engine->lvwSendEmailQue.text(1, 7), QStringLiteral("77"));
}

namespace
{
// What a REZEVEZU.MDE holds, read over a read-only connection of the test's own: the engine's integrity
// check ("" when the file cannot be read), the ids of the pending alerts and the contacts' last names.
struct AlertFileState {
    QString integrity;
    QStringList pending;
    QStringList contacts;
};

AlertFileState AlertFileStateOf(const QString &file)
{
    AlertFileState s;
    s.integrity = FileColumn(file, QStringLiteral("PRAGMA integrity_check")).value(0).toString();
    for (const QVariant &v : FileColumn(
             file, QStringLiteral("SELECT ErrID FROM AlarmMsgs WHERE OverWrite = 0 ORDER BY AlarmMsgID")))
        s.pending << v.toString();
    for (const QVariant &v :
        FileColumn(file, QStringLiteral("SELECT LastName FROM Contacts ORDER BY ContactID")))
        s.contacts << v.toString();
    return s;
}

bool AlertFilePresent(const QString &path)
{
    const QFileInfo f(path);
    return f.exists() || f.isSymLink();
}

QString ServerLog(const QString &folder)
{
    QFile f(QDir(folder).filePath(QStringLiteral("REzevEzuLog.txt")));
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
}
} // namespace

// REZEVEZU.MDE taken from its path while the real server runs, in each way a station meets it. The
// alerts it took in before stay in the file that went; an alert after it that needs room in the full
// pool is refused, the log says why, and the server goes on; SIGTERM ends it in order, nothing of the
// file that went is left at the path for another file to take, and the next start works on what is at
// the path: the backup, with its own rows.
TEST_F(DBus, theDatabaseTakenFromItsPathWhileTheServerRunsKeepsItsRowsAndTheNextStartTakesWhatIsThere)
{
    ASSERT_TRUE(bus.isUp());
    const struct {
        const char *name;
        FileTaken take;
        const char *refusal;
    } takes[] = {
        { "renamed away", FileTaken::RenamedAway, "is no longer at its path; the change was not saved." },
        { "deleted", FileTaken::Deleted, "is no longer at its path; the change was not saved." },
        { "renamed away and a backup renamed into the path", FileTaken::BackupPutInPlace,
            "was replaced by another file; the change was not saved." },
    };
    // The alerts wait for a weekly report on a day that does not come during the test.
    const int farDay = (QDate::currentDate().dayOfWeek() + 3) % 7;
    int run = 0;
    for (const auto &t : takes) {
        SCOPED_TRACE(t.name);
        const QString folder = home.file(QStringLiteral("run%1").arg(++run));
        ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/backup")));
        const QString path = QDir(folder).filePath(QStringLiteral("REZEVEZU.MDE"));
        const QString moved = path + QStringLiteral(".moved");
        const QString backup = QDir(folder).filePath(QStringLiteral("backup/REZEVEZU.MDE"));
        for (const QString &f : { folder, folder + QStringLiteral("/backup") })
            ASSERT_TRUE(
                DbSchema::CreateMissing(f, { DbSchema::AlertServerDatabaseFile() }, nullptr, nullptr));
        // A pool of three rows, full after three alerts.
        ASSERT_TRUE(ExecSql(path,
            { QStringLiteral("DELETE FROM AlarmMsgs WHERE AlarmMsgID > 3"),
                QStringLiteral("INSERT INTO Contacts (LastName, FirstName) VALUES ('Ames', 'Ann')"),
                QStringLiteral(
                    "UPDATE SetupPriorityDef SET Immediate = 0, OnceEvery = 3, OnceEveryWeekDay = %1 "
                    "WHERE PriorityID = 0")
                    .arg(farDay) }));
        // The backup holds two alerts of its own for a report due every minute, which goes to nobody.
        ASSERT_TRUE(ExecSql(backup,
            { QStringLiteral("INSERT INTO Contacts (LastName, FirstName) VALUES ('Backup', 'Bea')"),
                QStringLiteral("UPDATE AlarmMsgs SET OverWrite = 0, Priority = 0, Catagory = 5005, ErrID = "
                               "CAST(900 + AlarmMsgID AS TEXT) WHERE AlarmMsgID IN (1, 2)"),
                QStringLiteral("UPDATE SetupPriorityDef SET OnceEvery = 0 WHERE PriorityID = 0") }));
        ASSERT_FALSE(AlertFilePresent(backup + QStringLiteral("-wal")));

        {
            ServerProcess server(bus, folder);
            QDBusConnection client = bus.connect(QStringLiteral("client%1").arg(run));
            ASSERT_TRUE(server.waitForName(client)) << server.proc.errorOutput().toStdString();
            SignalLog beats(client, { "ServerStatus" });
            ASSERT_EQ(serverCmd(client, QStringLiteral("Mervane32"), 1), -1);
            for (int id = 11; id <= 13; ++id)
                ASSERT_TRUE(sendAlert(client, AlertString(id)));
            ASSERT_TRUE(WaitFor(
                [&] {
                    return AlertFileStateOf(path).pending == QStringList({ "11", "12", "13" });
                },
                30000));

            ASSERT_TRUE(TakeFileFromPath(t.take, path, moved, backup));
            ASSERT_TRUE(sendAlert(client, AlertString(14)));
            const QString refused
                = QStringLiteral("ErrorHandler 2: The database %1 %2 (DBAddAlmMsg): alert 14 not "
                                 "kept for its report.")
                      .arg(QDir::toNativeSeparators(path), QLatin1String(t.refusal));
            ASSERT_TRUE(WaitFor([&] { return ServerLog(folder).contains(refused); }, 20000))
                << ServerLog(folder).toStdString();
            // A deleted file is kept whole by itself (the kept name carries the time, so only its start).
            const QString letGo = t.take == FileTaken::Deleted
                ? QStringLiteral("The database %1 was deleted or moved to another disk while it was open; it "
                                 "is no longer written. A whole copy of it, holding every change up to now, is "
                                 "being made in its folder.")
                      .arg(QDir::toNativeSeparators(path))
                : QStringLiteral(
                    "The database %1 is no longer at its path; its last changes were put into it "
                    "where it is now (%2), and it is no longer written.")
                      .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(moved));
            EXPECT_TRUE(WaitFor([&] { return ServerLog(folder).contains(letGo); }, 20000))
                << ServerLog(folder).toStdString();
            if (t.take == FileTaken::Deleted)
                EXPECT_TRUE(WaitFor(
                    [&] {
                        return ServerLog(folder).contains(
                            QStringLiteral("A whole copy of the database %1, holding every change up to when it "
                                           "was deleted or moved, is kept in %1.kept-")
                                .arg(QDir::toNativeSeparators(path)));
                    },
                    20000))
                    << ServerLog(folder).toStdString();
            // The intake and the heartbeat go on after the refusal.
            const int beaten = beats.count(QStringLiteral("ServerStatus"));
            EXPECT_TRUE(
                WaitFor([&] { return beats.count(QStringLiteral("ServerStatus")) >= beaten + 2; }, 20000));

            server.proc.process().terminate();
            ASSERT_TRUE(server.proc.waitForExit(30000));
            EXPECT_EQ(server.proc.process().exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(server.proc.exitCode(), 0);
        }

        EXPECT_FALSE(AlertFilePresent(path + QStringLiteral("-wal")));
        EXPECT_FALSE(AlertFilePresent(path + QStringLiteral("-shm")));
        if (t.take == FileTaken::Deleted) {
            // Kept whole by itself, with the alerts it took in.
            const QStringList kept
                = QDir(folder).entryList({ QFileInfo(path).fileName() + QStringLiteral(".kept-*") }, QDir::Files);
            ASSERT_EQ(kept.size(), 1);
            const AlertFileState k = AlertFileStateOf(QDir(folder).filePath(kept.first()));
            EXPECT_EQ(k.integrity, "ok");
            EXPECT_EQ(k.pending, QStringList({ "11", "12", "13" }));
            QFile::remove(QDir(folder).filePath(kept.first()));
        } else {
            EXPECT_FALSE(AlertFilePresent(moved + QStringLiteral("-wal")));
            const AlertFileState m = AlertFileStateOf(moved);
            EXPECT_EQ(m.integrity, "ok");
            EXPECT_EQ(m.pending, QStringList({ "11", "12", "13" }));
            EXPECT_EQ(m.contacts, QStringList { "Ames" });
        }
        if (t.take == FileTaken::BackupPutInPlace) {
            const AlertFileState b = AlertFileStateOf(path);
            EXPECT_EQ(b.integrity, "ok");
            EXPECT_EQ(b.pending, QStringList({ "901", "902" }));
            EXPECT_EQ(b.contacts, QStringList { "Backup" });
        } else {
            EXPECT_FALSE(AlertFilePresent(path));
        }

        // The next start takes what is at the path: the backup's alerts go into their report at once.
        const QString before = ServerLog(folder);
        ServerProcess next(bus, folder);
        QDBusConnection watch = bus.connect(QStringLiteral("next%1").arg(run));
        ASSERT_TRUE(next.waitForName(watch)) << next.proc.errorOutput().toStdString();
        const QString told = t.take == FileTaken::BackupPutInPlace
            ? QStringLiteral(
                "Minute Report of the High priority level dropped: no enabled recipients (Alert IDs: "
                "901, 902).")
            : QStringLiteral("ErrorHandler -2147467259: Could not find file '%1'. (DBInitADO)")
                  .arg(QDir::toNativeSeparators(path));
        EXPECT_TRUE(WaitFor([&] { return ServerLog(folder).mid(before.size()).contains(told); }, 20000))
            << ServerLog(folder).mid(before.size()).toStdString();
        next.proc.process().terminate();
        ASSERT_TRUE(next.proc.waitForExit(30000));
        EXPECT_EQ(next.proc.exitCode(), 0);
        if (t.take == FileTaken::BackupPutInPlace)
            EXPECT_TRUE(AlertFileStateOf(path).pending.isEmpty()) << "the backup is written again";
        else
            EXPECT_FALSE(AlertFilePresent(path)) << "the server makes no database";
    }
}

#include "DBusTest.moc"
