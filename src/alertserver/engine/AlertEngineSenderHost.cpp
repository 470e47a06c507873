/*
 * Answers the senders' SenderHost calls from the engine it wraps. Reads come from the engine's
 * setup (mail server, port, return address, modem class, fax contacts, detail log) and from its
 * e-mail and fax status values. Writes go into engine or setup fields; most are followed by a
 * change signal so the displays refresh. Only a reference to the engine is held, so the engine
 * must outlive this object.
 */
#include "alertserver/engine/AlertEngineSenderHost.h"

#include "alertserver/engine/AlertEngine.h"
#include "alertserver/engine/AlertOperator.h"

void AlertEngineSenderHost::DumpStr(const QString &text, int logTarget)
{
    m_engine.Dump(text, logTarget);
}

QString AlertEngineSenderHost::ProgramFile(const QString &name) const
{
    return m_engine.ProgramFile(name);
}

QString AlertEngineSenderHost::MailServer() const
{
    return m_engine.setup().txtMailServer;
}

quint16 AlertEngineSenderHost::MailServerPort() const
{
    return m_engine.setup().mailServerPort;
}

QString AlertEngineSenderHost::ReturnAddress() const
{
    return m_engine.setup().txtFrom;
}

bool AlertEngineSenderHost::EmailSideBusy() const
{
    // Any nonzero status counts as busy, so a side whose last send ended as sent or failed (3 or 4
    // in IconUpdate) stays busy until its status returns to 0.
    return m_engine.GI_intEmailStatus != 0;
}

bool AlertEngineSenderHost::FaxSideBusy() const
{
    return m_engine.GI_intFaxStatus != 0;
}

void AlertEngineSenderHost::SetTestEmail(bool on)
{
    m_engine.GB_blnTestEmail = on;
}

void AlertEngineSenderHost::SetTestEmailProgress(const QString &text)
{
    m_engine.txtTestEmailProg = text;
    // The test progress text is an engine field, not a setup one, so the engine's own setupChanged
    // signal is what tells the displays.
    emit m_engine.setupChanged();
}

void AlertEngineSenderHost::SetTestFax(bool on)
{
    m_engine.GB_blnTestFax = on;
}

void AlertEngineSenderHost::SetTestFaxProgress(const QString &text)
{
    m_engine.txtTestFaxProg = text;
    emit m_engine.setupChanged();
}

void AlertEngineSenderHost::ShowFaxDevice(const QString &text)
{
    m_engine.setup().txtFaxDevice = text;
    m_engine.setup().notifyChanged();
}

void AlertEngineSenderHost::ShowFaxSearch(int asked, int total)
{
    m_engine.setup().faxSearchAsked = asked;
    m_engine.setup().faxSearchTotal = total;
    m_engine.setup().notifyChanged();
}

void AlertEngineSenderHost::SetFaxDeviceFound(bool found, const QString &deviceText)
{
    m_engine.setup().GB_blnFaxDeviceFound = found;
    // A failed search lowers the found flag but keeps the last found device text.
    if (found)
        m_engine.setup().GS_strFaxDevice = deviceText;
    m_engine.setup().notifyChanged();
}

bool AlertEngineSenderHost::AutoSelectClass() const
{
    // Class option 0 means automatic selection; any nonzero option is a fixed class.
    return m_engine.setup().optModemClass == 0;
}

void AlertEngineSenderHost::SetClassCaptions(
    const QString &class1, const QString &class2, const QString &class20)
{
    // Slots 1 to 3 take the three captions in order; slot 0, the option for automatic selection,
    // is left unchanged.
    m_engine.setup().optModemClassCaption[1] = class1;
    m_engine.setup().optModemClassCaption[2] = class2;
    m_engine.setup().optModemClassCaption[3] = class20;
    m_engine.setup().notifyChanged();
}

int AlertEngineSenderHost::FaxRecipientCount() const
{
    return m_engine.setup().lvwFaxContacts.count();
}

void AlertEngineSenderHost::TickFaxEnable()
{
    // Passes 1 because the intake and the reports treat chkEnableFax == 1 as enabled.
    m_engine.SetEnableFax(1);
}

int AlertEngineSenderHost::DetailLog() const
{
    return m_engine.setup().m_blnDetailLog;
}

void AlertEngineSenderHost::Warning(const QString &text, const QString &title)
{
    // With no operator attached, the warning is dropped.
    if (AlertOperator *op = m_engine.Operator())
        op->Warning(text, title);
}
