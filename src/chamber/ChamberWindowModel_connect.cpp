// Connect, disconnect and the chamber tool bar.
#include "chamber/ChamberWindowModel.h"
#include "core/ControllerModels.h"
#include "core/clsCLogData.h"
#include "link/FLoadComPort.h"
#include "platform/YieldingWait.h"

namespace
{

// How long the disconnect waits for the Quarlex box to report itself disconnected and for the logging
// timer to report itself stopped. Neither may keep a chamber from disconnecting.
constexpr int kDisconnectWaitMs = 5000;

struct OnOffKeys {
    InterfaceId model;
    int on, off; // command indices of "On" and "Off"
    int onMode4, offMode4; // in chamber mode 4 (temperature and temperature), where they differ
};

// The models whose tool bar switches the chamber; the Tavrel 4 and Watlow 942 toggle with one command.
constexpr OnOffKeys kOnOff[] = {
    { InterfaceId::QY3, 120, 121, 123, 124 },
    { InterfaceId::QY4, 200, 200, 200, 200 },
    { InterfaceId::QY5, 321, 322, 321, 322 },
    { InterfaceId::W942, 400, 400, 400, 400 },
    { InterfaceId::T4800, 822, 823, 822, 823 },
};
constexpr int kQY3On2 = 125, kQY3Off2 = 126;

} // namespace

void ChamberWindowModel::tbrChamber_ButtonClick(const QString &key)
{
    PShowStatusMsg(QString(), false);
    clsChamberCntrl &l = *m_cntrlr;
    if (key == QLatin1String("Connect")) {
        PConnectChamber();
    } else if (key == QLatin1String("Disconnect")) {
        PDisconnectChamber(false);
    } else if ((key == QLatin1String("On") || key == QLatin1String("Off")) && l.ConStatus()) {
        const bool mode4 = l.ChamberMode() == 4;
        for (const OnOffKeys &k : kOnOff)
            if (IsModel(InterfaceID(), k.model))
                cmdChange_Click(
                    key == QLatin1String("On") ? (mode4 ? k.onMode4 : k.on) : (mode4 ? k.offMode4 : k.off));
    } else if ((key == QLatin1String("On2") || key == QLatin1String("Off2")) && l.ConStatus()
        && IsModel(InterfaceID(), InterfaceId::QY3)) {
        cmdChange_Click(key == QLatin1String("On2") ? kQY3On2 : kQY3Off2);
    }
}

void ChamberWindowModel::PConnectChamber()
{
    clsChamberCntrl &l = *m_cntrlr;
    if (l.ComPortLoaded())
        return;
    ToolButton(QStringLiteral("Connect"), [](ToolButtonState &b) { b.enabled = false; });
    ToolButton(QStringLiteral("Disconnect"), [](ToolButtonState &b) { b.enabled = false; });
    SetWindowEnabled(false);
    m_controls.SetPanelText(
        QStringLiteral("stsChamber"), InterfaceID(), QStringLiteral("Status"), QStringLiteral("Connecting"));
    l.setChamberStatusStr(QStringLiteral("Connecting"));
    const bool taken = FLoadComPort(qint16(l.CommMethodID()), &l, m_portDriver, [this](const QString &text) {
        m_controls.SetPanelText(QStringLiteral("stsCaption1"), -1, QStringLiteral("PortInfo"), text);
    });
    if (!taken) {
        PDisconnectChamber(true);
        return;
    }
    m_services.trendChart->PGraphReset();
    ToolButton(QStringLiteral("Connect"), [](ToolButtonState &b) { b.enabled = true; });
    ToolButton(QStringLiteral("Disconnect"), [](ToolButtonState &b) { b.enabled = true; });
    SetWindowEnabled(true);
}

void ChamberWindowModel::PDisconnectChamber(bool blnEnableButtons)
{
    // A port report that closes the port can arrive while a disconnect waits; one disconnect at a time.
    if (m_disconnecting)
        return;
    m_disconnecting = true;
    clsChamberCntrl &l = *m_cntrlr;
    const int id = InterfaceID();
    ToolButton(QStringLiteral("Connect"), [&](ToolButtonState &b) { b.enabled = blnEnableButtons; });
    ToolButton(QStringLiteral("Disconnect"), [&](ToolButtonState &b) { b.enabled = blnEnableButtons; });
    // Logging is switched off directly (the logging buttons refuse while the unit is not known, and a
    // refusal here would keep the disconnect waiting), and this window's own export or clear stops.
    // The program-wide export-or-clear flag is the logging service's to clear: another window's run
    // goes on.
    m_services.logging->PLoggingOff();
    QuarlexBox &box = *m_services.quarlex;
    if (box.Quarlex_ConnectStatus()) {
        box.Quarlex_DisConnect();
        YieldUntil([&box] { return !box.Quarlex_ConnectStatus(); }, kDisconnectWaitMs);
    }
    box.setEnabled(false);
    if (m_services.alarms->Enabled())
        m_services.alarms->setEnabled(false);
    if (l.RezevEzuEnable()) {
        l.setRezevEzuEnable(false);
        m_controls.SetPanelPicture(
            QStringLiteral("stsCaption1"), -1, QStringLiteral("Email"), QStringLiteral("Email_Dis"));
        m_services.alarms->uFaxEmailAlertSet(false);
    }
    if (l.ProfileDwnLdMode()) {
        l.ProfileDwnLdReset(true);
        PShowProfileInfo(-1);
        for (int i : { 0, 1, 3, 4 })
            m_controls.SetEnabled(QStringLiteral("cmdNProfile"), i, true);
    } else {
        PShowProfileInfo(-1);
    }
    if (l.ProfileEditor())
        l.setProfileEditor(false);
    PDropProfileEditor();
    TrendChart &chart = *m_services.trendChart;
    if (chart.Expanded())
        chart.PGraphExpand();
    m_controls.SetEnabled(QStringLiteral("fraGMenu"), -1, false);
    chart.PGraphReset();
    chart.PGraphUpdate(l.CurrentTime());

    const bool driverHeld = l.ComPortLoaded();
    if (driverHeld) {
        SetWindowEnabled(false);
        if (FPortSharing(l.CommMethodID()) == PortSharing::Shared && m_portDriver)
            m_portDriver->PRemCntrl(&l);
        l.PortClose();
        l.Reset(true);
        m_portDriver.clear();
    } else {
        l.Reset(true);
    }
    l.setChamberAlarm(false);
    l.setProgramAlarm(false);
    ToolButton(QStringLiteral("On"), [](ToolButtonState &b) { b.value = 0; });
    ToolButton(QStringLiteral("Off"), [](ToolButtonState &b) { b.value = 1; });
    ToolButton(QStringLiteral("On"), [](ToolButtonState &b) { b.enabled = false; });
    ToolButton(QStringLiteral("Off"), [](ToolButtonState &b) { b.enabled = false; });
    ToolButton(QStringLiteral("Connect"), [](ToolButtonState &b) { b.value = 0; });
    ToolButton(QStringLiteral("Disconnect"), [](ToolButtonState &b) { b.value = 1; });
    if (IsModel(id, InterfaceId::QY3)) {
        ToolButton(QStringLiteral("On2"), [](ToolButtonState &b) {
            b.value = 0;
            b.enabled = false;
        });
        ToolButton(QStringLiteral("Off2"), [](ToolButtonState &b) {
            b.value = 1;
            b.enabled = false;
        });
    } else if (IsModel(id, InterfaceId::QY5)) {
        m_controls.EditList(QStringLiteral("lstMachine"), -1, [](ListState &s) { s.rows.clear(); });
        m_services.uut->SET_UUT_SCANMODE(0);
    } else if (IsModel(id, InterfaceId::Y750)) {
        m_controls.SetEnabled(QStringLiteral("fraPanel"), 6, false);
        m_controls.SetEnabled(QStringLiteral("fraPTNInfo"), -1, false);
    } else if (IsModel(id, InterfaceId::WF4)) {
        for (int i = 1; i <= 3; ++i)
            if (m_controls.HasList(QStringLiteral("lstAlm7"), i))
                m_controls.EditList(QStringLiteral("lstAlm7"), i, [](ListState &s) { s.rows.clear(); });
    }
    EnableChanges(id, false);
    m_services.logging->PEnableLogSelect(false);
    PResetProfileViews();
    if (m_controls.HasPanel(QStringLiteral("stsChamber"), id, QStringLiteral("Status")))
        m_controls.SetPanelText(QStringLiteral("stsChamber"), id, QStringLiteral("Status"), QString());
    l.setChamberStatusStr(QStringLiteral("Disconnected"));
    l.setChamberAlarmStr(QString());
    l.setProgramAlarmStr(QString());
    YieldUntil([&l] { return l.LogTimerStopped(); }, kDisconnectWaitMs);
    l.setCbrFrmClosing(true);
    // Without a driver there is nothing to wait for; the window rests like after a refused connect,
    // and the next status tick completes the disconnection and gives the buttons back.
    if (!driverHeld)
        SetWindowEnabled(false);
    m_disconnecting = false;
}
