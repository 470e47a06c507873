#pragma once
// The shared GPIB driver (communication method 12): one GPIB device in front of up to five
// controllers, each addressed by its station in the frame "C <station>;<command>". The device is set
// up and talked to as the GPIB device driver does, with the first client's controller model for all.
// Set-up string "<card name>;<board number>;<device primary address>".
#include <QString>
#include <QStringList>

#include "link/drivers/gpib/GpibSession.h"
#include "link/drivers/SharedPortDriver.h"

class frmPortGPIB_SVR : public SharedPortDriver
{
    Q_OBJECT
public:
    explicit frmPortGPIB_SVR(QObject *parent = nullptr);
    ~frmPortGPIB_SVR() override;

    Kind DriverKind() const override { return Kind::GPIB_SVR; }

    static constexpr int kDefaultTimeoutMs = 2500;

protected:
    void LoadHandler() override;
    QString LoadErrorRecord(const QString &description) const override;
    QString LoadFailureStatus() const override { return QStringLiteral("90006:1"); }
    bool KeepsFirstOpen() const override { return true; }
    QString RefreshStatusText() override { return PortStatusText(90004, 0); }
    void CMD_PROCESS(const QString &command) override;
    void CloseDriver() override;
    QString ModuleName() const override { return QStringLiteral("FRMPORTGPIB_SVR"); }

private:
    std::optional<QString> RunCommand(const QString &command);
    bool PWriteDelay();
    void PWaitCmdDone();

    GpibSession m_gpib;
    QString m_cardName;
    int m_board = 0;
    int m_pad = 0;
};
