#pragma once
// The client table of one shared port driver: up to five chambers, each with its own station address,
// taking turns on one socket, serial line or GPIB device. The table decides which client is served
// next (the current client) and hands the driver that client's PortClient, so the driver only ever
// deals with the current client. The members below that remain are those with rules of the table's
// own: what a free slot answers, and the slot's own records.
//
// A client that leaves only frees its slot: the slot keeps its chamber id, station and link reference
// until it is taken again, so the members that read "the current slot's link" still reach it.
//
// An answer can arrive after its client has left, or after another chamber took the freed slot. The
// driver therefore takes a ticket for each command it sends and hands the answer back through the
// ticket: a ticket whose slot has been freed or refilled since is void and the answer is dropped.
#include <QList>
#include <QString>

#include "link/PortClient.h"

class clsClients
{
public:
    static constexpr int kSlots = 5;

    // The slot and chamber a command was sent for.
    struct Ticket {
        int slot = 0;
        qint32 chamberId = -1;
        quint64 serial = 0; // the slot's fill the command belongs to
    };

    clsClients();
    ~clsClients();
    clsClients(const clsClients &) = delete;
    clsClients &operator=(const clsClients &) = delete;

    // Recounts; true when at least one client is attached.
    bool LClientListOpen();
    // The current client's link PortOpen; false for a free slot.
    bool LClientPortOpen() const;
    // Sets the current client's PortOpen; on a free slot, false on the link still referenced there.
    void setLClientPortOpen(bool blnPortOpen);
    // Sets PortOpen on the occupied slot holding that chamber.
    void FClientPortOpen(qint32 lngChamberID, bool blnPortOpen);
    // Sets the current client's ComPortLoaded; on a free slot, false.
    void setLClientComPortLoaded(bool blnPortOpen);
    qint32 LChamberID() const; // -1 for a free slot
    // The current client; nullptr for a free slot and before the first client.
    PortClient *LClient() const;
    // PortStatus on the current client's chamber window; nothing for a free slot.
    void LClientPortStatus(const QString &strStatusInfo);
    // The same, unless it is the text that client was sent last (the window redraws its panel for
    // every status; the poll tick's refresh is mostly unchanged).
    void LClientRefreshStatus(const QString &strStatusInfo);
    // The current slot number, 0 before the first client.
    int LCurrentClientID() const { return m_current; }
    // Hands a reply to the current client's chamber window; nothing for a free slot.
    void setLDataRcv(const QString &strHostData);
    void setLDataAck(bool blnDataAck);
    // DataAck and NextCMD of the client the current slot references, also when it has left.
    bool LDataAck() const;
    QString LNextCMD();
    bool LFull() const { return m_count >= kSlots; }

    // Chooses the current client for the next command: a client that holds the port keeps it, else
    // the next slot with an open port, in slot order after the current one.
    void PRNxtClient();
    // Removes the chamber's client: "90007:0" to its window, its PortOpen and ComPortLoaded false.
    // False when it is not attached.
    bool PRRemClient(PortClient *CommCntrl);
    // Adds a chamber; false for a sixth chamber or a station already served here.
    bool PRAddClient(PortClient *CommCntrl);

    Ticket LCurrentTicket() const;
    // True while the ticket's client is still the one in its slot.
    bool FTicketValid(const Ticket &ticket) const;
    // The ticket's client while the ticket is valid, else nullptr.
    PortClient *FTicketLink(const Ticket &ticket) const;
    // Hands a reply to the ticket's chamber window; false (and nothing done) for a void ticket.
    bool PRDeliver(const Ticket &ticket, const QString &reply);

    // The clients of the occupied slots, in slot order.
    QList<PortClient *> Links() const;
    // Resets all slots, dropping their references (the driver's unload).
    void PClearClients();
    int Count() const { return m_count; }

private:
    struct ClientSlot {
        int clientId = -1;
        qint32 chamberId = -1;
        qint32 stationId = -1;
        bool free = true;
        quint64 serial = 0;
        PortClientRef link;
        QString lastStatus; // the status this client was sent last
    };

    void PCountClients();
    int FFindClientByChamber(qint32 chamberId) const;
    int FFindClientByStation(qint32 stationId) const;
    int FFirstFreeClient() const;
    int FNextOpenClient(int from) const;
    // The current slot, or nullptr before the first client.
    const ClientSlot *Current() const;
    ClientSlot *Current();

    ClientSlot m_slots[kSlots + 1]; // 1-based; 0 unused
    int m_current = 0;
    int m_count = 0;
    quint64 m_serial = 0;
};
