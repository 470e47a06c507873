#pragma once
// The controller link of one chamber window: the chamber's run-time properties, the link flags the
// port drivers read and write, and the command scheduler that hands the next command to the driver.
#include <QObject>
#include <QString>

class ChamberHost;

class clsChamberCntrl : public QObject
{
    Q_OBJECT
public:
    explicit clsChamberCntrl(QObject *parent = nullptr);
    ~clsChamberCntrl() override;

    // --- what the port drivers read of the chamber (filled from the chamber record) ---
    QString PortSetup() const { return m_portSetup; }
    void setPortSetup(const QString &s) { m_portSetup = s; }
    qint32 CommPortID() const { return m_commPortId; }
    void setCommPortID(qint32 v) { m_commPortId = v; }
    qint16 StationID() const { return m_stationId; }
    void setStationID(qint16 v) { m_stationId = v; }
    qint32 InterfaceID() const { return m_interfaceId; }
    void setInterfaceID(qint32 v) { m_interfaceId = v; }
    qint32 CommMethodID() const { return m_commMethodId; }
    void setCommMethodID(qint32 v) { m_commMethodId = v; }
    qint32 CommPortType() const { return m_commPortType; }
    void setCommPortType(qint32 v) { m_commPortType = v; }
    QString CommMethodName() const { return m_commMethodName; }
    void setCommMethodName(const QString &s) { m_commMethodName = s; }
    qint32 ChamberID() const { return m_chamberId; }
    void setChamberID(qint32 v) { m_chamberId = v; }
    // Milliseconds; 0 or less means unset and the drivers use their defaults.
    qint32 PollInterval() const { return m_pollInterval; }
    void setPollInterval(qint32 v) { m_pollInterval = v; }
    qint32 PTimeOut() const { return m_timeout; }
    void setPTimeOut(qint32 v) { m_timeout = v; }

    // The chamber window that owns the link, once it has been handed over; else nullptr.
    ChamberHost *HostRef() const { return m_host; }
    void setHost(ChamberHost *host) { m_host = host; }

    // --- link flags ---
    bool PortOpen() const { return m_portOpen; }
    void setPortOpen(bool v) { m_portOpen = v; }
    bool ComPortLoaded() const { return m_comPortLoaded; }
    void setComPortLoaded(bool v) { m_comPortLoaded = v; }
    bool DataAck() const { return m_dataAck; }
    void setDataAck(bool v) { m_dataAck = v; }
    bool ConStatus() const { return m_conStatus; }
    bool ProfileDownloadHold() const { return m_profileDownloadHold; }
    void setProfileDownloadHold(bool v) { m_profileDownloadHold = v; }

    // The next PortCommandString to send; empty when nothing valid is to be sent. A driver calls it
    // exactly once per command, only after DataAck was true.
    virtual QString NextCMD();
    QString TS_CurrCmd() const { return m_currCmd; }

    // Marks the port closed; the driver notices at its next poll tick, closes and unloads.
    void PortClose() { m_portOpen = false; }

protected:
    void setConStatus(bool v) { m_conStatus = v; }
    void setCurrCmd(const QString &cmd) { m_lastCmd = m_currCmd; m_currCmd = cmd; }

private:
    QString m_portSetup;
    qint32 m_commPortId = 0;
    qint16 m_stationId = 0;
    qint32 m_interfaceId = 0;
    qint32 m_commMethodId = 0;
    qint32 m_commPortType = 0;
    QString m_commMethodName;
    qint32 m_chamberId = 0;
    qint32 m_pollInterval = 0;
    qint32 m_timeout = 0;
    ChamberHost *m_host = nullptr;
    bool m_portOpen = false;
    bool m_comPortLoaded = false;
    bool m_dataAck = true;
    bool m_conStatus = false;
    bool m_profileDownloadHold = false;
    QString m_currCmd;
    QString m_lastCmd;
};
