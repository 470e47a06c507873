#pragma once
// The direct drivers of a chamber on a serial line, for every controller but the Yokogawa (which has
// its own PC-LINK driver): ASCII lines ended by a carriage return with ";"-separated values, or
// Modbus RTU register reads and single-register writes. RS-232 and RS-485 behave alike; they differ
// in their titles and in the communication methods that select them.
#include "link/drivers/serial/SerialPortDriver.h"

class frmPortSerialMod : public SerialPortDriver
{
    Q_OBJECT
public:
    frmPortSerialMod(Kind kind, const QString &title, QObject *parent = nullptr);

    Kind DriverKind() const override { return m_kind; }
    QString Title() const { return m_title; }

protected:
    void PSendSerial(const QString &command) override;
    void OnComm() override;

private:
    void OnLine(const QString &line);
    Kind m_kind;
    QString m_title;
};

class frmPortRS232Mod : public frmPortSerialMod
{
    Q_OBJECT
public:
    explicit frmPortRS232Mod(QObject *parent = nullptr)
        : frmPortSerialMod(Kind::RS232Mod, QStringLiteral("RS232 / MODBUS"), parent)
    {
    }
};

class frmPortRS485Mod : public frmPortSerialMod
{
    Q_OBJECT
public:
    explicit frmPortRS485Mod(QObject *parent = nullptr)
        : frmPortSerialMod(Kind::RS485Mod, QStringLiteral("RS485 / MODBUS"), parent)
    {
    }
};
