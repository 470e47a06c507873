#pragma once
// The contract every port driver keeps with the chamber window and the driver selection.
//
// A driver owns one communication device for one connected chamber (the shared kinds for up to five).
// The selection (FLoadComPort) creates it, attaches the chamber's link with PAddCntrl and loads it;
// loading opens the device and reports through the chamber window's PortStatus. From then on the
// driver takes one command per poll tick from the link while the link's DataAck is true, and answers
// each command with exactly one reply text through the window's DataRcv:
//   "OK:<tag>:<values>"        the controller answered
//   "OK:WRITE:OK"              a PC-LINK write was acknowledged
//   "Write:0"                  a Modbus write completed
//   "Error:<code>:<detail>"    refused, rejected, timed out or a device error
//   "Error: <code> :<text>"    a socket error event on TCP/IP
//   ""                         a PC-LINK reply with an unknown end code
// Status texts to PortStatus are "<code>:<action>" with action 0 information, 1 port closed, 3 port
// error; the window disconnects on 1 and 3. The driver closes, reports "90007:0" and unloads itself at
// the first poll tick after the link's PortOpen went false.
//
// The shared kinds (shared RS-232, TCP/IP and GPIB) serve up to five chambers as clients of one
// device: PAddCntrl adds a client and sets the link's ComPortLoaded and PortOpen to the verdict; the
// chamber window's disconnect calls PRemCntrl before closing its link, and the client is told
// "90007:0"; the driver closes at the first poll tick that finds no client left. A GPIB set-up failure
// is reported as "90006:1:<code>" (code 20000 + the GPIB error number).
#include <QList>
#include <QObject>
#include <QString>

class PortClient;

// The driver classes; the selection treats two drivers as the same class when their kinds are equal.
enum class PortDriverKind : int {
    TCPIP,
    PCLINK,
    RS232Mod,
    RS485Mod,
    GPIB,
    ModTCP,
    RS232_SVR,
    TCPIP_SVR,
    GPIB_SVR
};

// The error form of a reply: "Error:<code>:<detail>".
QString PortErrorReply(qint32 code, const QString &detail);
// A status text: "<code>:<action>".
QString PortStatusText(qint32 code, int action);
// The status text of a socket state (WinsockControl::State): "<50000 + state>:<action>", action 1 for
// closed, peer closing and error, 0 for the others.
QString FSocketStatus(int state);

class PortForm : public QObject
{
    Q_OBJECT
public:
    using Kind = PortDriverKind;

    explicit PortForm(QObject *parent = nullptr);
    ~PortForm() override;

    virtual Kind DriverKind() const = 0;
    // The port id taken from the link when the driver loaded; 0 before.
    virtual qint32 ComPortID() const = 0;
    // The controller's station address taken when the driver loaded.
    virtual qint16 StationID() const = 0;
    // True: first driver on its port, which must set the device up. Only the GPIB and shared kinds
    // use it; the others accept and ignore it.
    virtual void setFirstOpen(bool) { }
    // Attaches a chamber's link before loading; false refuses the chamber.
    virtual bool PAddCntrl(PortClient *cntrl) = 0;
    // Detaches a chamber's link (shared kinds, which always answer false); the direct drivers answer
    // false and do nothing.
    virtual bool PRemCntrl(PortClient *) { return false; }

    // Loads the driver: runs its load handler, which opens the device. Loading a loaded driver does
    // nothing. Answers false when the handler ended on a failure it does not report itself (a port
    // number or settings text the device refuses); the driver is then not loaded and the selection
    // abandons the attempt.
    bool Load();
    bool IsLoaded() const { return m_loaded; }
    // Drivers loaded and not yet unloaded, oldest first.
    static QList<PortForm *> LoadedDrivers();

signals:
    // The driver has closed and left the loaded list; it deletes itself afterwards.
    void Unloaded();

protected:
    // The driver's load handler. May unload the driver itself (a driver without a link does).
    virtual bool OnLoad() = 0;
    // Leaves the loaded list, tells the owner and deletes the object once control returns to the
    // event loop.
    void Unload();

private:
    bool m_loaded = false;
    bool m_unloaded = false;
};
