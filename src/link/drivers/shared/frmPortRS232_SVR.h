#pragma once
// The shared RS-232 driver (communication method 10): one serial line with up to five controllers on
// it, each answering only the commands framed with its station. Set-up string
// "<port number>;<baud,parity,data,stop>;<flow 0-3>;<protocol, not used here>". Answers are lines
// ended by a carriage return; one that arrives in pieces is joined.
#include <QByteArray>
#include <QStringList>

#include "platform/CommControl.h"
#include "link/drivers/SharedPortDriver.h"

class frmPortRS232_SVR : public SharedPortDriver
{
    Q_OBJECT
public:
    explicit frmPortRS232_SVR(QObject *parent = nullptr);
    ~frmPortRS232_SVR() override;

    Kind DriverKind() const override { return Kind::RS232_SVR; }
    const CommControl &SerialControl() const { return msRS232; }

    static constexpr int kDefaultTimeoutMs = 5000;
    // The longest run of characters kept while waiting for a carriage return.
    static constexpr int kMaxBuffer = 1023;

protected:
    void LoadHandler() override;
    QString LoadErrorRecord(const QString &description) const override;
    QString LoadFailureStatus() const override { return PortStatusText(90007, 3); }
    QString RefreshStatusText() override { return PortStatusText(m_portState, 0); }
    void CMD_PROCESS(const QString &command) override;
    void DiscardInput() override;
    void CloseDriver() override;
    QString ModuleName() const override { return QStringLiteral("FRMPORTRS232_SVR"); }

private:
    bool POpenPort(const QStringList &setup);
    bool PWriteDelay();
    void OnComm();
    void TakeAnswerLines();
    QString cmdField(int i) const { return m_cmdFields.value(i); }

    CommControl msRS232;
    QStringList m_cmdFields;
    QByteArray m_buffer;
    qint32 m_portState = 90000;
};
