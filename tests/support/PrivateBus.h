#pragma once
// A D-Bus session bus of the test's own: a dbus-daemon child process listening in a temporary folder.
// Tests that own bus names (the alert server's) run on one each, so parallel tests never meet on the
// shared session bus. The daemon is ended with the object.
#include <QDBusConnection>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include "TestSupport.h"

class PrivateBus
{
public:
    PrivateBus();
    ~PrivateBus();
    bool isUp() const { return !m_address.isEmpty(); }
    QString address() const { return m_address; }
    // A new connection to the bus under a name of the test's choice (one name, one connection).
    QDBusConnection connect(const QString &connectionName);
    // The environment for a child process that should use this bus as its session bus.
    QProcessEnvironment environment(QProcessEnvironment env = QProcessEnvironment::systemEnvironment()) const;

private:
    QTemporaryDir m_dir;
    ChildProcess m_daemon;
    QString m_address;
    QStringList m_connections;
};
