#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "DriverTestSupport.h"
#include "link/ChamberHost.h"
#include "link/clsClients.h"

namespace
{

struct StatusHost : ChamberHost {
    void DataRcv(const QString &r) override { replies << r; }
    void PortStatus(const QString &s) override { statuses << s; }
    QStringList replies, statuses;
};

// A chamber as the table sees it: its link (open, ready) and its window.
struct Client {
    ScriptedClient link;
    StatusHost host;
    Client(int chamberId, int station)
    {
        link.setChamberID(chamberId);
        link.setStationID(qint16(station));
        link.setHost(&host);
        link.setPortOpen(true);
    }
};

class ClientTable : public ::testing::Test
{
protected:
    Client &Make(int chamberId, int station)
    {
        clients.push_back(std::make_unique<Client>(chamberId, station));
        return *clients.back();
    }
    // Adds chambers 101.. with the given stations; each must be accepted.
    void Attach(std::initializer_list<int> stations)
    {
        for (int s : stations)
            ASSERT_TRUE(table.PRAddClient(&Make(100 + s, s).link)) << s;
    }
    std::vector<int> Turns(int n)
    {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) {
            table.PRNxtClient();
            out.push_back(table.LCurrentClientID());
        }
        return out;
    }

    clsClients table;
    std::vector<std::unique_ptr<Client>> clients;
};

} // namespace

TEST_F(ClientTable, fiveStationsFitASixthAndADuplicateAreRefused)
{
    EXPECT_FALSE(table.LClientListOpen());
    EXPECT_EQ(table.LCurrentClientID(), 0);
    Attach({ 1, 2, 3, 4, 5 });
    EXPECT_TRUE(table.LFull());
    EXPECT_EQ(table.LCurrentClientID(), 1) << "the first add makes its slot current";
    EXPECT_FALSE(table.PRAddClient(&Make(106, 6).link));

    // A station already served is refused even when there is room.
    clsClients other;
    Client a(1, 3), b(2, 3);
    EXPECT_TRUE(other.PRAddClient(&a.link));
    EXPECT_FALSE(other.PRAddClient(&b.link));
    // Once the first one left, the newcomer takes the slot that served the station.
    Client c(3, 7);
    EXPECT_TRUE(other.PRAddClient(&c.link));
    EXPECT_TRUE(other.PRRemClient(&a.link));
    EXPECT_TRUE(other.PRAddClient(&b.link));
    EXPECT_EQ(other.LCurrentClientID(), 1);
    EXPECT_EQ(other.LChamberID(), 2);
}

TEST_F(ClientTable, turnsGoInSlotOrderAndSkipClosedPorts)
{
    Attach({ 1, 2, 3, 4 });
    ASSERT_TRUE(table.PRRemClient(&clients[2]->link)); // slot 3 free
    EXPECT_EQ(Turns(4), (std::vector<int> { 2, 4, 1, 2 }));

    clients[3]->link.setPortOpen(false); // slot 4's port did not open
    EXPECT_EQ(Turns(3), (std::vector<int> { 1, 2, 1 }));

    // Nobody open: one pass, and the current slot stays.
    clients[0]->link.setPortOpen(false);
    clients[1]->link.setPortOpen(false);
    EXPECT_EQ(Turns(2), (std::vector<int> { 1, 1 }));
    // Only the current client is open: it is chosen again.
    clients[0]->link.setPortOpen(true);
    EXPECT_EQ(Turns(2), (std::vector<int> { 1, 1 }));
}

TEST_F(ClientTable, aClientThatHoldsThePortKeepsTheTurn)
{
    Attach({ 1, 2 });
    clients[0]->link.setSVRHold(true);
    EXPECT_EQ(Turns(3), (std::vector<int> { 1, 1, 1 }));
    clients[0]->link.setSVRHold(false);
    EXPECT_EQ(Turns(1), (std::vector<int> { 2 }));
}

TEST_F(ClientTable, removingAClientTellsItsWindowAndLeavesNeutralValues)
{
    Attach({ 1, 2 });
    Client &first = *clients[0];
    first.link.setComPortLoaded(true);
    first.link.setPollInterval(100);
    EXPECT_EQ(table.LChamberID(), 101);
    ASSERT_EQ(table.LClient(), &first.link);
    EXPECT_EQ(table.LClient()->PollInterval(), 100);

    EXPECT_TRUE(table.PRRemClient(&first.link));
    EXPECT_EQ(first.host.statuses, QStringList({ "90007:0" }));
    EXPECT_FALSE(first.link.PortOpen());
    EXPECT_FALSE(first.link.ComPortLoaded());
    // Its slot is still current until the turn moves on, and answers as free.
    EXPECT_EQ(table.LCurrentClientID(), 1);
    EXPECT_FALSE(table.LClientPortOpen());
    EXPECT_EQ(table.LChamberID(), -1);
    EXPECT_EQ(table.LClient(), nullptr);
    table.setLDataRcv(QStringLiteral("OK:1:2"));
    table.LClientPortStatus(QStringLiteral("90004:0"));
    EXPECT_TRUE(first.host.replies.isEmpty());
    EXPECT_EQ(first.host.statuses.size(), 1);

    // Removing it again finds nothing and says nothing.
    EXPECT_FALSE(table.PRRemClient(&first.link));
    EXPECT_EQ(first.host.statuses.size(), 1);
    EXPECT_TRUE(table.PRRemClient(&clients[1]->link));
    EXPECT_FALSE(table.LClientListOpen());
}

TEST_F(ClientTable, aTicketIsVoidOnceItsClientLeftOrTheSlotWasRefilled)
{
    Attach({ 1 });
    Client &first = *clients[0];
    const clsClients::Ticket sent = table.LCurrentTicket();
    EXPECT_TRUE(table.PRDeliver(sent, QStringLiteral("OK:1:1")));
    EXPECT_EQ(first.host.replies, QStringList({ "OK:1:1" }));

    ASSERT_TRUE(table.PRRemClient(&first.link));
    EXPECT_FALSE(table.PRDeliver(sent, QStringLiteral("OK:1:2")));
    // Another chamber on the same station takes the slot: the old ticket still does not reach it.
    Client &next = Make(201, 1);
    ASSERT_TRUE(table.PRAddClient(&next.link));
    EXPECT_EQ(table.LCurrentTicket().slot, sent.slot);
    EXPECT_FALSE(table.PRDeliver(sent, QStringLiteral("OK:1:3")));
    // The same chamber coming back is a new fill of the slot too.
    ASSERT_TRUE(table.PRRemClient(&next.link));
    ASSERT_TRUE(table.PRAddClient(&next.link));
    const clsClients::Ticket before = table.LCurrentTicket();
    ASSERT_TRUE(table.PRRemClient(&next.link));
    ASSERT_TRUE(table.PRAddClient(&next.link));
    EXPECT_FALSE(table.FTicketValid(before));
    EXPECT_TRUE(next.host.replies.isEmpty());
    EXPECT_EQ(first.host.replies.size(), 1);
}

TEST_F(ClientTable, aRefreshStatusGoesToEachClientOnceUntilItChangesOrTheSlotIsRefilled)
{
    Attach({ 1, 2 });
    for (int turn = 0; turn < 6; ++turn) {
        table.LClientRefreshStatus(QStringLiteral("90004:0"));
        table.PRNxtClient();
    }
    EXPECT_EQ(clients[0]->host.statuses, QStringList({ "90004:0" }));
    EXPECT_EQ(clients[1]->host.statuses, QStringList({ "90004:0" }));

    // Another text goes out, and so does the first one again after it.
    ASSERT_EQ(table.LCurrentClientID(), 1);
    table.LClientPortStatus(QStringLiteral("50007:0"));
    table.LClientRefreshStatus(QStringLiteral("50007:0"));
    table.LClientRefreshStatus(QStringLiteral("90004:0"));
    EXPECT_EQ(clients[0]->host.statuses, QStringList({ "90004:0", "50007:0", "90004:0" }));

    // A chamber that takes a freed slot has been told nothing yet.
    ASSERT_TRUE(table.PRRemClient(&clients[0]->link));
    Client &next = Make(103, 3);
    ASSERT_TRUE(table.PRAddClient(&next.link));
    for (int turn = 0; turn < 10 && table.LClient() != &next.link; ++turn)
        table.PRNxtClient();
    ASSERT_EQ(table.LClient(), &next.link);
    table.LClientRefreshStatus(QStringLiteral("90004:0"));
    EXPECT_EQ(next.host.statuses, QStringList({ "90004:0" }));
}
