#pragma once
// The main window's client of the alert server Ovelin: the "Start Ovelin" menu entry that links and
// unlinks, the hand-over of the chamber windows' ready alerts with their shape check, the server's
// reports of each alert's e-mail and fax, and the server closing. The link counts as on only while
// GB_blnAlertServerOn is set and the menu entry carries its check mark.
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include "coreui/MainWindowPeers.h"

class OvelinLink;
class QAction;
class QDBusConnection;

class OvelinClient : public QObject, public AlertServerClient
{
    Q_OBJECT
public:
    enum class SendResult { Sent, NotSent, Corrupt };

    // The client's server is reached on connection (the session bus in the program).
    explicit OvelinClient(const QDBusConnection &connection, QObject *parent = nullptr);
    ~OvelinClient() override;

    // The program's client while one lives (the chamber windows hand their alerts to it).
    static OvelinClient *Current();

    // The menu entry's click: starts the link when it is off, stops it when it is on.
    void StartClick(QAction *item) override;
    // A command to the linked server; 3 (unlink at once) also lets the server go. False when refused
    // or when the call failed.
    bool ServerCmd(const QString &clientName, qint16 code) override;

    // Hands one alert to the server: Sent when the server took it, Corrupt when the text failed the
    // shape check (error-log line written), NotSent otherwise.
    SendResult FSendAlertResult(const QString &strAlert);
    bool FSendAlert(const QString &strAlert) { return FSendAlertResult(strAlert) == SendResult::Sent; }
    // The shape check of an alert text: seven "|" sections of 1, 8, 2, 4, 4, 1 and 1 ";" fields.
    // A wrong shape writes "Alert Message Corruption, " and the text to the error log.
    static bool FCheckAlertMsg(const QString &strAlert);
    // The shape alone, without logging.
    static bool FAlertShapeOk(const QString &strAlert);

    bool LinkOn() const;
    OvelinLink *Link() const { return m_link; }

private:
    void m_objAlertServer_AlertStatus(qint32 lngAlertID, qint16 intRezevEzu, bool blnStatus);
    void m_objAlertServer_ServerClosing();
    void SetMenu(bool checked, const QString *caption);
    void ReleaseServer();
    void ErrorPath(int number, const QString &description);

    static OvelinClient *s_current;
    OvelinLink *m_link = nullptr;
    QPointer<QAction> m_item;
    // Ids of the alerts this client handed over; only their reports mark the error log.
    QSet<qint32> m_handedOver;
};
