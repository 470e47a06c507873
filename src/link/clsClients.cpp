#include "link/clsClients.h"

clsClients::clsClients() = default;

clsClients::~clsClients()
{
    PClearClients();
}

void clsClients::PClearClients()
{
    for (ClientSlot &s : m_slots)
        s = ClientSlot {};
    m_count = 0;
}

void clsClients::PCountClients()
{
    int n = 0;
    for (int i = 1; i <= kSlots; ++i)
        n += m_slots[i].free ? 0 : 1;
    m_count = n;
}

const clsClients::ClientSlot *clsClients::Current() const
{
    return m_current >= 1 && m_current <= kSlots ? &m_slots[m_current] : nullptr;
}

clsClients::ClientSlot *clsClients::Current()
{
    return m_current >= 1 && m_current <= kSlots ? &m_slots[m_current] : nullptr;
}

PortClient *clsClients::LClient() const
{
    const ClientSlot *s = Current();
    return s && !s->free ? s->link.get() : nullptr;
}

bool clsClients::LClientListOpen()
{
    PCountClients();
    return m_count > 0;
}

bool clsClients::LClientPortOpen() const
{
    const PortClient *l = LClient();
    return l && l->PortOpen();
}

void clsClients::setLClientPortOpen(bool blnPortOpen)
{
    ClientSlot *s = Current();
    if (!s || !s->link)
        return;
    s->link->setPortOpen(s->free ? false : blnPortOpen);
}

void clsClients::FClientPortOpen(qint32 lngChamberID, bool blnPortOpen)
{
    const int slot = FFindClientByChamber(lngChamberID);
    if (slot && m_slots[slot].link)
        m_slots[slot].link->setPortOpen(blnPortOpen);
}

void clsClients::setLClientComPortLoaded(bool blnPortOpen)
{
    ClientSlot *s = Current();
    if (!s || !s->link)
        return;
    s->link->setComPortLoaded(s->free ? false : blnPortOpen);
}

qint32 clsClients::LChamberID() const
{
    const ClientSlot *s = Current();
    return s && !s->free ? s->chamberId : -1;
}

void clsClients::LClientPortStatus(const QString &strStatusInfo)
{
    if (PortClient *l = LClient()) {
        Current()->lastStatus = strStatusInfo;
        l->CommPortStatus(strStatusInfo);
    }
}

void clsClients::LClientRefreshStatus(const QString &strStatusInfo)
{
    if (LClient() && Current()->lastStatus != strStatusInfo)
        LClientPortStatus(strStatusInfo);
}

void clsClients::setLDataRcv(const QString &strHostData)
{
    if (PortClient *l = LClient())
        l->DataRcv(strHostData);
}

void clsClients::setLDataAck(bool blnDataAck)
{
    if (PortClient *l = LClient())
        l->setDataAck(blnDataAck);
}

bool clsClients::LDataAck() const
{
    const ClientSlot *s = Current();
    return s && s->link && s->link->DataAck();
}

QString clsClients::LNextCMD()
{
    ClientSlot *s = Current();
    return s && s->link ? s->link->NextCMD() : QString();
}

void clsClients::PRNxtClient()
{
    // A chamber that is writing, running a command line, reading its special reads or downloading a
    // profile keeps the port for all of its commands.
    const ClientSlot *s = Current();
    if (s && s->link && s->link->PortOpen() && s->link->SVRHold())
        return;
    m_current = FNextOpenClient(m_current);
}

int clsClients::FNextOpenClient(int from) const
{
    // One pass over the five slots, starting after the current one and ending with it: a client whose
    // port failed to open must not keep the search (and the poll tick) going round for ever.
    int slot = from + 1 < 1 || from + 1 > kSlots ? 1 : from + 1;
    for (int i = 0; i < kSlots; ++i) {
        const ClientSlot &s = m_slots[slot];
        if (!s.free && s.link && s.link->PortOpen())
            return slot;
        slot = slot % kSlots + 1;
    }
    return from;
}

int clsClients::FFindClientByChamber(qint32 chamberId) const
{
    for (int i = 1; i <= kSlots; ++i)
        if (!m_slots[i].free && m_slots[i].chamberId == chamberId)
            return i;
    return 0;
}

int clsClients::FFindClientByStation(qint32 stationId) const
{
    for (int i = 1; i <= kSlots; ++i)
        if (m_slots[i].stationId == stationId)
            return i;
    return 0;
}

int clsClients::FFirstFreeClient() const
{
    for (int i = 1; i <= kSlots; ++i)
        if (m_slots[i].free)
            return i;
    return 0;
}

bool clsClients::PRAddClient(PortClient *CommCntrl)
{
    if (!CommCntrl)
        return false;
    const qint32 station = CommCntrl->StationID();
    // A free slot that last served the same station is preferred to a lower free one.
    int slot = FFindClientByStation(station);
    if (slot && !m_slots[slot].free) {
        PCountClients();
        return false;
    }
    if (!slot)
        slot = FFirstFreeClient();
    if (!slot) {
        PCountClients();
        return false;
    }
    ClientSlot &s = m_slots[slot];
    s.link = CommCntrl;
    s.chamberId = CommCntrl->ChamberID();
    s.stationId = station;
    s.clientId = slot;
    s.free = false;
    s.serial = ++m_serial;
    s.lastStatus.clear();
    if (m_current == 0)
        m_current = slot;
    PCountClients();
    return true;
}

bool clsClients::PRRemClient(PortClient *CommCntrl)
{
    PCountClients();
    if (m_count == 0 || !CommCntrl)
        return false;
    const int slot = FFindClientByChamber(CommCntrl->ChamberID());
    if (!slot)
        return false;
    ClientSlot &s = m_slots[slot];
    if (s.link)
        s.link->CommPortStatus(QStringLiteral("90007:0"));
    s.free = true;
    CommCntrl->setComPortLoaded(false);
    CommCntrl->setPortOpen(false);
    PCountClients();
    return true;
}

clsClients::Ticket clsClients::LCurrentTicket() const
{
    const ClientSlot *s = Current();
    if (!s || s->free)
        return Ticket {};
    return Ticket { m_current, s->chamberId, s->serial };
}

bool clsClients::FTicketValid(const Ticket &ticket) const
{
    if (ticket.slot < 1 || ticket.slot > kSlots)
        return false;
    const ClientSlot &s = m_slots[ticket.slot];
    return !s.free && s.link && s.serial == ticket.serial && s.chamberId == ticket.chamberId;
}

PortClient *clsClients::FTicketLink(const Ticket &ticket) const
{
    return FTicketValid(ticket) ? m_slots[ticket.slot].link.get() : nullptr;
}

bool clsClients::PRDeliver(const Ticket &ticket, const QString &reply)
{
    PortClient *l = FTicketLink(ticket);
    if (!l)
        return false;
    l->DataRcv(reply);
    return true;
}

QList<PortClient *> clsClients::Links() const
{
    QList<PortClient *> out;
    for (int i = 1; i <= kSlots; ++i)
        if (!m_slots[i].free && m_slots[i].link)
            out << m_slots[i].link.get();
    return out;
}
