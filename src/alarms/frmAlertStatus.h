#pragma once
// The alert server's status window: a small child window of the main window that shows, while the
// link to Ovelin is on, whether the server is alive (a heartbeat lamp that changes colour on every
// status event, checked every 5 s) and what its e-mail and fax senders are doing. It takes no input.
// One window at a time: the link start loads it through FStartMonitor, every stop unloads it.
#include <QPointer>
#include <QWidget>

class OvelinLink;
class QLabel;
class QTimer;

class frmAlertStatus : public QWidget
{
    Q_OBJECT
public:
    // Loads the window when it is not loaded and binds the server's status events. False when a
    // server is already bound and its heartbeat holds (nothing changes then) or when server is null
    // (the verdict reads "Not Started").
    static bool FStartMonitor(OvelinLink *server);
    // Unloads the window (when loaded); the next start gets a fresh one.
    static void PCloseMonitor();
    // The loaded window, or nullptr.
    static frmAlertStatus *Current();

    // What the window shows: the verdict, the busy text, the e-mail and fax states (0..3).
    QString StatusText(int index) const;
    bool LampGreen() const { return m_lampGreen; }
    // The heartbeat check, as the 5 s timer runs it.
    void tmrKABeatCheck_Timer();
    // A status event of the server.
    void m_AlertServer_ServerStatus(bool blnBusy, qint16 intEmailStatus, qint16 intFaxStatus);

    // Texts of the sender states: 0 "IDLE", 1 "SENDING", 3 "SUCCESS", 4 "FAIL", others empty.
    static QString FStatusName(qint16 status);
    // The design size (2970 x 2220 twips), or more when the fonts need it.
    QSize sizeHint() const override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    frmAlertStatus();
    ~frmAlertStatus() override;
    bool Bind(OvelinLink *server);
    void SetLamp(bool green);
    void Form_Unload();

    static QPointer<frmAlertStatus> s_instance;

    QPointer<OvelinLink> m_AlertServer;
    bool m_blnStarted = false;
    bool m_blnBeat = false;
    bool m_lampGreen = false;
    QLabel *lblTitle = nullptr;
    QLabel *lblAlertSts[4] = {};
    QLabel *shpBeat = nullptr;
    QTimer *tmrKABeatCheckTimer = nullptr;
};
