// The chamber message logger and the message list, the message line and the controller panel's three
// status panels.
#include <algorithm>
#include <optional>

#include "chamber/ChamberWindowModel.h"
#include "core/AppGlobals.h"
#include "core/DbFailure.h"
#include "core/Logs.h"
#include "core/clsDBLogData.h"
#include "core/texts/MessageCodeTexts.h"
#include "platform/TextRules.h"

namespace
{

const QString kAlarmLog = QStringLiteral("lstAlarmLog");
const QString kCrLf = QStringLiteral("\r\n");

enum MsgColumn { mcCode = 0, mcTime = 1, mcSource = 2, mcCategory = 3, mcDescription = 4 };

QString CodeText(qint32 code)
{
    return code < 0 ? Hex32(code) : QString::number(code);
}

QString Cell(const ListRow &r, int column)
{
    return column == 0 ? r.text : r.subItems.value(column - 1);
}

} // namespace

void ChamberWindowModel::PLogChamberMsg(
    qint32 lngErrCode, const QString &strSource, const QString &sMessage, qint32 lngErrCat)
{
    if (m_controls.List(kAlarmLog).rows.size() + 1 > m_options.maxAlarmLogs)
        m_controls.EditList(kAlarmLog, -1, [](ListState &l) {
            l.rows.clear();
            l.selectedRow = -1;
        });
    const QString code = CodeText(lngErrCode);
    const QString alertText = FBuildAlertText(code, strSource, sMessage, lngErrCat);
    const qint32 id = GO_objDBLogData
        ? GO_objDBLogData->FLogErrorToDB(ChamberID(), code, strSource, lngErrCat, sMessage, alertText)
        : 0;
    if (id == 0 && !GO_objDBLogData) {
        PLogError(QStringLiteral("Database Error: ") + code + QStringLiteral(", From: ") + strSource
            + QStringLiteral(", ") + sMessage);
    } else if (id == 0) {
        // The window still shows the message; the error log says once why the support database did
        // not take it, not at every message that follows while it keeps refusing for the same reason.
        if (const std::optional<DbFailure> failure = GO_objDBLogData->FFailureToTell())
            PLogError(QStringLiteral("Database Error: ") + QString::number(failure->number)
                + QStringLiteral(", From: ") + strSource + QStringLiteral(", ") + failure->text);
    }
    if (lngErrCat == 5007)
        return;

    const QDateTime now = m_cntrlr->CurrentTime();
    const QString time = FormatStamp(now);
    bool added = false;
    m_controls.EditList(kAlarmLog, -1, [&](ListState &l) {
        int found = -1;
        for (int i = 0; i < l.rows.size() && found < 0; ++i)
            if (l.rows[i].text == code)
                found = i;
        for (ListRow &r : l.rows)
            r.selected = false;
        if (found < 0 || lngErrCat == 5010) {
            ListRow r;
            r.text = code;
            r.subItems = { time, TrimBlanks(strSource), FGetCategoryName(lngErrCat), TrimBlanks(sMessage) };
            r.sortTime = now.toMSecsSinceEpoch();
            r.selected = true;
            l.rows.append(r);
            l.selectedRow = int(l.rows.size()) - 1;
            l.sortKey = mcTime;
            l.descending = true;
            l.sorted = true;
            added = true;
        } else {
            ListRow &r = l.rows[found];
            r.subItems[mcTime - 1] = time;
            r.subItems[mcDescription - 1] = TrimBlanks(sMessage);
            r.sortTime = now.toMSecsSinceEpoch();
            r.selected = true;
            l.selectedRow = found;
            l.ensureVisibleRow = found;
        }
    });
    if (added)
        PSortMessageList();

    switch (lngErrCat) {
    case 5008:
    case 5009:
    case 5011:
    case 5012:
        PShowStatusMsg(sMessage, false);
        break;
    default:
        PShowStatusMsg(QStringLiteral("Error: ") + code + QStringLiteral(", From: ") + strSource
                + QStringLiteral(", ") + sMessage,
            false);
        break;
    }
}

void ChamberWindowModel::PSortMessageList()
{
    m_controls.EditList(kAlarmLog, -1, [](ListState &l) {
        if (!l.sorted)
            return;
        const int key = l.sortKey;
        const ListRow *selected
            = l.selectedRow >= 0 && l.selectedRow < l.rows.size() ? &l.rows[l.selectedRow] : nullptr;
        const QString selectedCode = selected ? selected->text : QString();
        const qint64 selectedTime = selected ? selected->sortTime : 0;
        // The time column sorts by the real time behind its text: the formatted text does not sort
        // across days or the noon boundary.
        std::stable_sort(l.rows.begin(), l.rows.end(), [key](const ListRow &a, const ListRow &b) {
            if (key == mcTime)
                return a.sortTime > b.sortTime;
            return Cell(a, key).compare(Cell(b, key), Qt::CaseInsensitive) > 0;
        });
        l.selectedRow = -1;
        for (int i = 0; i < l.rows.size(); ++i)
            if (l.rows[i].selected && l.rows[i].text == selectedCode && l.rows[i].sortTime == selectedTime)
                l.selectedRow = i;
        l.ensureVisibleRow = l.selectedRow;
    });
}

void ChamberWindowModel::PInitMessageList()
{
    m_controls.EditList(kAlarmLog, -1, [](ListState &l) {
        l.rows.clear();
        l.columns.clear();
        l.selectedRow = -1;
        const int fifth = l.width / 5;
        l.columns = { { QStringLiteral("MSG Code"), fifth }, { QStringLiteral("Log Time "), fifth },
            { QStringLiteral("Source"), fifth }, { QStringLiteral("Category"), fifth },
            { QStringLiteral("Description"), l.width } };
    });
    AlarmMonitor &alarms = *m_services.alarms;
    alarms.setEnabled(false);
    alarms.cFPCHamberConfig(m_cntrlr->TempMode(), m_cntrlr->DualChannel(), m_cntrlr->ChamberMode());
    alarms.cFPCTLSetup(m_cntrlr->AlarmSetup());
    const QDateTime now = m_cntrlr->CurrentTime();
    alarms.cCH_DateTime(now);
    alarms.cCH_TimeIndex(m_services.trendChart->TimeIndex(now));
    m_controls.SetPanelText(QStringLiteral("stsCaption"), -1, QStringLiteral("AlarmSet"), QString());
}

void ChamberWindowModel::cmdMsg_Click(int index)
{
    if (index == 0) {
        DbFailure failure;
        if (GO_objDBLogData)
            GO_objDBLogData->FClearErrorLog(ChamberID(), &failure);
        // Messages the error log still holds stay in the list that shows them; the operator learns why.
        if (failure.number == 0)
            m_controls.EditList(kAlarmLog, -1, [](ListState &l) {
                l.rows.clear();
                l.selectedRow = -1;
            });
        m_cntrlr->setAlertAlarmClr(true);
        if (failure.number != 0)
            PLogChamberMsg(failure.number, QStringLiteral("Clear Msgs List"),
                QStringLiteral("Messages not cleared: ") + failure.text, 5002);
    }
    FocusTabs();
}

void ChamberWindowModel::lstAlarmLog_ColumnClick(int column)
{
    m_controls.EditList(kAlarmLog, -1, [column](ListState &l) {
        l.sortKey = column;
        l.descending = true;
        l.sorted = true;
    });
    PSortMessageList();
}

void ChamberWindowModel::PShowStatusMsg(const QString &strMessage, bool blnHold)
{
    // No yield here: a nested event loop inside a reply handler could re-enter the reply intake. The
    // text shows when control returns to the event loop.
    const QString present = m_controls.Caption(QStringLiteral("txtMessage"));
    QString text;
    if (!strMessage.isEmpty()) {
        if (present.isEmpty())
            text = u' ' + strMessage;
        else if (!present.contains(kCrLf))
            text = present + kCrLf + u' ' + strMessage;
        else
            text = u' ' + strMessage;
    }
    m_state.mintMsgAge = blnHold ? -10 : 0;
    m_controls.SetCaption(QStringLiteral("txtMessage"), -1, text);
}

void ChamberWindowModel::PSetStatusPanel(int intKind, int intPanel, const QString &strText)
{
    if (!m_cntrlr->ConStatus())
        return;
    const QString bar = QStringLiteral("stsChamber");
    const bool expanded = m_state.mblnGraphExpanded;
    switch (intKind) {
    case 1:
        m_controls.SetPanelText(bar, intPanel, QStringLiteral("Status"), strText);
        m_cntrlr->setChamberStatusStr(strText);
        if (!strText.isEmpty() && expanded)
            m_controls.SetPanelText(QStringLiteral("stsCaption"), -1, QStringLiteral("STATUS"),
                QStringLiteral("Status: ") + strText);
        break;
    case 2:
        m_controls.SetPanelText(bar, intPanel, QStringLiteral("Chamber"), strText);
        m_cntrlr->setChamberAlarmStr(strText);
        if (!strText.isEmpty() && expanded)
            PShowStatusMsg(QStringLiteral("Chamber Alarm: ") + strText, false);
        break;
    case 3:
        m_controls.SetPanelText(bar, intPanel, QStringLiteral("Program"), strText);
        m_cntrlr->setProgramAlarmStr(strText);
        if (!strText.isEmpty() && expanded)
            PShowStatusMsg(QStringLiteral("Program Alarm: ") + strText, false);
        break;
    default:
        break;
    }
    const QString status = QStringLiteral("STATUS");
    if (!expanded && !m_controls.Panel(QStringLiteral("stsCaption"), -1, status).text.isEmpty())
        m_controls.SetPanelText(QStringLiteral("stsCaption"), -1, status, QString());
}

void ChamberWindowModel::PEnableCmdButton(int intIndex)
{
    if (!m_cntrlr->ConStatus() || !m_points.HasButton(intIndex))
        return;
    m_points.SetButtonEnabled(intIndex, m_options.enableChanges);
}
