// The client against the real Ovelin on a private session bus: started from the menu entry, linked,
// an alert handed over and its e-mail reported back (a small SMTP peer takes the mail), the error-log
// row marked; signals of another connection ignored; the server stopped and killed.
#include "AlertClientFixture.h"

#include <QAction>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUuid>

#include <csignal>

#include "DbSchema.h"
#include "PrivateBus.h"
#include "alarms/OvelinHandOff.h"
#include "alarms/OvelinClient.h"
#include "alarms/OvelinLink.h"
#include "alarms/frmAlertStatus.h"

namespace
{
// Takes every mail: answers each command line with 250, DATA with 354 and the end of the text with
// 250, QUIT with 221.
class SmtpPeer : public QObject
{
public:
    SmtpPeer()
    {
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = server.nextPendingConnection()) {
                s->write("220 peer ready\r\n");
                connect(s, &QTcpSocket::readyRead, this, [this, s] { take(s); });
            }
        });
    }
    quint16 port() const { return server.serverPort(); }
    int mails = 0;

private:
    void take(QTcpSocket *s)
    {
        while (s->canReadLine()) {
            const QByteArray line = s->readLine().trimmed();
            if (inData) {
                if (line == ".") {
                    inData = false;
                    ++mails;
                    s->write("250 taken\r\n");
                }
            } else if (line.toUpper() == "DATA") {
                inData = true;
                s->write("354 go on\r\n");
            } else if (line.toUpper() == "QUIT") {
                s->write("221 bye\r\n");
                s->disconnectFromHost();
            } else {
                s->write("250 ok\r\n");
            }
        }
    }
    QTcpServer server;
    bool inData = false;
};

class OvelinOnBus : public AlertClientFixture
{
protected:
    void SetUp() override
    {
        AlertClientFixture::SetUp();
        ASSERT_TRUE(bus.isUp());
        m_oldBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        // The client starts the server as the program does; it inherits this bus and folder.
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toLocal8Bit());
        qputenv("MERVANE32_AUTOANSWER", "OK");
        QString error;
        ASSERT_TRUE(
            DbSchema::CreateMissing(home.path(), { DbSchema::AlertServerDatabaseFile() }, nullptr, &error))
            << error.toStdString();
        connection = bus.connect(QStringLiteral("client"));
        client = std::make_unique<OvelinClient>(connection);
        item.setCheckable(true);
    }
    void TearDown() override
    {
        frmAlertStatus::PCloseMonitor();
        killServer(SIGKILL);
        client.reset();
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_oldBus);
        AlertClientFixture::TearDown();
    }
    void rezevezu(const QString &statement)
    {
        const QString name = QUuid::createUuid().toString();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(home.file(QStringLiteral("REZEVEZU.MDE")));
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(statement)) << statement.toStdString();
        }
        QSqlDatabase::removeDatabase(name);
    }
    qint64 serverPid()
    {
        const QString owner
            = connection.interface()->serviceOwner(QStringLiteral("org.mervane32.Ovelin")).value();
        if (owner.isEmpty())
            return 0;
        return connection.interface()->servicePid(owner).value();
    }
    void killServer(int sig)
    {
        if (const qint64 pid = serverPid())
            ::kill(pid_t(pid), sig);
    }
    // The menu click as frmMain makes it: the check mark as it was before the click.
    void click() { client->StartClick(&item); }
    QVariant errorLogColumn(qint32 id, const char *column)
    {
        QSqlQuery q(QSqlDatabase::database(sup->DBConn()));
        q.exec(QStringLiteral("SELECT %1 FROM tblZErrorLog WHERE ErrLogID = %2")
                   .arg(QLatin1String(column))
                   .arg(id));
        return q.next() ? q.value(0) : QVariant();
    }

    PrivateBus bus;
    QDBusConnection connection { QString() };
    std::unique_ptr<OvelinClient> client;
    QAction item { QStringLiteral("Start Ovelin") };

private:
    QByteArray m_oldBus;
};

// The alert text the chamber window stores with an alarm message (the id goes in front when taken).
const QString kAlertText = QStringLiteral("7;Oven;Humidity cabinet;On;Tavrel 5;Temp/Humidity;Running;Enabled|"
                                          "2001;CH1 ALARM HIGH|85.0;86.2;40;0|50.0;49.5;10;0|5006|03/04/2026 "
                                          "10:00:00 AM");
} // namespace

TEST_F(OvelinOnBus, startLinkHandOverReportAndStop)
{
    SmtpPeer smtp;
    rezevezu(
        QStringLiteral("UPDATE SetupComm SET EmailServer = '127.0.0.1', EmailReturnAddress = 'lab@lab.test', "
                       "EmailEnabledAtBoot = 1, EmailServerPort = %1")
            .arg(smtp.port()));
    rezevezu(QStringLiteral("INSERT INTO Contacts (LastName, FirstName, EmailName, EMailEnabled, FaxEnabled) "
                            "VALUES ('Ames', 'Ann', 'ann@lab.test', 1, 0)"));
    rezevezu(QStringLiteral("UPDATE SetupPriority SET PLevelID = '0'"));

    click();
    ASSERT_TRUE(GB_blnAlertServerOn) << statusLine.messages.join(u'\n').toStdString();
    EXPECT_TRUE(item.isChecked());
    EXPECT_EQ(item.text(), QStringLiteral("Stop Ovelin"));
    EXPECT_EQ(statusLine.messages.last(), QStringLiteral("Ovelin Enabled / Started"));
    ASSERT_TRUE(frmAlertStatus::Current());
    EXPECT_EQ(frmAlertStatus::Current()->StatusText(0), QStringLiteral("Started"));

    // Two alarm messages of chamber 7; the first goes to the server through the chamber windows'
    // hand-over, the second is taken but never handed over.
    const qint32 sent = sup->FLogErrorToDB(7, QStringLiteral("2001"), QStringLiteral("Alarm"), 5006,
        QStringLiteral("CH1 ALARM HIGH"), kAlertText);
    const qint32 other = sup->FLogErrorToDB(7, QStringLiteral("2002"), QStringLiteral("Alarm"), 5006,
        QStringLiteral("CH1 ALARM LOW"), kAlertText);
    OvelinHandOff handOff;
    const QString alert = sup->FCheckForAlerts(7);
    ASSERT_TRUE(alert.startsWith(QString::number(sent) + u'|'));
    EXPECT_EQ(handOff.FSendAlert(alert), AlertHandOff::Result::Sent);
    ASSERT_TRUE(sup->FCheckForAlerts(7).startsWith(QString::number(other) + u'|'));

    // Another connection's signals look like the server's but change nothing.
    QDBusConnection stranger = bus.connect(QStringLiteral("stranger"));
    QDBusMessage fake = QDBusMessage::createSignal(QStringLiteral("/clsAlertCls"),
        QStringLiteral("org.mervane32.Ovelin.clsAlertCls"), QStringLiteral("AlertStatus"));
    fake << other << QVariant::fromValue<qint16>(1) << true;
    ASSERT_TRUE(stranger.send(fake));
    QDBusMessage closing = QDBusMessage::createSignal(QStringLiteral("/clsAlertCls"),
        QStringLiteral("org.mervane32.Ovelin.clsAlertCls"), QStringLiteral("ServerClosing"));
    ASSERT_TRUE(stranger.send(closing));

    const QString report = QStringLiteral("Email for Alert ID: %1, Status: Sent").arg(sent);
    ASSERT_TRUE(WaitFor([&] { return statusLine.messages.contains(report); }, 40000))
        << statusLine.messages.join(u'\n').toStdString();
    EXPECT_EQ(smtp.mails, 1);
    EXPECT_EQ(errorLogColumn(sent, "AlertReply").toInt(), -1);
    EXPECT_EQ(errorLogColumn(other, "AlertReply").toInt(), 0);
    EXPECT_TRUE(GB_blnAlertServerOn) << "a stranger's ServerClosing is not the server's";
    for (const QString &m : statusLine.messages)
        EXPECT_FALSE(m.contains(QStringLiteral("Alert ID: %1,").arg(other))) << m.toStdString();

    const qint64 pid = serverPid();
    ASSERT_GT(pid, 0);
    click();
    EXPECT_FALSE(GB_blnAlertServerOn);
    EXPECT_FALSE(item.isChecked());
    EXPECT_EQ(item.text(), QStringLiteral("Start Ovelin"));
    EXPECT_EQ(statusLine.messages.last(), QStringLiteral("Ovelin Stopped"));
    EXPECT_FALSE(frmAlertStatus::Current());
    EXPECT_TRUE(WaitFor([&] { return serverPid() == 0; }, 15000)) << "the server ends after the unlink";
}

TEST_F(OvelinOnBus, silentServerShowsStoppedErrorAndKilledServerUnlinks)
{
    click();
    ASSERT_TRUE(GB_blnAlertServerOn) << statusLine.messages.join(u'\n').toStdString();
    frmAlertStatus *w = frmAlertStatus::Current();
    ASSERT_TRUE(w);
    // The heartbeat comes once a second after the server's intake starts.
    ASSERT_TRUE(WaitFor([&] { return !w->StatusText(1).isEmpty(); }, 20000));
    killServer(SIGSTOP);
    ASSERT_TRUE(WaitFor([&] { return w->StatusText(0) == QStringLiteral("Stopped - Error"); }, 15000));
    EXPECT_TRUE(GB_blnAlertServerOn) << "a silent server leaves the link as it is";

    killServer(SIGKILL);
    ASSERT_TRUE(WaitFor([&] { return !GB_blnAlertServerOn; }, 15000));
    EXPECT_FALSE(item.isChecked());
    EXPECT_EQ(item.text(), QStringLiteral("Stop Ovelin")) << "the caption stays after a server closing";
    EXPECT_FALSE(frmAlertStatus::Current());
    EXPECT_EQ(statusLine.messages.last(), QStringLiteral("Ovelin Shutdown by Operating System"));
    EXPECT_TRUE(errorLog().contains(QStringLiteral("Ovelin Shutdown by Operating System")));
    EXPECT_FALSE(client->Link()->IsCreated());
}
