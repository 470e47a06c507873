#pragma once
// The shared TCP/IP driver (communication method 11): one TCP connection to a device that passes
// framed commands on to up to five controllers behind it. Set-up string "<remote port>;<host>".
// Answers are lines ended by a line feed; one that arrives in pieces is joined until its line feed
// or the reply time-out.
#include <QByteArray>
#include <QStringList>

#include "platform/WinsockControl.h"
#include "link/drivers/SharedPortDriver.h"

class frmPortTCPIP_SVR : public SharedPortDriver
{
    Q_OBJECT
public:
    explicit frmPortTCPIP_SVR(QObject *parent = nullptr);
    ~frmPortTCPIP_SVR() override;

    Kind DriverKind() const override { return Kind::TCPIP_SVR; }

    static constexpr int kDefaultTimeoutMs = 5000;
    // The longest answer kept while waiting for its line feed; a longer run is discarded.
    static constexpr int kMaxBuffer = 1023;

protected:
    void LoadHandler() override;
    QString LoadErrorRecord(const QString &description) const override;
    QString LoadFailureStatus() const override { return PortStatusText(90007, 3); }
    QString RefreshStatusText() override;
    void CMD_PROCESS(const QString &command) override;
    void DiscardInput() override;
    void CloseDriver() override;
    QString ModuleName() const override { return QStringLiteral("FRMPORTTCPIP_SVR"); }

private:
    void PConnect(const QStringList &setup);
    void OnConnect();
    void OnClose();
    void OnDataArrival();
    void OnError(int number, const QString &description);
    QString cmdField(int i) const { return m_cmdFields.value(i); }

    WinsockControl wskTCPIP;
    QStringList m_cmdFields;
    QByteArray m_buffer;
    qint32 m_portState = 90000;
};
