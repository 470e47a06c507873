// The one-second status timer: connection clock and channel panels while connected, completion of a
// disconnection, message-line ageing, a closed profile editor, and the hand-off of alerts.
#include "chamber/ChamberWindowModel.h"
#include "core/AppGlobals.h"
#include "core/clsDBLogData.h"
#include "core/texts/TextChecks.h"
#include "platform/TextRules.h"

namespace
{

float HourBoundaries(const QDateTime &from, const QDateTime &to)
{
    auto hourIndex = [](const QDateTime &t) { return t.date().toJulianDay() * 24 + t.time().hour(); };
    return float(hourIndex(to) - hourIndex(from));
}

const QString kSep = QStringLiteral("  |  ");

} // namespace

void ChamberWindowModel::StartTimers()
{
    m_tmrStatus.setInterval(1000);
    connect(&m_tmrStatus, &QTimer::timeout, this, &ChamberWindowModel::tmrStatus_Timer, Qt::UniqueConnection);
    m_tmrStatus.start();
}

void ChamberWindowModel::tmrStatus_Timer()
{
    clsChamberCntrl &l = *m_cntrlr;
    const int id = InterfaceID();
    const QString connectTime = QStringLiteral("ConnectTime");
    if (l.PortOpen() && l.ConStatus()) {
        l.setCurrentTime(QDateTime::currentDateTime());
        if (l.CurrElapseDays()) {
            m_state.hourMark = HourBoundaries(l.CurrentStartTime(), l.CurrentTime());
            PShowStatusMsg(QStringLiteral("Connect Time reset ...  99 days have elapsed ..."), false);
        }
        m_controls.SetPanelText(QStringLiteral("stsBStatus"), -1, connectTime, l.CurrentConnectTime());
        // A model without channel slots (the general controller) shows empty channel panels.
        auto disp = [this](qint16 code) { return code >= 0 ? m_points.Disp(code) : QString(); };
        const ChannelSlots &c = m_state.channels;
        m_controls.SetPanelText(
            QStringLiteral("stsCStatus"), -1, QStringLiteral("Chan1"), disp(c.ch1SP) + kSep + disp(c.ch1PV));
        if (l.ChamberMode() >= 4 && l.ChamberMode() <= 8)
            m_controls.SetPanelText(QStringLiteral("stsCStatus"), -1, QStringLiteral("Chan2"),
                disp(c.ch2SP) + kSep + disp(c.ch2PV));
        static const char *const kAlarmSet[]
            = { "", "ALARMS Enabled", "DEVIATIONS Enabled", "ALM/DEV Enabled" };
        const int checks = m_services.alarms->cPAlarmCheckEnabled();
        if (checks >= 0 && checks <= 3)
            m_controls.SetPanelText(QStringLiteral("stsCaption"), -1, QStringLiteral("AlarmSet"),
                QLatin1String(kAlarmSet[checks]));
        l.setProgramAlarm(FCheckAlarmFlags(m_services.alarms->cPAlarmStatus()));
        if (l.ProgramAlarm())
            PSetStatusPanel(3, id, GS_strProgAlarmText);
        else if (m_controls.HasPanel(QStringLiteral("stsChamber"), id, QStringLiteral("Program"))
            && !m_controls.Panel(QStringLiteral("stsChamber"), id, QStringLiteral("Program")).text.isEmpty())
            PSetStatusPanel(3, id, QString());
        if (l.ProgramAlarm() || l.ChamberAlarm()) {
            emit FlashTitle();
            l.setChamberflash(1);
        } else if (l.Chamberflash()) {
            l.setChamberflash(0);
        }
        m_services.trendChart->PGraphUpdate(l.CurrentTime());
    } else {
        m_controls.SetPanelText(QStringLiteral("stsBStatus"), -1, connectTime, QStringLiteral("00:00:00:00"));
        const QString status = l.ChamberStatusStr();
        if (!m_state.windowEnabled && l.CbrFrmClosing() && !l.ComPortLoaded()) {
            m_controls.SetPanelPicture(
                QStringLiteral("stsCaption1"), -1, QStringLiteral("CmdSend"), QStringLiteral("GreenDot"));
            PResetDataDisplays();
            ToolButton(QStringLiteral("Connect"), [](ToolButtonState &b) { b.enabled = true; });
            ToolButton(QStringLiteral("Disconnect"), [](ToolButtonState &b) { b.enabled = true; });
            SetWindowEnabled(true);
            l.setCbrFrmClosing(false);
            l.setChamberStatusStr(QStringLiteral("Disconnected"));
            l.setChamberAlarmStr(QString());
            l.setProgramAlarmStr(QString());
        } else if (status.compare(QLatin1String("Loaded"), Qt::CaseInsensitive) == 0
            || (status.compare(QLatin1String("Disconnecting"), Qt::CaseInsensitive) == 0
                && m_state.windowEnabled && !l.ComPortLoaded())) {
            l.setCbrFrmClosing(false);
            l.setChamberStatusStr(QStringLiteral("Disconnected"));
            l.setChamberAlarmStr(QString());
            l.setProgramAlarmStr(QString());
        }
    }

    if (m_state.mintMsgAge <= 10) {
        ++m_state.mintMsgAge;
    } else {
        if (!m_controls.Caption(QStringLiteral("txtMessage")).isEmpty())
            PShowStatusMsg(QString(), false);
        m_state.mintMsgAge = 0;
    }

    if (l.ProfileEditor() && m_profileEditor && !m_profileEditor->Visible()) {
        l.setProfileEditor(false);
        PDropProfileEditor();
    }

    if (l.AlertAlarmClr()) {
        l.setAlertAlarmClr(false);
        return;
    }
    if (!l.RezevEzuEnable()) {
        m_state.hourMark = l.CurrElapseHours();
        return;
    }
    if (!GB_blnAlertServerOn) {
        PShowStatusMsg(QStringLiteral("Ovelin has been disabled ... No email can be sent .."), false);
        l.setRezevEzuEnable(false);
        m_controls.SetPanelPicture(
            QStringLiteral("stsCaption1"), -1, QStringLiteral("Email"), QStringLiteral("Email_Dis"));
        m_services.alarms->uFaxEmailAlertSet(false);
        return;
    }
    const QString alert
        = GO_objDBLogData ? GO_objDBLogData->FCheckForAlerts(ChamberID()) : QStringLiteral("Error");
    if (alert.toUpper() != QLatin1String("ERROR") && alert != QLatin1String("0")) {
        // The store marks an alert sent when it hands it out; one the server did not take goes back
        // into the queue and is offered again at a later tick.
        if (m_services.alerts->FSendAlert(alert) == AlertHandOff::Result::NotSent && GO_objDBLogData)
            GO_objDBLogData->FAlertPutBack(ValLong(FieldAt(alert, u'|', 0)));
    }
    if (m_state.hourMark >= l.CurrElapseHours())
        return;
    const bool alarms = l.ProgramAlarm() || l.ChamberAlarm();
    PLogChamberMsg(5007, ChamberName(),
        QStringLiteral("Alarms: ") + (alarms ? QStringLiteral("Yes") : QStringLiteral("No"))
            + QStringLiteral(" : ") + (l.ChamberAlarm() ? l.ChamberAlarmStr() : QStringLiteral("***"))
            + QStringLiteral(" : ") + (l.ProgramAlarm() ? l.ProgramAlarmStr() : QStringLiteral("+++")),
        5007);
    m_state.hourMark = l.CurrElapseHours();
}
