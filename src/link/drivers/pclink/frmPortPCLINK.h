#pragma once
// The direct serial driver of the Yokogawa Pro550/Pro750 controllers: PC-LINK frames (or plain lines
// through a converter) in ASCII mode, Modbus RTU otherwise. Unlike the other serial drivers it is
// paced by the link's DataAck alone: it is never busy after sending a line.
#include "link/drivers/pclink/PclCodec.h"
#include "link/drivers/serial/SerialPortDriver.h"

class frmPortPCLINK : public SerialPortDriver
{
    Q_OBJECT
public:
    explicit frmPortPCLINK(QObject *parent = nullptr);

    Kind DriverKind() const override { return Kind::PCLINK; }
    // The reply text for one received line (carriage returns, line feeds and ":" removed).
    QString PCL_RCVDATA(const QString &line) { return m_codec.PCL_RCVDATA(line); }
    int FrameMode() const { return m_codec.FrameMode; }
    // "Station ID: <n>, Mode: <mode><label>", the caption of the driver.
    QString Caption() const;

protected:
    bool POpenSerial(const QStringList &setup) override;
    void PSendSerial(const QString &command) override;
    void OnComm() override;

private:
    PclCodec m_codec;
};
