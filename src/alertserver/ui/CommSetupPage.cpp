/*
 * Carries the Comm Setup page's logic without any widgets. The setters write straight into the
 * engine's AlertSetup and mark the page dirty. Accept writes the four texts to SetupComm, while
 * Cancel reads them back through the same setters and then marks the page clean. The modem panel
 * follows the same pattern with SetupModem, pushing the settings to the fax sender before storing
 * them and recording in m_modemUnsaved that the sender holds values the table lacks. Every handler
 * ends in notifyChanged() so the view redraws from the SetupControl fields.
 */
#include "alertserver/ui/CommSetupPage.h"

#include <QSqlQuery>

#include "alertserver/engine/AlertEngine.h"
#include "alertserver/engine/AlertErrors.h"
#include "alertserver/ui/SetupPageHost.h"
#include "core/DbAccess.h"

const QString CommSetupPage::kDefaultInitString = QStringLiteral("AT&FE0V1&C1&D2S0=0");
// %1 is filled with the error's description. The doubled CR LF leaves a blank line before the
// advice.
const QString CommSetupPage::kCommNotStored
    = QStringLiteral("The comm settings were not saved: %1\r\n\r\nThey are in force until the server ends. "
                     "Press Accept to save them again, or Cancel to go back to the saved ones.");
const QString CommSetupPage::kModemNotStored
    = QStringLiteral("The modem settings were not saved: %1\r\n\r\nThey are in force until the server ends. "
                     "Press Accept to save them again, or Cancel to go back to the saved ones.");

namespace
{
const QString kNoCurrentRecord = QStringLiteral("Either BOF or EOF is True, or the current record has been "
                                                "deleted. Requested operation requires a current record.");

// A stored text; NULL fails as assigning Null to a text box did.
QString Text(const QVariant &v)
{
    // A NULL column throws here, and the handler's catch stops the load. Boxes already set from
    // earlier columns keep their stored values, and the page stays marked changed.
    if (v.isNull())
        throw AlertError(94, QStringLiteral("Invalid use of Null"));
    return v.toString();
}

// A text for a NOT NULL column: an empty box is stored as the empty text, never as NULL.
QVariant Stored(const QString &text)
{
    // A null QString, such as one reset with QString(), is bound as an empty text rather than as
    // SQL NULL; a non-null text is bound as it is.
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

// The one row of a set-up table is its first.
void RequireRow(const QSqlQuery &q)
{
    // The UPDATE targets the row with the smallest ID. On an empty table MIN() yields NULL, the
    // WHERE matches nothing, no row is affected, and this throws.
    if (q.numRowsAffected() < 1)
        throw AlertError(3021, kNoCurrentRecord);
}
} // namespace

// The page starts clean: Accept and Cancel are disabled until a setter changes a box, and the
// modem panel is hidden.
CommSetupPage::CommSetupPage(SetupPageHost &frame)
    : m_frame(frame)
{
    cmdAcceptCommSetup.text = QStringLiteral("Accept");
    cmdCancelCommSetup.text = QStringLiteral("Cancel");
    cmdAcceptCommSetup.enabled = cmdCancelCommSetup.enabled = false;
    picAdvModemSetup.visible = false;
    cmdAcceptModemSetup.text = QStringLiteral("Accept");
    cmdCancelModemSetup.text = QStringLiteral("Cancel");
}

AlertSetup &CommSetupPage::setup()
{
    return m_frame.engine().setup();
}

// Setting a box to the text it already holds neither marks the page nor notifies, so rewriting
// unchanged values leaves the marks alone.
void CommSetupPage::setBox(QString &box, const QString &text)
{
    if (box == text)
        return;
    box = text;
    PCommSetupDirty();
}

void CommSetupPage::setMailServer(const QString &text)
{
    setBox(setup().txtMailServer, text);
}

void CommSetupPage::setFrom(const QString &text)
{
    setBox(setup().txtFrom, text);
}

void CommSetupPage::setFromName(const QString &text)
{
    setBox(setup().txtFromName, text);
}

void CommSetupPage::setFaxStation(const QString &text)
{
    setBox(setup().txtFaxStation, text);
}

// changed() reads the enabled flags set here. Both buttons are also made bold, and any visible
// warning is hidden.
void CommSetupPage::PCommSetupDirty()
{
    cmdAcceptCommSetup.enabled = cmdCancelCommSetup.enabled = true;
    cmdAcceptCommSetup.bold = cmdCancelCommSetup.bold = true;
    m_frame.HideWarnings();
    m_frame.notifyChanged();
}

void CommSetupPage::PCommSetupClean()
{
    cmdAcceptCommSetup.enabled = cmdCancelCommSetup.enabled = false;
    cmdAcceptCommSetup.bold = cmdCancelCommSetup.bold = false;
    m_frame.HideWarnings();
    m_frame.notifyChanged();
}

// The four texts are bound in the column order of the statement. Only PCommSetupClean, after
// RequireRow passes, clears the marks; any throw leaves the page dirty.
void CommSetupPage::cmdAcceptCommSetup_Click()
{
    try {
        QSqlQuery q = DbAccess::Run(m_frame.engine().db(),
            QStringLiteral(
                "UPDATE SetupComm SET EmailServer = ?, EmailReturnAddress = ?, EmailReturnName = ?, "
                "FaxStation = ? WHERE SetupCommID = (SELECT MIN(SetupCommID) FROM SetupComm)"),
            { Stored(setup().txtMailServer), Stored(setup().txtFrom), Stored(setup().txtFromName),
                Stored(setup().txtFaxStation) });
        RequireRow(q);
        PCommSetupClean();
    } catch (...) {
        // The senders already work with the boxes as typed; the page stays changed, so they are not
        // taken for stored ones.
        const ErrorInfo error = CurrentError();
        LogError(&m_frame.engine().log(), error, QStringLiteral("cmdAcceptCommSetup_Click"));
        m_frame.ProfileMsgBox(kCommNotStored.arg(error.description), 0, QStringLiteral("Comm Setup"));
    }
    // Runs on every path, including the failure one, where nothing else has notified since the
    // click.
    m_frame.notifyChanged();
}

// ORDER BY ID LIMIT 1 reads the same row that Accept updates by MIN(ID). The setters re-mark the
// page as they go and PCommSetupClean then resets it. A failure is only logged, with no box shown,
// and the page stays as it was.
void CommSetupPage::cmdCancelCommSetup_Click()
{
    try {
        QSqlQuery q = DbAccess::Run(m_frame.engine().db(),
            QStringLiteral("SELECT EmailServer, EmailReturnAddress, EmailReturnName, FaxStation "
                           "FROM SetupComm ORDER BY SetupCommID LIMIT 1"));
        if (!q.next())
            throw AlertError(3021, kNoCurrentRecord);
        setMailServer(Text(q.value(0)));
        setFrom(Text(q.value(1)));
        setFromName(Text(q.value(2)));
        setFaxStation(Text(q.value(3)));
        PCommSetupClean();
    } catch (...) {
        LogError(&m_frame.engine().log(), QStringLiteral("cmdCancelCommSetup_Click"));
    }
    m_frame.notifyChanged();
}

// ---- The Advanced Modem Setup panel -----------------------------------------------------------------

void CommSetupPage::PModemPanelMarks(bool bold)
{
    // Only bold changes here: the modem panel's buttons are never disabled.
    cmdAcceptModemSetup.bold = cmdCancelModemSetup.bold = bold;
    m_frame.notifyChanged();
}

// Loads the panel from current state each time it opens. The class caption is a blank followed by
// the sender's class number, or 0 with no fax sender. A caption containing '3' is replaced by "
// 2.0", so a class of 3 shows " 2.0".
void CommSetupPage::cmdAdvSetup_Click()
{
    chkDetailModemLogging.value = setup().m_blnDetailLog;
    picAdvModemSetup.visible = true;
    const FaxSender *fax = m_frame.engine().faxSender();
    QString current = QStringLiteral(" ") + QString::number(fax ? fax->ModemClass() : 0);
    if (current.contains(u'3'))
        current = QStringLiteral(" 2.0");
    lblCurrentClass.text = current;
    m_frame.notifyChanged();
}

// The panel's marks are not reset here; the callers clear them first.
void CommSetupPage::CloseModemPanel()
{
    picAdvModemSetup.visible = false;
    // Back to the button the operator opened the panel with, not to what Tab finds first.
    m_frame.SetFocus(QStringLiteral("cmdAdvSetup"));
}

void CommSetupPage::cmdDefaultInitStr_Click()
{
    // setConStr marks the panel only when the text differs, and the call below marks it in any
    // case, so the default always leaves Accept and Cancel bold.
    setConStr(kDefaultInitString);
    PModemPanelMarks(true);
}

void CommSetupPage::optModemClass_Click(int index)
{
    // Indexes outside 0 to 3 are dropped without marking, the same range that Cancel enforces on
    // the stored value.
    if (index < 0 || index > 3)
        return;
    setup().optModemClass = index;
    PModemPanelMarks(true);
}

void CommSetupPage::setConStr(const QString &text)
{
    if (setup().txtConStr == text)
        return;
    setup().txtConStr = text;
    PModemPanelMarks(true);
}

void CommSetupPage::cmdAcceptModemSetup_Click()
{
    try {
        // The fax control takes the settings before they are stored: a failed store leaves the panel
        // open with its marks, the modem already working with what it shows. Detailed logging is never
        // stored (it lasts one run) and goes with them.
        const int option = setup().optModemClass;
        if (FaxSender *fax = m_frame.engine().faxSender())
            fax->SetModemSettings(setup().txtConStr, option);
        setup().m_blnDetailLog = chkDetailModemLogging.value;
        m_modemUnsaved = true;
        QSqlQuery q = DbAccess::Run(m_frame.engine().db(),
            QStringLiteral("UPDATE SetupModem SET DevInitStr = ?, ClassOptBtn = ? "
                           "WHERE SetupModemID = (SELECT MIN(SetupModemID) FROM SetupModem)"),
            { Stored(setup().txtConStr), option });
        RequireRow(q);
        m_modemUnsaved = false;
        PModemPanelMarks(false);
        CloseModemPanel();
    } catch (...) {
        const ErrorInfo error = CurrentError();
        LogError(&m_frame.engine().log(), error, QStringLiteral("cmdAcceptModemSetup_Click"));
        m_frame.ProfileMsgBox(
            kModemNotStored.arg(error.description), 0, QStringLiteral("Advanced Modem Setup"));
    }
    m_frame.notifyChanged();
}

void CommSetupPage::cmdCancelModemSetup_Click()
{
    try {
        // DevInitStr is restored before ClassOptBtn is checked. A NULL or out-of-range class
        // throws after the init string has already been replaced, leaving optModemClass and the
        // panel as they were.
        QSqlQuery q = DbAccess::Run(m_frame.engine().db(),
            QStringLiteral("SELECT DevInitStr, ClassOptBtn FROM SetupModem ORDER BY SetupModemID LIMIT 1"));
        if (!q.next())
            throw AlertError(3021, kNoCurrentRecord);
        setConStr(Text(q.value(0)));
        if (q.value(1).isNull())
            throw AlertError(94, QStringLiteral("Invalid use of Null"));
        const int option = q.value(1).toInt();
        if (option < 0 || option > 3)
            throw AlertError(340, QStringLiteral("Control array element '%1' doesn't exist").arg(option));
        setup().optModemClass = option;
        // After an Accept the store refused, the fax control goes back to the stored settings too.
        if (m_modemUnsaved) {
            if (FaxSender *fax = m_frame.engine().faxSender())
                fax->SetModemSettings(setup().txtConStr, option);
            m_modemUnsaved = false;
        }
        PModemPanelMarks(false);
        CloseModemPanel();
    } catch (...) {
        LogError(&m_frame.engine().log(), QStringLiteral("cmdCancelModemSetup_Click"));
    }
    m_frame.notifyChanged();
}

// ---- The senders' buttons -----------------------------------------------------------------------------

void CommSetupPage::cmdTestEmail_Click()
{
    // The four sender buttons act only when the engine has that sender, and pass along the test
    // boxes' current texts from AlertSetup. Without a sender the click just redraws.
    if (EmailSender *email = m_frame.engine().emailSender())
        email->SendTestEmail(
            setup().txtTestEMailTo, setup().txtTestEMailSubject, setup().txtTestEMailMessage);
    m_frame.notifyChanged();
}

void CommSetupPage::cmdTestFax_Click()
{
    if (FaxSender *fax = m_frame.engine().faxSender())
        fax->SendTestFax(setup().txtTestRcpFName, setup().txtTestFaxNumber, setup().txtTestFaxMessage);
    m_frame.notifyChanged();
}

void CommSetupPage::cmdFindDevice_Click()
{
    if (FaxSender *fax = m_frame.engine().faxSender())
        fax->FindDevice();
    m_frame.notifyChanged();
}

void CommSetupPage::cmdCancelFax_Click()
{
    if (FaxSender *fax = m_frame.engine().faxSender())
        fax->Cancel();
    m_frame.notifyChanged();
}
