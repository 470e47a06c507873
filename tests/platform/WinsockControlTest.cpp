#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/WinsockControl.h"

namespace
{

struct Peer {
    QTcpServer server;
    QTcpSocket *client = nullptr;
    Peer()
    {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(
            &server, &QTcpServer::newConnection, [this] { client = server.nextPendingConnection(); });
    }
};

} // namespace

TEST(WinsockControl, connectsSendsReceivesAndReportsPeerCloseAsClosing)
{
    Peer peer;
    WinsockControl wsk;
    QSignalSpy connected(&wsk, &WinsockControl::ConnectEvent);
    QSignalSpy closed(&wsk, &WinsockControl::CloseEvent);
    QSignalSpy arrived(&wsk, &WinsockControl::DataArrival);
    wsk.setRemoteHost(QStringLiteral("127.0.0.1"));
    wsk.setRemotePort(peer.server.serverPort());
    EXPECT_FALSE(wsk.SendData("x")); // not connected: nothing is sent
    wsk.Connect();
    ASSERT_TRUE(WaitFor([&] { return connected.count() == 1 && peer.client; }));
    EXPECT_EQ(wsk.State(), WinsockControl::sckConnected);

    EXPECT_TRUE(wsk.SendData("PV?\r"));
    ASSERT_TRUE(WaitFor([&] { return peer.client->bytesAvailable() >= 4; }));
    EXPECT_EQ(peer.client->readAll(), QByteArray("PV?\r"));

    peer.client->write("25.0\r\n");
    ASSERT_TRUE(WaitFor([&] { return wsk.BytesReceived() >= 6; }));
    EXPECT_GE(arrived.count(), 1);
    EXPECT_EQ(wsk.GetData(), QByteArray("25.0\r\n"));

    peer.client->close();
    ASSERT_TRUE(WaitFor([&] { return closed.count() == 1; }));
    EXPECT_EQ(wsk.State(), WinsockControl::sckClosing);
    wsk.Close();
    EXPECT_EQ(wsk.State(), WinsockControl::sckClosed);
}

TEST(WinsockControl, refusedConnectionRaisesErrorAndLeavesErrorState)
{
    WinsockControl wsk;
    QSignalSpy errors(&wsk, &WinsockControl::Error);
    wsk.setRemoteHost(QStringLiteral("127.0.0.1"));
    wsk.setRemotePort(FreeTcpPort());
    wsk.Connect();
    ASSERT_TRUE(WaitFor([&] { return errors.count() >= 1; }));
    EXPECT_EQ(errors.first().at(0).toInt(), WinsockControl::sckConnectionRefused);
    EXPECT_EQ(wsk.State(), WinsockControl::sckError);
    // A second Connect outside the closed state is refused until Close().
    wsk.Connect();
    ASSERT_EQ(errors.count(), 2);
    EXPECT_EQ(errors.last().at(0).toInt(), WinsockControl::sckInvalidOp);
    wsk.Close();
    EXPECT_EQ(wsk.State(), WinsockControl::sckClosed);
}
