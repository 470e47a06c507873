#pragma once
// The driver of a chamber whose controller is reached with Modbus TCP (communication method 6). Each
// Modbus command of the link becomes one register read (function 3) or one single-register write
// (function 6) on the Modbus TCP master; the master's completion becomes the reply. Set-up string
// "<remote port>;<IPv4 address>"; the unit id on the wire is the chamber's station.
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include "platform/ModbusTcpMaster.h"
#include "link/drivers/ReplyDeadline.h"
#include "link/PortForm.h"
#include "link/PortClient.h"

class frmPortModTCP : public PortForm
{
    Q_OBJECT
public:
    explicit frmPortModTCP(QObject *parent = nullptr);
    ~frmPortModTCP() override;

    Kind DriverKind() const override { return Kind::ModTCP; }
    qint32 ComPortID() const override { return m_portId; }
    qint16 StationID() const override { return m_station; }
    // The first call keeps the link; later calls change nothing. Never refuses.
    bool PAddCntrl(PortClient *cntrl) override;
    // The range check of a Modbus command's fields: the index of the first out of range, or -1.
    qint16 VBoundCheck(const QStringList &StrCmd) const;

    static constexpr int kDefaultPollMs = 250;
    static constexpr int kDefaultTimeoutMs = 2500;
    int PollIntervalMs() const { return tmrClientPoll.interval(); }
    int TimeOutMs() const { return m_timeoutMs; }
    const ModbusTcpMaster &Master() const { return asmMODTCP; }

protected:
    bool OnLoad() override;

private:
    void PConnect(const QStringList &setup);
    void PollTick();
    void CMD_PROCESS(const QString &command);
    void OnComplete(int result);
    void CloseDriver();
    void SendStatus(const QString &status);
    void SendReply(const QString &reply);
    QString cmdField(int i) const { return m_cmdFields.value(i); }

    ModbusTcpMaster asmMODTCP;
    PortClientRef m_link;
    bool m_linkAttached = false;
    qint32 m_portId = 0;
    qint16 m_station = 0;
    qint32 m_interfaceId = 0;
    qint32 m_portState = 90000;
    int m_timeoutMs = kDefaultTimeoutMs;
    QStringList m_cmdFields;
    bool m_busy = false;
    bool m_closing = false;
    bool m_closed = false;
    QTimer tmrClientPoll;
    // The reply time-out of the request that is out, checked on the poll tick.
    ReplyDeadline m_replyDeadline;
    // The last status the window was sent.
    QString m_lastStatus;
};
