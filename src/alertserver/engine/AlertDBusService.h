#pragma once
// Ovelin's class on the D-Bus session bus: the door through which one client (Mervane32) links to
// the server, hands over alerts and hears what became of them.
//
// Contract (the client is built against these names and types):
//
//   bus name    org.mervane32.Ovelin           (owned by the running server; one server per bus)
//   object      /clsAlertCls
//   interface   org.mervane32.Ovelin.clsAlertCls
//
//   method SendAlert(s strAlertString) -> b
//       false for an empty string; otherwise true. The alert is queued only when the caller is the
//       connection linked by ServerCmd 1; any other connection gets true and nothing is queued.
//       An accepted alert is in the intake queue when the reply is sent.
//   method ServerCmd(s strFormName, n intCmd, s CustomStr) -> n
//       -1 accepted, 0 refused. 1 link (binds the calling connection; refused while a client is
//       linked, also the same one), 2 unlink when idle (refused while an e-mail or fax is being sent),
//       3 unlink at once, 4 equipment word for the "Chamber Name"/"Chamber Error" columns, 5 category
//       labels (8 items, ","), 6 no category cell from now on, 7 custom fields (21 items, ",").
//       strFormName of 2 and 3 must equal the name given to 1 (exact). Commands 2 to 7 count only from
//       the linked connection; from any other they answer 0. CustomStr is "" when not needed.
//   signal AlertStatus(i lngAlertID, n intRezevEzu, b blnStatus)
//       the e-mail (1) or fax (2) send of the alert with this id has ended: sent (true) or failed.
//   signal ServerStatus(b blnBusy, n intEmailStatus, n intFaxStatus)
//       heartbeat about once a second while linked; the send status codes 0 idle, 1 sending,
//       3 sent, 4 failed.
//   signal ServerClosing()
//       at most once: the server is ending at the operating system's request while linked.
//
//   The signals are sent to the linked connection only (unicast). The server ends within about 750 ms
//   after an unlink, and also when the linked connection leaves the bus without unlinking.
//
// Starting: the client starts "ovelin -Embedding" from the program folder when the bus name has no
// owner and waits, bounded, for the name to appear. Started without -Embedding the server refuses
// ("... Improper Ovelin Startup mode ...").
#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>

class AlertEngine;
class QDBusServiceWatcher;

namespace OvelinBus
{
inline const QString kService = QStringLiteral("org.mervane32.Ovelin");
inline const QString kPath = QStringLiteral("/clsAlertCls");
inline const QString kInterface = QStringLiteral("org.mervane32.Ovelin.clsAlertCls");
// The switch a client starts the server with.
inline const QString kStartSwitch = QStringLiteral("-Embedding");
} // namespace OvelinBus

class AlertDBusService : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mervane32.Ovelin.clsAlertCls")
    Q_CLASSINFO("D-Bus Introspection",
        "  <interface name=\"org.mervane32.Ovelin.clsAlertCls\">\n"
        "    <method name=\"SendAlert\">\n"
        "      <arg name=\"strAlertString\" type=\"s\" direction=\"in\"/>\n"
        "      <arg type=\"b\" direction=\"out\"/>\n"
        "    </method>\n"
        "    <method name=\"ServerCmd\">\n"
        "      <arg name=\"strFormName\" type=\"s\" direction=\"in\"/>\n"
        "      <arg name=\"intCmd\" type=\"n\" direction=\"in\"/>\n"
        "      <arg name=\"CustomStr\" type=\"s\" direction=\"in\"/>\n"
        "      <arg type=\"n\" direction=\"out\"/>\n"
        "    </method>\n"
        "    <signal name=\"AlertStatus\">\n"
        "      <arg name=\"lngAlertID\" type=\"i\"/>\n"
        "      <arg name=\"intRezevEzu\" type=\"n\"/>\n"
        "      <arg name=\"blnStatus\" type=\"b\"/>\n"
        "    </signal>\n"
        "    <signal name=\"ServerStatus\">\n"
        "      <arg name=\"blnBusy\" type=\"b\"/>\n"
        "      <arg name=\"intEmailStatus\" type=\"n\"/>\n"
        "      <arg name=\"intFaxStatus\" type=\"n\"/>\n"
        "    </signal>\n"
        "    <signal name=\"ServerClosing\"/>\n"
        "  </interface>\n")
public:
    AlertDBusService(AlertEngine &engine, const QDBusConnection &connection, QObject *parent = nullptr);
    ~AlertDBusService() override;

    // Registers the object and claims the bus name. False, with the reason, when the bus cannot be
    // reached or another server owns the name.
    bool Register(QString *error);
    enum RegisterResult { kRegistered, kNameTaken, kNoBus };
    RegisterResult lastResult() const { return m_result; }
    void Unregister();

public slots:
    bool SendAlert(const QString &strAlertString);
    qint16 ServerCmd(const QString &strFormName, qint16 intCmd, const QString &CustomStr);

private:
    QString caller() const;
    void send(const QString &signal, const QVariantList &args);
    void watchBound();

    AlertEngine &m_engine;
    QDBusConnection m_connection;
    QDBusServiceWatcher *m_watcher = nullptr;
    bool m_registered = false;
    RegisterResult m_result = kNoBus;
};
