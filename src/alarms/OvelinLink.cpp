#include "alarms/OvelinLink.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QDir>
#include <QLoggingCategory>
#include <QProcess>

#include "platform/ProgramFolder.h"
#include "platform/YieldingWait.h"

Q_LOGGING_CATEGORY(lcOvelinLink, "mervane32.alarms.ovelinlink")

namespace
{
const QString kService = QStringLiteral("org.mervane32.Ovelin");
const QString kPath = QStringLiteral("/clsAlertCls");
const QString kInterface = QStringLiteral("org.mervane32.Ovelin.clsAlertCls");
constexpr int kCallTimeoutMs = 15000;
} // namespace

OvelinLink::OvelinLink(const QDBusConnection &connection, QObject *parent)
    : QObject(parent)
    , m_connection(connection)
    , m_launcher(&OvelinLink::DefaultLaunch)
{
    for (const char *name : { "AlertStatus", "ServerStatus", "ServerClosing" }) {
        const QString member = QString::fromLatin1(name);
        const char *slot = member == QLatin1String("AlertStatus") ? SLOT(takeAlertStatus(QDBusMessage))
            : member == QLatin1String("ServerStatus")             ? SLOT(takeServerStatus(QDBusMessage))
                                                                  : SLOT(takeServerClosing(QDBusMessage));
        // Any sender: the sender is checked against the linked server in the slot, so that a signal
        // of another connection (broadcast or aimed at this one) is never taken for the server's.
        m_connection.connect(QString(), kPath, kInterface, member, this, slot);
    }
}

OvelinLink::~OvelinLink() = default;

bool OvelinLink::DefaultLaunch(QString *error)
{
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ovelin"));
    if (!QProcess::startDetached(program, { QStringLiteral("-Embedding") }, ProgramFolder())) {
        if (error)
            *error = QStringLiteral("Ovelin could not be started (") + program + u')';
        return false;
    }
    return true;
}

bool OvelinLink::Create(QString *error)
{
    Release();
    QDBusConnectionInterface *bus = m_connection.isConnected() ? m_connection.interface() : nullptr;
    if (!bus) {
        if (error)
            *error = QStringLiteral("No session bus");
        return false;
    }
    if (!bus->isServiceRegistered(kService).value()) {
        QDBusServiceWatcher appear(kService, m_connection, QDBusServiceWatcher::WatchForRegistration);
        bool registered = false;
        connect(&appear, &QDBusServiceWatcher::serviceRegistered, this, [&registered] { registered = true; });
        if (!m_launcher || !m_launcher(error))
            return false;
        qCDebug(lcOvelinLink) << "started the server, waiting for its name";
        YieldUntil([&] { return registered; }, m_startWaitMs);
        if (!registered && !bus->isServiceRegistered(kService).value()) {
            if (error)
                *error = QStringLiteral("Ovelin did not answer on the session bus in time");
            return false;
        }
    }
    const QString owner = bus->serviceOwner(kService).value();
    if (owner.isEmpty()) {
        if (error)
            *error = QStringLiteral("Ovelin left the session bus while starting");
        return false;
    }
    m_owner = owner;
    m_watcher = new QDBusServiceWatcher(m_owner, m_connection,
        QDBusServiceWatcher::WatchForUnregistration | QDBusServiceWatcher::WatchForOwnerChange, this);
    m_watcher->addWatchedService(kService);
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString &service, const QString &oldOwner, const QString &) {
            if (!m_owner.isEmpty() && (service == m_owner || oldOwner == m_owner))
                ownerGone();
        });
    return true;
}

void OvelinLink::Release()
{
    m_owner.clear();
    // The watcher may be the sender of the signal that brought us here.
    if (m_watcher) {
        m_watcher->disconnect(this);
        m_watcher->deleteLater();
    }
    m_watcher = nullptr;
}

void OvelinLink::ownerGone()
{
    qCDebug(lcOvelinLink) << "the server left the bus";
    Release();
    emit ServerClosing();
}

QDBusMessage OvelinLink::call(const QString &method, const QVariantList &args, bool *ok, QString *error)
{
    *ok = false;
    if (m_owner.isEmpty()) {
        if (error)
            *error = QStringLiteral("Ovelin is not linked");
        return {};
    }
    QDBusMessage m = QDBusMessage::createMethodCall(m_owner, kPath, kInterface, method);
    m.setArguments(args);
    const QDBusMessage reply = m_connection.call(m, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        if (error)
            *error = reply.errorName() + QStringLiteral(": ") + reply.errorMessage();
        return reply;
    }
    *ok = true;
    return reply;
}

qint16 OvelinLink::ServerCmd(
    const QString &strFormName, qint16 intCmd, const QString &customStr, bool *ok, QString *error)
{
    const QDBusMessage r = call(
        QStringLiteral("ServerCmd"), { strFormName, QVariant::fromValue(intCmd), customStr }, ok, error);
    if (!*ok)
        return 0;
    if (r.signature() != QLatin1String("n")) {
        *ok = false;
        if (error)
            *error = QStringLiteral("ServerCmd answered the wrong type");
        return 0;
    }
    return r.arguments().value(0).value<qint16>();
}

bool OvelinLink::SendAlert(const QString &strAlertString, bool *ok, QString *error)
{
    const QDBusMessage r = call(QStringLiteral("SendAlert"), { strAlertString }, ok, error);
    if (!*ok)
        return false;
    if (r.signature() != QLatin1String("b")) {
        *ok = false;
        if (error)
            *error = QStringLiteral("SendAlert answered the wrong type");
        return false;
    }
    return r.arguments().value(0).toBool();
}

bool OvelinLink::fromServer(const QDBusMessage &m) const
{
    return !m_owner.isEmpty() && m.service() == m_owner;
}

void OvelinLink::takeAlertStatus(const QDBusMessage &m)
{
    if (!fromServer(m) || m.signature() != QLatin1String("inb"))
        return;
    const QVariantList a = m.arguments();
    emit AlertStatus(a.value(0).toInt(), a.value(1).value<qint16>(), a.value(2).toBool());
}

void OvelinLink::takeServerStatus(const QDBusMessage &m)
{
    if (!fromServer(m) || m.signature() != QLatin1String("bnn"))
        return;
    const QVariantList a = m.arguments();
    emit ServerStatus(a.value(0).toBool(), a.value(1).value<qint16>(), a.value(2).value<qint16>());
}

void OvelinLink::takeServerClosing(const QDBusMessage &m)
{
    if (!fromServer(m))
        return;
    Release();
    emit ServerClosing();
}
