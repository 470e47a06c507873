#pragma once
// The direct driver of a chamber reached over TCP/IP (communication methods 1 and 5): one client
// socket to the controller or to a serial-to-network converter in front of it. Commands go out as
// one line ended by a carriage return; replies are lines ended by a line feed.
#include <QByteArray>
#include <QStringList>

#include "platform/WinsockControl.h"
#include "link/drivers/DirectPortDriver.h"

class frmPortTCPIP : public DirectPortDriver
{
    Q_OBJECT
public:
    explicit frmPortTCPIP(QObject *parent = nullptr);
    ~frmPortTCPIP() override;

    Kind DriverKind() const override { return Kind::TCPIP; }
    void setFirstOpen(bool) override { }
    // Keeps the link it is given (a later call replaces it).
    bool PAddCntrl(PortClient *cntrl) override;

    static constexpr int kDefaultTimeoutMs = 3000;
    // The longest reply line kept while waiting for its line feed; a longer run is discarded.
    static constexpr int kMaxBuffer = 1023;

protected:
    bool OnLoad() override;
    QString RefreshStatusText() override { return FSocketStatus(wskTCPIP.State()); }
    void SendCommand(const QString &command) override { PSendCommand(command); }
    void CloseDriver() override;
    void DiscardInput() override;

private:
    bool LoadHandler();
    void PSendCommand(const QString &command);
    void OnConnect();
    void OnClose();
    void OnDataArrival();
    void OnError(int number, const QString &description);
    QString cmdField(int i) const { return i < m_cmdFields.size() ? m_cmdFields.at(i) : QString(); }

    WinsockControl wskTCPIP;
    QStringList m_cmdFields;
    QByteArray m_buffer;
    qint32 m_connectStatus = 90007;
};
