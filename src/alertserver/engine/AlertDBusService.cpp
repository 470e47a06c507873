#include "alertserver/engine/AlertDBusService.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QLoggingCategory>

#include "alertserver/engine/AlertEngine.h"

Q_LOGGING_CATEGORY(lcOvelinBus, "ovelin.dbus")

AlertDBusService::AlertDBusService(AlertEngine &engine, const QDBusConnection &connection, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_connection(connection)
{
    m_watcher = new QDBusServiceWatcher(this);
    m_watcher->setConnection(m_connection);
    m_watcher->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this,
        [this](const QString &name) { m_engine.ClientVanished(name); });
    connect(&m_engine, &AlertEngine::AlertStatus, this, [this](qint32 id, qint16 kind, bool status) {
        send(QStringLiteral("AlertStatus"),
            { QVariant::fromValue(id), QVariant::fromValue(kind), QVariant::fromValue(status) });
    });
    connect(&m_engine, &AlertEngine::ServerStatus, this, [this](bool busy, qint16 email, qint16 fax) {
        send(QStringLiteral("ServerStatus"),
            { QVariant::fromValue(busy), QVariant::fromValue(email), QVariant::fromValue(fax) });
    });
    connect(
        &m_engine, &AlertEngine::ServerClosing, this, [this] { send(QStringLiteral("ServerClosing"), {}); });
}

AlertDBusService::~AlertDBusService()
{
    Unregister();
}

bool AlertDBusService::Register(QString *error)
{
    if (!m_connection.isConnected()) {
        m_result = kNoBus;
        if (error)
            *error = m_connection.lastError().message();
        return false;
    }
    if (!m_connection.registerObject(OvelinBus::kPath, this, QDBusConnection::ExportAllSlots)) {
        m_result = kNoBus;
        if (error)
            *error = QStringLiteral("the object path %1 is taken on this connection").arg(OvelinBus::kPath);
        return false;
    }
    m_registered = true;
    // No queueing and no replacement: a second server fails here and ends.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply
        = m_connection.interface()->registerService(OvelinBus::kService,
            QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        m_result = reply.isValid() ? kNameTaken : kNoBus;
        if (error)
            *error = reply.isValid()
                ? QStringLiteral("%1 is owned by another server").arg(OvelinBus::kService)
                : reply.error().message();
        Unregister();
        return false;
    }
    m_result = kRegistered;
    return true;
}

void AlertDBusService::Unregister()
{
    if (!m_registered)
        return;
    m_registered = false;
    m_connection.unregisterObject(OvelinBus::kPath);
    if (m_result == kRegistered)
        m_connection.unregisterService(OvelinBus::kService);
}

QString AlertDBusService::caller() const
{
    // A call made inside the process (no bus message) has no caller to bind.
    return calledFromDBus() ? message().service() : QString();
}

bool AlertDBusService::SendAlert(const QString &strAlertString)
{
    return m_engine.SendAlert(caller(), strAlertString);
}

qint16 AlertDBusService::ServerCmd(const QString &strFormName, qint16 intCmd, const QString &CustomStr)
{
    const QString from = caller();
    const qint16 result = m_engine.ServerCmd(from, strFormName, intCmd, CustomStr);
    if (intCmd == 1 && result != 0)
        watchBound();
    qCDebug(lcOvelinBus) << "ServerCmd" << intCmd << strFormName << "from" << from << "->" << result;
    return result;
}

// A linked client that dies cannot unlink; watching its connection lets the server end anyway.
void AlertDBusService::watchBound()
{
    m_watcher->setWatchedServices({ m_engine.BoundCaller() });
}

void AlertDBusService::send(const QString &signal, const QVariantList &args)
{
    const QString to = m_engine.BoundCaller();
    if (to.isEmpty() || !m_connection.isConnected())
        return;
    QDBusMessage msg
        = QDBusMessage::createTargetedSignal(to, OvelinBus::kPath, OvelinBus::kInterface, signal);
    msg.setArguments(args);
    if (!m_connection.send(msg))
        qCWarning(lcOvelinBus) << "cannot send" << signal << "to" << to << m_connection.lastError().message();
}
