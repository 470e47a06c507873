#include <QFile>
#include <QModbusRtuSerialServer>
#include <QSignalSpy>
#include <QUuid>

#include <gtest/gtest.h>

#include "platform/ModbusRtuMaster.h"
#include "NullModem.h"
#include "TestSupport.h"

namespace
{

// Qt's own RTU slave on the far end of a null modem: an independent peer for the master.
struct Slave {
    NullModem cable;
    TempProgramFolder home { false };
    QModbusRtuSerialServer server;
    explicit Slave(int address)
    {
        QFile f(home.file(QStringLiteral("comports.ini")));
        if (f.open(QIODevice::WriteOnly))
            f.write("[Ports]\n1=" + cable.pathA().toLocal8Bit() + "\n");
        QModbusDataUnitMap map;
        map.insert(QModbusDataUnit::HoldingRegisters, { QModbusDataUnit::HoldingRegisters, 100, 4 });
        server.setMap(map);
        server.setServerAddress(address);
        server.setConnectionParameter(QModbusDevice::SerialPortNameParameter, cable.pathB());
        server.setConnectionParameter(QModbusDevice::SerialBaudRateParameter, 19200);
        server.connectDevice();
        server.setData(QModbusDataUnit::HoldingRegisters, 100, 5);
        server.setData(QModbusDataUnit::HoldingRegisters, 101, 0xFFFD);
    }
};

int RunOne(ModbusRtuMaster &m)
{
    QSignalSpy done(&m, &ModbusRtuMaster::Complete);
    if (const int r = m.Start())
        return -r;
    if (!WaitFor([&] { return done.count() == 1; }, 10000))
        return -1;
    return done.first().at(0).toInt();
}

} // namespace

TEST(ModbusRtuMaster, readsSignedWritesAndReportsResultCodes)
{
    Slave slave(7);
    ASSERT_EQ(slave.server.state(), QModbusDevice::ConnectedState);
    ModbusRtuMaster m;
    m.setPortNumber(1);
    ASSERT_EQ(m.setSettings(QStringLiteral("19200,N,8,1")), 0);
    m.setTimeOut(400);
    ASSERT_EQ(m.setEnabled(true), 0);

    m.SlaveAddress = 7;
    m.Function = 3;
    m.StartRegister = 100;
    m.Count = 2;
    EXPECT_EQ(RunOne(m), 0);
    EXPECT_EQ(m.LastFunction(), 3);
    EXPECT_EQ(m.Register(0), 5);
    EXPECT_EQ(m.Register(1), -3);

    m.Function = 6;
    m.StartRegister = 102;
    m.WriteValue = -2;
    EXPECT_EQ(RunOne(m), 0);
    QModbusDataUnit unit(QModbusDataUnit::HoldingRegisters, 102, 1);
    slave.server.data(&unit);
    EXPECT_EQ(unit.value(0), 0xFFFE);

    // Registers outside the slave's map: exception 2 (illegal data address) is the result itself.
    m.Function = 3;
    m.StartRegister = 200;
    EXPECT_EQ(RunOne(m), 2);

    // Nobody answers address 8: one time-out, no retry.
    m.SlaveAddress = 8;
    m.StartRegister = 100;
    EXPECT_EQ(RunOne(m), ModbusRtuMaster::mbTimeout);

    m.Function = 4;
    EXPECT_EQ(m.Start(), ModbusRtuMaster::mbBadFunction);
    m.setEnabled(false);
    m.Function = 3;
    EXPECT_EQ(m.Start(), ModbusRtuMaster::mbOpenError);
}

TEST(ModbusRtuMaster, enablingAMissingPortFails)
{
    TempProgramFolder home(false);
    QFile f(home.file(QStringLiteral("comports.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Ports]\n1=/dev/no-such-" + QUuid::createUuid().toByteArray(QUuid::Id128) + "\n");
    f.close();
    ModbusRtuMaster m;
    EXPECT_EQ(m.setSettings(QStringLiteral("9600,N,8")), 380);
    EXPECT_EQ(m.setEnabled(true), ModbusRtuMaster::mbOpenError);
    EXPECT_FALSE(m.Enabled());
}
