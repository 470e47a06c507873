#include "PrivateBus.h"

PrivateBus::PrivateBus()
{
    if (!m_dir.isValid())
        return;
    const QString address = QStringLiteral("unix:dir=") + m_dir.path();
    if (!m_daemon.start(QStringLiteral("dbus-daemon"),
            { QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                QStringLiteral("--print-address=1"), QStringLiteral("--address=") + address }))
        return;
    if (!m_daemon.waitForOutput("unix:", 10000))
        return;
    m_address = QString::fromUtf8(m_daemon.output()).split(u'\n').value(0).trimmed();
}

PrivateBus::~PrivateBus()
{
    for (const QString &name : std::as_const(m_connections))
        QDBusConnection::disconnectFromBus(name);
    m_daemon.stop();
}

QDBusConnection PrivateBus::connect(const QString &connectionName)
{
    m_connections.append(connectionName);
    return QDBusConnection::connectToBus(m_address, connectionName);
}

QProcessEnvironment PrivateBus::environment(QProcessEnvironment env) const
{
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    return env;
}
