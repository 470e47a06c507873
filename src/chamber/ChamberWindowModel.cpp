// Life cycle and binding of a chamber window: creation, load, the close rules, unload, and the two
// switches by which the EnableChanges option restricts the operator.
#include "chamber/ChamberWindowModel.h"

#include "chamber/panels/PanelTable.h"
#include "core/AppGlobals.h"
#include "core/Logs.h"
#include "core/clsCLogData.h"
#include "core/clsChamber.h"
#include "core/clsDBMain.h"
#include "link/PortForm.h"

namespace
{

const QString kCategory = QStringLiteral("Full Release Version");

} // namespace

ChamberWindowModel::ChamberWindowModel(QObject *parent)
    : QObject(parent)
    , m_cntrlr(std::make_unique<clsChamberCntrl>())
{
    if (GO_objDBMain) {
        m_options.enableChanges = GO_objDBMain->GB_blnEnableChanges();
        m_options.maxAlarmLogs = GO_objDBMain->GL_MAXALARMLOGS();
    }
    PBuildPanels(m_controls);
    m_services.MakeDefaults();
    BindLink();
}

ChamberWindowModel::~ChamberWindowModel()
{
    // Services hold the host; they go before the link and the controls they work on.
    m_services.MakeDefaults();
    m_profileEditor.reset();
    m_keptEditor.reset();
}

void ChamberWindowModel::BindLink()
{
    clsChamberCntrl *l = m_cntrlr.get();
    // Link events arrive synchronously, from inside the link's setters and scheduler.
    connect(l, &clsChamberCntrl::PortConnected, this, &ChamberWindowModel::cntrlr_PortConnected,
        Qt::DirectConnection);
    connect(l, &clsChamberCntrl::ChamberParmChange, this, &ChamberWindowModel::cntrlr_ChamberParmChange,
        Qt::DirectConnection);
    connect(l, &clsChamberCntrl::ProfileUpdate, this, &ChamberWindowModel::Cntrlr_ProfileUpdate,
        Qt::DirectConnection);
    connect(l, &clsChamberCntrl::ProfileDownloadBegin, this, &ChamberWindowModel::cntrlr_ProfileDownloadBegin,
        Qt::DirectConnection);
    connect(l, &clsChamberCntrl::ProfileDownloadComplete, this,
        &ChamberWindowModel::cntrlr_ProfileDownloadComplete, Qt::DirectConnection);
}

void ChamberWindowModel::DBChamberSet(std::shared_ptr<clsChamber> record)
{
    m_cntrlr = std::make_unique<clsChamberCntrl>();
    BindLink();
    m_cntrlr->ChamberInfo(record);
}

void ChamberWindowModel::Form_Load()
{
    m_logData = std::make_unique<clsCLogData>();
    m_cntrlr->HostChamber(this);
    m_cntrlr->DBMainCon(GO_conDBMain);
    m_cntrlr->DBLogCon(GO_conDBLogData);
    m_cntrlr->ChamberInit();
    m_services.Make(*this);
    if (!m_options.enableChanges) {
        // Without the right to change, the controls that would change the controller stay off
        // whoever enables them (the decoders give the tool bar's On and Off back after each reply).
        connect(&m_controls, &ControlStore::ToolButtonChanged, this,
            [this](const QString &bar, int index, const QString &key) {
                static const QStringList kChanging = { QStringLiteral("On"), QStringLiteral("Off"),
                    QStringLiteral("On2"), QStringLiteral("Off2") };
                if (kChanging.contains(key) && m_controls.ToolButton(bar, index, key).enabled)
                    m_controls.EditToolButton(bar, index, key, [](ToolButtonState &b) { b.enabled = false; });
            });
        connect(&m_controls, &ControlStore::ControlChanged, this, [this](const QString &name, int index) {
            if (name == QLatin1String("lblMode6") && m_controls.Get(name, index).enabled)
                m_controls.SetEnabled(name, index, false);
        });
    }
    PSetupChamberWindow();
    if (!m_options.enableChanges) {
        for (const char *key : { "On", "Off", "On2", "Off2" })
            ToolButton(QLatin1String(key), [](ToolButtonState &b) { b.enabled = false; });
        for (int index : m_controls.Indexes(QStringLiteral("lblMode6")))
            m_controls.SetEnabled(QStringLiteral("lblMode6"), index, false);
    }
    m_loaded = true;
    PLogSession(
        QStringLiteral("Chamber form Load"), kCategory, QStringLiteral("Chamber form Loaded"), ChamberID());
}

void ChamberWindowModel::PSetupChamberWindow()
{
    const int id = InterfaceID();
    if (const PanelTable *t = FPanelTable(id))
        m_state.channels = t->channels;
    PShowUtilityFrame(-1);
    m_services.logging->PChamberModeSetup();
    // Only the chamber's own panel is shown; the others stay off screen.
    for (const PanelTable *t : AllPanelTables())
        m_controls.Set(QStringLiteral("picCntrl"), t->interfaceId(), [&](ControlState &c) {
            c.left = t->interfaceId() == id ? 0 : -10000;
            c.enabled = t->interfaceId() == id;
        });
    m_state.m_intKeyPadMode = 0;
    PShowKeyPad(false);
    m_state.m_strKeyPadTab.clear();
    PShowEventFrame(id);
    PInitMessageList();
    PQuarlexSetup();
    PResetProfileViews();
    PSizeInfoListColumns();
    m_controls.SetValue(QStringLiteral("HSPtn"), 1, 1);
    m_controls.SetValue(QStringLiteral("HSPtn"), 2, 0);
    m_controls.SetCaption(QStringLiteral("lblPTNVal"), 1, QStringLiteral("1"));
    m_controls.SetCaption(QStringLiteral("lblPTNVal"), 2, QStringLiteral("0"));
    m_controls.Set(QStringLiteral("fraPTNInfo"), -1, [](ControlState &c) {
        c.left = 10000;
        c.enabled = false;
    });
    m_controls.SetEnabled(QStringLiteral("fraPanel"), 6, false);
    m_controls.SetPanelPicture(
        QStringLiteral("stsCaption1"), -1, QStringLiteral("CmdSend"), QStringLiteral("GreenDot"));
    m_controls.SetPanelPicture(
        QStringLiteral("stsCaption1"), -1, QStringLiteral("Email"), QStringLiteral("Email_Dis"));
    PortStatus(QStringLiteral("90007:0"));
    PFillChamberInfo(m_cntrlr->CommPortType(), m_cntrlr->PortSetup(), m_cntrlr->CommMethodName(),
        QStringLiteral("lvwChamberConfig"));
    m_controls.SetPanelText(QStringLiteral("stsCStatus"), -1, QStringLiteral("ChamberName"),
        QStringLiteral("Chamber ") + QString::number(ChamberID()) + QStringLiteral(" : ")
            + m_cntrlr->ChamberModeStr());
    if (m_controls.Has(QStringLiteral("lblController"), id))
        m_controls.SetCaption(QStringLiteral("lblController"), id, m_cntrlr->ControllerName());
    m_state.caption = ChamberName();
    m_state.mintMsgAge = 0;
    if (id == ToId(InterfaceId::P1460)) {
        // The Partlow does not report its input type: the window assumes the default RTD input (degrees
        // C) until the operator enters the controller's own input code.
        m_controls.SetCaption(QStringLiteral("lblInputCode"), -1, QString());
        m_controls.SetCaption(QStringLiteral("lblReadout"), -1, QStringLiteral("7222"));
        m_state.m_intKeyPadMode = 6;
        m_state.m_strKeyPadTab.clear();
        PKeyPadCommit();
    }
    if (m_controls.Has(QStringLiteral("chkAux1"), 0))
        for (int group = 1; group <= 3; ++group)
            PEnableAuxGroup(group, false);
    Default_TabSetup(QString());
    EnableChanges(id, false);
    EnableFeatures();
    m_cntrlr->setChamberStatusStr(QStringLiteral("Loaded"));
    PResetDataDisplays();
    emit StateChanged();
}

void ChamberWindowModel::EnableChanges(int intCntrlr, bool blnEnable)
{
    if (intCntrlr < 0 || intCntrlr > 8)
        return;
    const bool on = m_options.enableChanges && blnEnable;
    for (int code : m_points.ButtonCodes())
        if (code >= intCntrlr * 100 && code <= intCntrlr * 100 + 99)
            m_points.SetButtonEnabled(code, on);
}

void ChamberWindowModel::EnableFeatures()
{
    if (m_options.enableChanges)
        return;
    for (const auto &[name, index] : m_controls.All())
        if (m_controls.Get(name, index).kind == CtlKind::Button)
            m_controls.SetVisible(name, index, false);
}

bool ChamberWindowModel::QueryUnload(CloseReason reason)
{
    switch (reason) {
    case crCloseBox:
    case crProgram:
        if (m_cntrlr->ComPortLoaded()) {
            PShowStatusMsg(
                QStringLiteral("Please close the Connection first before stopping this session...."), false);
            return false;
        }
        // At rest: disconnected, or just loaded and not yet told so by the first status tick (a
        // window is as much at rest in its first second, and a close refused there without a word
        // left the operator's close key doing nothing).
        if (!(m_cntrlr->ChamberStatusStr().compare(QLatin1String("Disconnected"), Qt::CaseInsensitive) == 0
                || m_cntrlr->ChamberStatusStr().compare(QLatin1String("Loaded"), Qt::CaseInsensitive) == 0)
            || m_cntrlr->ConStatus())
            return false;
        // The editor's question comes before the window commits to closing: an editor the operator
        // keeps open keeps its window open too, so that the steps stay with their chamber.
        return !m_profileEditor || m_profileEditor->QueryUnload();
    case crParentClosing:
    case crOsRequest:
        PShowStatusMsg(QStringLiteral("Chamber shutting down ...  Please Wait..."), false);
        if (m_cntrlr->ComPortLoaded())
            PDisconnectChamber(false);
        return true;
    default:
        return false;
    }
}

void ChamberWindowModel::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    m_tmrStatus.stop();
    if (GO_objDBMain)
        GO_objDBMain->FUnLoadChamber(ChamberID());
    m_portDriver.clear();
    PDropProfileEditor();
    GB_blnChamberListChanged = true;
    PLogSession(
        QStringLiteral("Chamber form UnLoad"), kCategory, QStringLiteral("Chamber form UnLoad"), ChamberID());
    m_services.MakeDefaults();
    m_logData.reset();
}

void ChamberWindowModel::SetWindowEnabled(bool on)
{
    if (m_state.windowEnabled == on)
        return;
    m_state.windowEnabled = on;
    emit StateChanged();
}

void ChamberWindowModel::FocusTabs()
{
    if (m_state.windowEnabled)
        emit FocusTabControl();
}

void ChamberWindowModel::ToolButton(const QString &key, const std::function<void(ToolButtonState &)> &edit)
{
    const QString bar = QStringLiteral("tbrChamber");
    if (m_controls.HasToolButton(bar, InterfaceID(), key))
        m_controls.EditToolButton(bar, InterfaceID(), key, edit);
}
