#pragma once
// What a port driver, the driver selection and the shared-port client table use of a chamber's
// controller link, and nothing more: the chamber's port settings, the link flags the driver keeps in
// step with its device, the next command, and the hand-over of replies and statuses to the chamber
// window. The controller link (clsChamberCntrl) implements it; tests implement it directly.
//
// A driver keeps its client through a PortClientRef: the link belongs to its chamber window and may
// go away while the driver still runs, and the reference then reads as empty.
#include <QObject>
#include <QPointer>
#include <QString>

class PortClient
{
public:
    virtual ~PortClient() = default;

    // The object whose destruction ends the client (the link itself).
    virtual QObject *ClientObject() = 0;

    // ----- the chamber and its port, as the chamber record gives them -----
    virtual qint32 ChamberID() const = 0;
    // The controller interface id (InterfaceId of core/ControllerModels.h).
    virtual qint32 InterfaceID() const = 0;
    // The communication method id (CommMethod of core/ControllerModels.h).
    virtual qint32 CommPortType() const = 0;
    virtual QString CommMethodName() const = 0;
    virtual qint32 CommPortID() const = 0;
    virtual qint16 StationID() const = 0;
    // The port's set-up string, ";"-separated; its fields depend on the method.
    virtual QString PortSetup() const = 0;
    // Milliseconds; 0 or less: the driver's default.
    virtual qint32 PollInterval() const = 0;
    virtual qint32 PTimeOut() const = 0;

    // ----- link flags -----
    // Open: the driver's device is open; a driver that finds it false closes and unloads.
    virtual bool PortOpen() const = 0;
    virtual void setPortOpen(bool v) = 0;
    // A driver is attached and loaded; replies are taken only while it is true.
    virtual bool ComPortLoaded() const = 0;
    virtual void setComPortLoaded(bool v) = 0;
    // Ready for the next command.
    virtual bool DataAck() const = 0;
    virtual void setDataAck(bool v) = 0;
    // The controller is communicating.
    virtual bool ConStatus() const = 0;
    // The command just handed out needs a long pause after it; the driver that pauses clears it.
    virtual bool ProfileDownloadHold() const = 0;
    virtual void setProfileDownloadHold(bool v) = 0;
    // A shared port stays with this chamber: a queue or a download is being served.
    virtual bool SVRHold() const = 0;

    // ----- the exchange -----
    // The next PortCommandString ("station:command:count:tag", or the Modbus form); empty when there
    // is nothing valid to send. Called exactly once per command, only while DataAck is true.
    virtual QString NextCMD() = 0;
    // The command handed out last.
    virtual QString TS_CurrCmd() const = 0;
    // One PortReplyString to the chamber window.
    virtual void DataRcv(const QString &strDataInfo) = 0;
    // One PortStatusString to the chamber window.
    virtual void CommPortStatus(const QString &strCommPortStatus) = 0;
};

// A driver's reference to its client: empty once the client's object is gone.
class PortClientRef
{
public:
    PortClientRef() = default;
    PortClientRef(PortClient *client)
        : m_client(client)
        , m_object(client ? client->ClientObject() : nullptr)
    {
    }
    PortClient *get() const { return m_object ? m_client : nullptr; }
    PortClient *operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    PortClient *m_client = nullptr;
    QPointer<QObject> m_object;
};
