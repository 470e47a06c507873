#include <QModbusTcpServer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/ModbusTcpMaster.h"
#include "TestSupport.h"

namespace
{

// Qt's own Modbus TCP server: an independent peer for the master.
struct Server {
    QModbusTcpServer server;
    quint16 port = FreeTcpPort();
    Server()
    {
        QModbusDataUnitMap map;
        map.insert(QModbusDataUnit::HoldingRegisters, { QModbusDataUnit::HoldingRegisters, 100, 4 });
        server.setMap(map);
        server.setServerAddress(1);
        server.setConnectionParameter(QModbusDevice::NetworkAddressParameter, QStringLiteral("127.0.0.1"));
        server.setConnectionParameter(QModbusDevice::NetworkPortParameter, port);
        server.connectDevice();
        server.setData(QModbusDataUnit::HoldingRegisters, 100, 5);
        server.setData(QModbusDataUnit::HoldingRegisters, 101, 0xFFFD);
    }
};

int Transact(ModbusTcpMaster &m)
{
    QSignalSpy done(&m, &ModbusTcpMaster::Complete);
    m.Refresh();
    if (!WaitFor([&] { return done.count() == 1; }, 10000))
        return -1;
    return done.first().first().toInt();
}

} // namespace

TEST(ModbusTcpMaster, readsWritesAndReportsTheControllersException)
{
    Server s;
    ModbusTcpMaster m;
    m.setConnectionText(QStringLiteral("127.0.0.1,%1,1").arg(s.port));
    ASSERT_EQ(m.setEnabled(true), 0);
    m.Function = 3;
    m.StartAddress = 100;
    m.Count = 2;
    EXPECT_EQ(Transact(m), 0);
    EXPECT_EQ(m.Value(0), 5);
    EXPECT_EQ(m.Value(1), -3);
    m.Function = 6;
    m.StartAddress = 102;
    m.SetValue(0, -7);
    EXPECT_EQ(Transact(m), 0);
    quint16 stored = 0;
    s.server.data(QModbusDataUnit::HoldingRegisters, 102, &stored);
    EXPECT_EQ(qint16(stored), -7);
    // A register the controller does not have.
    m.Function = 3;
    m.StartAddress = 300;
    m.Count = 1;
    EXPECT_EQ(Transact(m), 2);
    EXPECT_FALSE(m.LastErrorText().isEmpty());

    // The server goes first at the end of the test: it must have seen the client leave, or it tears
    // down a connection whose socket is still in use.
    QSignalSpy left(&s.server, &QModbusTcpServer::modbusClientDisconnected);
    m.setEnabled(false);
    EXPECT_TRUE(WaitFor([&] { return left.count() == 1; }, 10000));
}

TEST(ModbusTcpMaster, requestsThatCannotGoOutCompleteWithTheirNumber)
{
    ModbusTcpMaster m;
    m.Function = 3;
    EXPECT_EQ(Transact(m), ModbusTcpMaster::mbNotConnected);
    m.Function = 4;
    EXPECT_EQ(Transact(m), ModbusTcpMaster::mbBadFunction);
    m.setConnectionText(QStringLiteral("127.0.0.1,%1,1").arg(FreeTcpPort()));
    EXPECT_EQ(m.setEnabled(true), ModbusTcpMaster::mbConnectionRefused);
    m.setConnectionText(QStringLiteral("127.0.0.1;502"));
    EXPECT_EQ(m.setEnabled(true), ModbusTcpMaster::mbInvalidArgument);
    // A cancelled request never completes.
    QSignalSpy done(&m, &ModbusTcpMaster::Complete);
    m.Function = 3;
    m.Refresh();
    m.Cancel();
    QTest::qWait(50);
    EXPECT_EQ(done.count(), 0);
    EXPECT_FALSE(m.Busy());
}
