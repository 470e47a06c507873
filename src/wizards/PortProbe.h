#pragma once
// The port wizard's probes: the serial ports that exist on this machine (with a guess whether a modem
// answers on each) and the two GPIB boards (with whether a port definition already uses each). Their
// entries are what the operator can choose a new port from.
//
// Serial ports are numbered 1 to 16 as the port drivers number them: port n is the device comports.ini
// maps to n, else /dev/ttyS<n-1>. A port is examined when comports.ini maps it or the system lists its
// device; others are absent and get no entry. Each examined port is opened at 9600,N,8,1, sent "AT" and
// a carriage return, given up to 200 ms of real time to answer, and closed again.
//
// USB serial adapters (ttyUSB*, ttyACM*) that comports.ini does not map yet are listed too, after the
// numbered ports, under their device name (ttyUSB0), and probed the same way. Their path is the
// /dev/serial/by-id link where the system gives one (shown as the entry's tool tip), so that the
// mapping made from it survives re-plugging. Such an entry has no port number yet: its tag is the
// path, and choosing it gives it one (PortWizard).
//
// A GPIB board that a loaded chamber is talking through is never sent an interface clear (it would
// abort that chamber's transfers): it is listed as installed and in use without being touched.
#include <QList>
#include <QString>

#include <functional>

#include "wizards/WizardFrame.h"

// The states of a serial entry.
inline constexpr const char *kComInUse = "IN USE*";
inline constexpr const char *kComModem = "Modem?";
inline constexpr const char *kComAvailAnswer = "Avail?";
inline constexpr const char *kComAvail = "Avail";

// The status code of a board after its interface clear: 20000 + iberr for the driver's known errors,
// 20022 for any other error, 20021 for success with iberr 0, and 0 for success with a stale iberr.
qint32 FGPIBStatusCode(int ibsta, int iberr);

// The state of one serial device after the probe: one of the texts above, or empty when the device
// could not be opened for another reason than being held (it does not exist).
QString FProbeSerialDevice(const QString &devicePath, int waitMs);

// The port numbers 1 to 16 that exist here: those comports.ini maps and those whose /dev/ttyS device
// the system lists.
QList<int> FComPortCandidates();

// A USB serial device: the path a mapping names (its by-id link where there is one) and the name the
// list shows (the device node's name).
struct UsbSerialDevice {
    QString path;
    QString name;
};
// The USB serial devices under deviceRoot (normally /dev): one per device node, by its serial/by-id link
// where one leads to it, else by its ttyUSB* or ttyACM* node; sorted by name.
QList<UsbSerialDevice> FUsbSerialDevices(const QString &deviceRoot);
// The device folder the scan reads: $MERVANE32_DEVICE_ROOT when set (tests point it at a folder of
// links to ptys), else /dev.
QString FDefaultDeviceRoot();

class PortProbe
{
public:
    virtual ~PortProbe();
    // Fills lvwComPorts; always 0.
    virtual qint32 FScanComPorts(WizList &list);
    // Fills lvwGPIBCards; 0, or 1031 when the probe breaks off.
    virtual qint32 FProbeGPIBCards(WizList &list);

    // The real-time wait for a serial answer.
    int waitMs = 200;
    // Where the USB serial devices are looked for.
    QString deviceRoot = FDefaultDeviceRoot();
    // Yields to the window between ports and boards (the window keeps painting).
    std::function<void()> yield;
};

// The column layouts of the two lists.
QVector<WizColumn> FComPortColumns();
QVector<WizColumn> FGpibCardColumns();
