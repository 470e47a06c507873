#pragma once
// What the serial direct drivers share (RS-232, RS-485 and PC-LINK): the four-field set-up string
// "port;settings;flow;protocol", the serial control for ASCII lines, and the Modbus RTU master for
// protocol 1, whose requests and completions are handled here for all of them.
#include <QByteArray>
#include <QStringList>

#include "platform/CommControl.h"
#include "platform/ModbusRtuMaster.h"
#include "link/drivers/DirectPortDriver.h"

class SerialPortDriver : public DirectPortDriver
{
    Q_OBJECT
public:
    explicit SerialPortDriver(QObject *parent = nullptr);
    ~SerialPortDriver() override;

    // Keeps the first link only; every call answers true.
    bool PAddCntrl(PortClient *cntrl) override;
    // The Modbus request check.
    qint16 VBoundCheck(const QStringList &fields) const;

    static constexpr int kDefaultTimeoutMs = 2500;
    // The longest run of characters kept while waiting for a carriage return.
    static constexpr int kMaxBuffer = 1023;
    // How long after the Modbus master's own time-out the driver's time-out fires.
    static constexpr int kModbusBackstopMs = 1000;

    bool ModbusMode() const { return m_modbus; }
    // The devices, for tests that check how the port was set up.
    const CommControl &SerialControl() const { return msRS232; }
    const ModbusRtuMaster &ModbusMaster() const { return asmModBus; }

protected:
    bool OnLoad() override;
    QString RefreshStatusText() override { return PortStatusText(m_statusCode, 0); }
    void SendCommand(const QString &command) override;
    void CloseDriver() override;
    void DiscardInput() override;

    // ASCII open: the subclass sets its frame mode after the common steps. Answers false when the port
    // number, settings or flow control is refused (the load is abandoned).
    virtual bool POpenSerial(const QStringList &setup);
    bool POpenModbus(const QStringList &setup);
    virtual void PSendSerial(const QString &command) = 0;
    void PSendModbus(const QString &command);
    // The receive event in ASCII mode.
    virtual void OnComm() = 0;
    // Takes the lines ended by a carriage return out of the receive buffer, handing each to onLine
    // (a lone carriage return as it is); empties an over-long run without one. Answers whether a
    // carriage return was found.
    bool TakeLines(const std::function<void(const QString &)> &onLine);
    // Reports a line-error event as its error reply.
    void ReportCommEvent();
    QString cmdField(int i) const { return i < m_cmdFields.size() ? m_cmdFields.at(i) : QString(); }

    CommControl msRS232;
    ModbusRtuMaster asmModBus;
    QStringList m_cmdFields;
    QByteArray m_buffer;
    bool m_modbus = false;
    bool m_linkAttached = false;

private:
    // Opens the port, closes it and opens it again, as the old control needed to settle; answers 0 or
    // the status code of the failure.
    qint32 OpenSerialPort(bool leaveOpen);
    void OnModbusComplete(int result);
};
