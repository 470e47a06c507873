#pragma once
// The D-Bus side of the main window's link to the alert server Ovelin: starts the server when its bus
// name has no owner, calls its methods on the connection that owns the name at the link, and passes
// on its three signals, but only those sent by that connection. The owner going away (the server
// killed or ended) counts as the server closing.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>

#include <functional>

class QDBusServiceWatcher;

class OvelinLink : public QObject
{
    Q_OBJECT
public:
    // Starts the server program; false with the reason when it could not be started. The default
    // starts "ovelin -Embedding" from the folder of the running program, in the program folder.
    using Launcher = std::function<bool(QString *error)>;

    explicit OvelinLink(const QDBusConnection &connection, QObject *parent = nullptr);
    ~OvelinLink() override;

    void setLauncher(Launcher launcher) { m_launcher = std::move(launcher); }
    // How long Create waits for the started server to claim its name, and a call for its answer.
    void setStartWaitMs(int ms) { m_startWaitMs = ms; }

    // Finds the server (starting it when the name has no owner, waiting for it, bounded) and records
    // the connection that owns the name. False with the reason when there is no server to talk to.
    bool Create(QString *error);
    bool IsCreated() const { return !m_owner.isEmpty(); }
    // The unique bus name of the server this link talks to ("" before Create).
    QString Owner() const { return m_owner; }
    // Forgets the server: its signals are no longer passed on.
    void Release();

    // The server's methods. ok is false, with the reason, when the call itself failed (no answer, an
    // error reply or a reply of the wrong type).
    qint16 ServerCmd(
        const QString &strFormName, qint16 intCmd, const QString &customStr, bool *ok, QString *error);
    bool SendAlert(const QString &strAlertString, bool *ok, QString *error);

signals:
    void AlertStatus(qint32 lngAlertID, qint16 intRezevEzu, bool blnStatus);
    void ServerStatus(bool blnBusy, qint16 intEmailStatus, qint16 intFaxStatus);
    void ServerClosing();

private slots:
    // QtDBus hands bus signals only to named slots taking the message.
    void takeAlertStatus(const QDBusMessage &m);
    void takeServerStatus(const QDBusMessage &m);
    void takeServerClosing(const QDBusMessage &m);

private:
    bool fromServer(const QDBusMessage &m) const;
    QDBusMessage call(const QString &method, const QVariantList &args, bool *ok, QString *error);
    void ownerGone();
    static bool DefaultLaunch(QString *error);

    QDBusConnection m_connection;
    Launcher m_launcher;
    int m_startWaitMs = 20000;
    QString m_owner;
    QDBusServiceWatcher *m_watcher = nullptr;
};
