#pragma once
// The seam between Ovelin's engine and its two senders.
//
// The engine owns the send queues, the history lists, the two send status codes and the send status
// machine (SendStatUpdate: time-outs, retries, histories, the AlertStatus reply to the client, the
// notice colour). A sender only carries one item at a time to its peer and reports how that ended.
//
// Who does what for one queued item:
//
// E-mail                                    | engine                 | EmailSender
// ------------------------------------------+------------------------+-------------------------------
// 5 s tick: recipients, queue row 1, enable |  checks, with          |
//   box, status 0, nothing in progress      |  InProgress()          |
// subject, body, RecipientString, From and  |  builds EmailRequest,  |
//   server read at the start                |  calls SendEmail()     | banner, dialogue, banners
// status 1, history row "Sending"           |  yes                   |
// outcome                                   |  status 3/4 from       | emits finished(sent) once
//                                           |  finished(), then      |
//                                           |  SendStatUpdate        |
// recipients not reached by a sent e-mail   |  a "Failed" history    | UnsentRecipients()
//                                           |  row each              |
// 60 ticks in status 1                      |  status 4, Abort()     | closes the line, state 0,
//                                           |                        | emits nothing
// retries, histories, AlertStatus           |  yes                   |
//
// Fax                                       | engine                 | FaxSender
// ------------------------------------------+------------------------+-------------------------------
// 5 s tick: device idle (DeviceState 1),    |  checks                |
//   recipients, queue row 1, enable box,    |                        |
//   status 0                                |                        |
// contact and lines of row 1, dial string   |  builds FaxRequest,    | FaxText.txt, FaxImage.fmf,
//   "1" + stored number                     |  calls SendFax()       | dial, send (or "Device
//                                           |                        | currently in use" when busy)
// history row "Finding Device"              |  yes                   |
// each page under way                       |  status 1, history     | emits pages(), logs the page
//                                           |  "Sending"             |
// completion                                |  status 3 (code 0),    | emits completed(code), logs
//                                           |  4 (code > 0)          | the completion block
// state check from the 10th tick, 400-tick  |  with DeviceState(),   | Cancel() stops the fax
//   time-out, failed fax                    |  Cancel()              |
// re-queue, histories, AlertStatus          |  yes                   |
// shut-down                                 |  Cancel(), waits for   | CloseLine() closes the modem
//                                           |  DeviceState() 1 at    | line
//                                           |  most 30 s, CloseLine()|
//
// Rules for implementers:
// - Every signal is emitted from the event loop (a socket or serial-port event, a timer), never from
//   inside a call of the engine into the sender: the engine connects them directly and runs the status
//   machine on the spot.
// - finished() comes exactly once for every SendEmail() that returned true and was not aborted.
// - completed() never carries a negative code (a fault in the fax layer is a code above 0, so the
//   engine counts the attempt).
// - A sender reaches the server around it through SenderHost (SenderHost.h; the engine's adapter is
//   AlertEngine::senderHost()): the log (target 0 the e-mail list, 1 the fax list, 2 neither; every
//   line also reaches the status list and REzevEzuLog.txt), files in the program folder (created anew
//   for each fax), the Comm Setup texts at the moment a send starts, the test-send flags and progress
//   boxes, and the fax device fields.
// - The test e-mail and test fax of the Comm Setup page are the senders' own actions
//   (SendTestEmail, SendTestFax): they set the test flag and progress box through the host and start
//   the send; the outcome of a test goes through the same signal, and the engine's status machine
//   ends it (progress text, the test banner, the RecipientString rebuilt).
// - E-mail attempts are counted by the engine whatever the history list holds, so a failing mail
//   ends after its third attempt; a mail the server accepted must be reported sent (true) even when
//   the close of the dialogue goes wrong, so it is never sent twice.
//
// Until the senders are registered (RegisterSenderMakers, called through RegisterSenderParts from
// Ovelin's main.cpp before the engine is made), the engine runs with stand-ins that fail every send at
// once with a log line. Tests hand the engine their own senders with AlertEngine::setSenders before
// Form_Load.
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class AlertEngine;

// The send status of the e-mail side (GI_intEmailStatus) and of the fax side (GI_intFaxStatus).
// 2 is never set; the status machine treats it as idle.
enum SendStatusCode : qint16 {
    kSendIdle = 0,
    kSendSending = 1,
    kSendSent = 3,
    kSendFailed = 4,
};

// The fax device's state as the status machine and the fax tick read it.
enum FaxDeviceState : int {
    kFaxDeviceIdle = 1, // free: a fax may be started
    kFaxDeviceSending = 2, // a fax is under way
    kFaxDeviceReady = 3, // prepared, not dialling yet; SendFax accepts it like idle
};

// One e-mail to send. recipients is a list separated by ";" (the RecipientString "a@x; b@y; " of the
// e-mail recipients, or the typed list of the test e-mail); from and server are the Comm Setup texts
// at the moment the send starts, port the stored SMTP port (25 unless set).
struct EmailRequest {
    QString recipients;
    QString subject;
    QString body;
    QString from;
    QString server;
    quint16 port = 25;
};

class EmailSender : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~EmailSender() override = default;

    // Logs the start banner and, when no e-mail is in progress, starts this one and returns true. With
    // one in progress nothing is started and the result is false.
    virtual bool SendEmail(const EmailRequest &request) = 0;

    // True from SendEmail() until the dialogue has ended (the Part's SMTP state is not 0).
    virtual bool InProgress() const = 0;

    // The engine's time-out: closes the connection and returns to idle without emitting finished().
    virtual void Abort() = 0;

    // The Comm Setup page's Send Test Email button (to, subject and message as typed).
    virtual void SendTestEmail(const QString &to, const QString &subject, const QString &message) = 0;

    // When finished(true) comes: the recipients of that e-mail who did not get it (the server refused
    // them, or their address could not be sent), each as its piece of the recipient list, trimmed.
    virtual QStringList UnsentRecipients() const { return {}; }

signals:
    // The e-mail started by SendEmail() has ended: sent (the server accepted the message) or failed
    // (a refused reply, a socket error, a bad address).
    void finished(bool sent);
};

// One fax to send: the cover lines name the recipient, lines are the message lines in order (the
// queued message split at CR LF), dial is what the modem dials ("1" and the stored 10-digit number for
// a queued fax, the trimmed typed number for the test fax).
struct FaxRequest {
    QString firstName;
    QString lastName;
    QString faxNumber;
    QString dial;
    QStringList lines;
};

class FaxSender : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~FaxSender() override = default;

    // The device state (FaxDeviceState); anything but 1 keeps the fax tick from starting a fax.
    virtual int DeviceState() const = 0;

    // Writes FaxText.txt, makes FaxImage.fmf from it, sets the number and sends when the device is
    // idle or ready; otherwise logs "!!!!! Device currently in use !!!!!" and sends nothing.
    virtual void SendFax(const FaxRequest &request) = 0;

    // Cancels the fax under way (the Cancel Fax button, a failed fax, shut-down); the device returns
    // to idle when the modem has hung up.
    virtual void Cancel() = 0;

    // The stored modem set-up handed over when the window loads and when the modem panel is accepted:
    // the init string, and the class 1, 2 or 3 (0: Auto Select, the class stays as it is).
    virtual void SetModemSettings(const QString &initString, int modemClass) = 0;
    // The class the fax control is set to now (1, 2 or 3; 0 when the sender has no fax control), for
    // the modem panel's "Current class".
    virtual int ModemClass() const { return 0; }

    // Shut-down: closes the modem line. The engine calls it once, after the device is idle or the
    // bounded wait for it has run out.
    virtual void CloseLine() = 0;

    // The Comm Setup page's Find Dev button and Send Test Fax button.
    // The search runs beside the event loop: FindDevice() starts it and returns; its result is taken
    // and shown when it ends. Searching() is true meanwhile, and the device then counts as busy.
    virtual void FindDevice() = 0;
    virtual bool Searching() const { return false; }
    virtual void SendTestFax(const QString &name, const QString &number, const QString &message) = 0;

signals:
    // A page of the fax under way is being sent.
    void pages();
    // The fax has ended: code 0 sent, a code above 0 failed.
    void completed(int errorCode);
};

// Makers of the real senders, given the engine they serve (for the log, the set-up, the program folder
// and the test-send flags). Registered once by the program's main before the engine loads.
using EmailSenderMaker = std::function<std::unique_ptr<EmailSender>(AlertEngine &engine)>;
using FaxSenderMaker = std::function<std::unique_ptr<FaxSender>(AlertEngine &engine)>;
void RegisterSenderMakers(EmailSenderMaker email, FaxSenderMaker fax);

// The makers in force: the registered ones, or the stand-ins.
std::unique_ptr<EmailSender> MakeEmailSender(AlertEngine &engine);
std::unique_ptr<FaxSender> MakeFaxSender(AlertEngine &engine);
