#include "wizards/AutoLoadWizard.h"

#include "core/AppGlobals.h"
#include "core/DbFailure.h"
#include "core/JoinedRows.h"
#include "core/Logs.h"
#include "core/clsChamber.h"
#include "core/OpError.h"
#include "core/clsDBMain.h"
#include "platform/TextRules.h"

AutoLoadWizard::AutoLoadWizard()
    : m_objChamber(std::make_unique<clsChamber>())
{
}

AutoLoadWizard::~AutoLoadWizard() = default;

void AutoLoadWizard::Form_Load()
{
    PInitWizard();
    m_list.background = QColor(Qt::white);
}

void AutoLoadWizard::Form_Unload()
{
    m_objChamber.reset();
    GI_intChamberOp = 0;
}

void AutoLoadWizard::PInitWizard()
{
    m_blnCheckClick = false;
    m_blnChamberPick = true;
    m_objChamber = std::make_unique<clsChamber>();
    m_list.ClearSelection();
    PFillChamberList();
    bool enabled = false;
    m_chkAutoLoad
        = GO_objDBMain && GO_objDBMain->FGetOption(1, QStringLiteral("AutoLoad"), enabled) && enabled;
    m_navEnabled = true;
}

void AutoLoadWizard::PFillChamberList()
{
    m_list.Clear();
    m_list.SetColumns({ { QStringLiteral("Index") }, { QStringLiteral(" Name"), WizColumn::OfRest, 0.5 },
        { QStringLiteral("Description"), WizColumn::OfRest, 0.5 } });
    OpError error;
    const QString text = GO_objDBMain ? GO_objDBMain->FGetAutoLoadList(&error) : QString();
    if (error.IsSet())
        return; // the list stays as far as it got
    QString message;
    if (text.isEmpty()) {
        WizRow r;
        r.cells = QStringList { QStringLiteral("None"), QStringLiteral("None"), QStringLiteral("None") };
        r.tag = -1;
        r.toolTip = QStringLiteral("No Data Available...");
        m_list.Add(r);
        m_intSelectedCount = 0;
        m_list.enabled = false;
        m_chkEnabled = false;
        m_clearAllEnabled = false;
        message = QStringLiteral("No chambers are defined for selection, close and define a chamber first.");
    } else {
        for (const QStringList &f : FSplitRecords(text, kAutoLoadListFields)) {
            WizRow r;
            r.cells = QStringList { QString::number(m_list.rows.size() + 1), f.value(1), f.value(2) };
            r.tag = f.value(0);
            r.checked = Val(f.value(3)) != 0;
            r.toolTip = QStringLiteral("Chamber ID is ") + f.value(0);
            m_list.Add(r);
        }
        m_list.enabled = true;
        message = QStringLiteral("Select chamber(s) to autoload by highlighting or clicking check box.")
            + QStringLiteral(" maximum 5 chambers.");
    }
    PShowMessage(message);
    m_list.ClearSelection();
    PCountSelected();
}

void AutoLoadWizard::PCountSelected()
{
    m_intSelectedCount = 0;
    for (const WizRow &r : m_list.rows)
        if (r.checked)
            ++m_intSelectedCount;
    m_lblCurStep = QString::number(m_intSelectedCount);
}

void AutoLoadWizard::PShowMessage(const QString &text)
{
    m_lblMessage = u' ' + text;
    if (m_showNow)
        m_showNow();
}

void AutoLoadWizard::lvwChamberList_MouseDown(bool rowUnderPointer)
{
    m_blnChamberPick = true;
    if (rowUnderPointer)
        return;
    m_blnChamberPick = false;
    m_blnCheckClick = false;
    m_list.ClearSelection();
}

void AutoLoadWizard::lvwChamberList_ItemCheck(int row, bool checked)
{
    if (row < 0 || row >= m_list.rows.size())
        return;
    m_list.rows[row].checked = checked;
    m_list.selected = row;
    m_blnCheckClick = true;
    lvwChamberList_ItemClick(row, true);
}

void AutoLoadWizard::lvwChamberList_ItemClick(int row, bool rowSelected)
{
    if (row < 0 || row >= m_list.rows.size())
        return;
    if (rowSelected)
        m_list.selected = row;
    else if (m_list.selected == row)
        m_list.selected = -1;
    PShowMessage(QString());
    if (!m_list.IsSelected(row) || !m_blnChamberPick)
        return;
    m_blnChamberPick = false;
    m_list.scrollTo = row;
    const qint32 id = ValLong(m_list.rows[row].tag.toString());
    const bool read = m_objChamber->GetChamber(id);
    // A check-box click has turned the mark already; a click on the row turns it here.
    if (read && !m_blnCheckClick)
        m_list.rows[row].checked = !m_list.rows[row].checked;
    PCountSelected();
    const qint16 limit = GO_objDBMain ? GO_objDBMain->GB_MaxAutoLoad() : 0;
    QString message;
    if (m_intSelectedCount > limit) {
        m_intSelectedCount = limit;
        m_lblCurStep = QString::number(limit);
        m_list.rows[row].checked = false;
        message = QStringLiteral("Autoload selections are over allowed limit, please try again.");
    } else {
        message = QStringLiteral("Chamber '") + m_list.rows[row].Cell(1)
            + (m_list.rows[row].checked ? QStringLiteral(", set for autoload, ")
                                        : QStringLiteral(", NOT set for autoload, "))
            + QStringLiteral("this takes effect next startup.");
    }
    if (read) {
        // A mark the database does not take goes back to the stored one: the list shows what the
        // next start does.
        const bool stored = m_objChamber->AutoLoad();
        m_objChamber->setAutoLoad(m_list.rows[row].checked);
        DbFailure failure;
        if (!m_objChamber->UpdateChamberField(cfAutoLoad, &failure) && failure.number != 0
            && m_list.rows[row].checked != stored) {
            m_list.rows[row].checked = stored;
            PCountSelected();
            message = QStringLiteral("Chamber '") + m_list.rows[row].Cell(1)
                + QStringLiteral("' autoload mark not saved: ") + failure.text;
        }
    }
    PShowMessage(message);
    m_blnCheckClick = false;
    m_blnChamberPick = true;
}

void AutoLoadWizard::PClearAllAutoLoad()
{
    m_blnChamberPick = false;
    DbFailure refused;
    for (WizRow &r : m_list.rows) {
        if (!r.checked)
            continue;
        r.checked = false;
        if (m_objChamber->GetChamber(ValLong(r.tag.toString()))) {
            m_objChamber->setAutoLoad(false);
            DbFailure failure;
            if (!m_objChamber->UpdateChamberField(cfAutoLoad, &failure) && failure.number != 0) {
                // The mark the database keeps stays shown.
                r.checked = true;
                if (refused.number == 0)
                    refused = failure;
            }
        }
    }
    m_list.ClearSelection();
    if (refused.number != 0)
        PShowMessage(QStringLiteral("Autoload marks not cleared: ") + refused.text);
    m_blnChamberPick = true;
    m_blnCheckClick = false;
}

void AutoLoadWizard::cmdNav_Click(int index)
{
    if (index == 0) {
        m_navEnabled = false;
        OpError error;
        if (!GO_objDBMain
            || !GO_objDBMain->FSetOption(1, QStringLiteral("AutoLoad"), m_chkAutoLoad, &error)) {
            PLogError(QStringLiteral("...There was an Database Error ... ") + QStringLiteral(" Error: ")
                + QString::number(1007) + QStringLiteral(" ...Please Call Technical Support... ")
                + error.description);
            // The window closes as asked; the operator is told that the next start keeps the old
            // choice.
            if (error.IsSet())
                m_closeNotice = QStringLiteral("AutoLoad on startup not saved: ") + error.description;
        }
        m_closeRequested = true;
        return;
    }
    if (index == 1) {
        m_list.enabled = false;
        PClearAllAutoLoad();
        m_list.enabled = true;
        m_chkAutoLoad = false;
        PCountSelected();
    }
}
