#include "alertserver/ui/SetupFrame.h"

#include <QDesktopServices>
#include <QFileInfo>

#include "alertserver/engine/AlertEngine.h"
#include "alertserver/engine/AlertOperator.h"
#include "coreui/MsgBox.h"
#include "coreui/frmMsgBox.h"

namespace
{
// The operator's boxes with no window to stand over.
class UnparentedBoxes : public AlertOperator
{
public:
    int ProfileMsgBox(const QString &prompt, int buttons, const QString &title) override
    {
        return FShowMsgBox(nullptr, prompt, qint16(buttons), title);
    }
    void Warning(const QString &text, const QString &title) override
    {
        MsgBox(text, QMessageBox::Ok, title);
    }
};
} // namespace

SetupFrame::SetupFrame(AlertEngine &engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , recipients(*this)
    , comm(*this)
    , alarms(*this)
    , priority(*this)
{
    for (SetupControl &w : lblChangeWarning) {
        w.text = QStringLiteral("Warning: data changed, please press Cancel or Accept.");
        w.bold = true;
        w.visible = false;
    }
    cmdStatus.text = QStringLiteral("Detail");
    picStatus.visible = false;
    openUrl = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    if (!m_engine.Operator()) {
        m_standIn = std::make_unique<UnparentedBoxes>();
        m_engine.setOperator(m_standIn.get());
    }
}

SetupFrame::~SetupFrame()
{
    if (m_standIn && m_engine.Operator() == m_standIn.get())
        m_engine.setOperator(nullptr);
}

const std::array<QString, SetupFrame::kTabs> &SetupFrame::TabCaptions()
{
    static const std::array<QString, kTabs> captions = { QStringLiteral("Email History"),
        QStringLiteral("Fax History"), QStringLiteral("Recipients"), QStringLiteral("Comm Setup"),
        QStringLiteral("Alarm Setup"), QStringLiteral("Alarm Priority") };
    return captions;
}

void SetupFrame::Load()
{
    // The engine has loaded the set-up; the pages show it (marking themselves changed on the way) and
    // the clean marks at the end leave every page clean, as the window's load does.
    const AlertSetup &setup = m_engine.setup();
    alarms.Fill(setup.catLevelsLoaded);
    if (setup.priorityDefsLoaded)
        priority.Fill();
    PTabFrameStyle();
    TabSet(QStringLiteral("Form_Load"));
    SSTab1 = 0;
    recipients.lblContactErr.text.clear();
    comm.PCommSetupClean();
    alarms.PAlarmSetupClean();
    priority.PAlarmPriorityClean();
    notifyChanged();
}

void SetupFrame::PTabFrameStyle()
{
    // The page frames carry no border and no caption; the views draw them that way from the start.
}

void SetupFrame::TabSet(const QString &name)
{
    for (SetupControl &f : Frame1) {
        f.enabled = false;
        f.visible = false;
    }
    static const QStringList kFocus = { QStringLiteral("lvwHist_0"), QStringLiteral("lvwHist_1"),
        QStringLiteral("lvwMainContacts"), QStringLiteral("txtMailServer"), QString(), QString() };
    const int page = int(std::find(TabCaptions().begin(), TabCaptions().end(), name) - TabCaptions().begin());
    if (page < kTabs) {
        Frame1[page].enabled = Frame1[page].visible = true;
        SetFocus(kFocus.at(page));
    } else if (name == QLatin1String("Form_Load")) {
        Frame1[0].enabled = Frame1[0].visible = true;
    } else if (name == QLatin1String("New") || name == QLatin1String("Edit")) {
        SetFocus(QStringLiteral("txtContactsFName"));
    } else if (name == QLatin1String("Status Report")) {
        SetFocus(QStringLiteral("lstStatus"));
    }
    notifyChanged();
}

bool SetupFrame::AnyPageChanged() const
{
    return comm.changed() || alarms.changed() || priority.changed();
}

void SetupFrame::HideWarnings()
{
    for (SetupControl &w : lblChangeWarning)
        w.visible = false;
    cmdStatus.visible = true;
}

void SetupFrame::setTab(int index)
{
    if (index < 0 || index >= kTabs || index == SSTab1)
        return;
    const int previous = SSTab1;
    SSTab1 = index;
    SSTab1_Click(previous);
}

void SetupFrame::SSTab1_Click(int previousTab)
{
    if (AnyPageChanged()) {
        if (m_guardBusy)
            return;
        m_guardBusy = true;
        for (SetupControl &w : lblChangeWarning)
            w.visible = true;
        cmdStatus.visible = false;
        // Back to the page that holds the edits; the frame of the page clicked never shows.
        setTab(previousTab);
        m_guardBusy = false;
        notifyChanged();
        return;
    }
    HideWarnings();
    TabSet(TabCaptions().at(SSTab1));
    m_guardBusy = false;
}

int SetupFrame::ProfileMsgBox(const QString &prompt, int buttons, const QString &title)
{
    if (AlertOperator *op = m_engine.Operator())
        return op->ProfileMsgBox(prompt, buttons, title);
    return FShowMsgBox(nullptr, prompt, qint16(buttons), title);
}

// ---- The status report panel and the start-up notice -------------------------------------------------

void SetupFrame::cmdStatus_Click()
{
    picStatus.visible = true;
    TabSet(QStringLiteral("Status Report"));
}

void SetupFrame::cmdStatusClose_Click()
{
    picStatus.visible = false;
    // The tab is set without its click, so the guard does not run.
    SSTab1 = 3;
    TabSet(TabCaptions().at(SSTab1));
}

void SetupFrame::cmdStatusClear_Click()
{
    m_engine.log().lstStatus.clear();
    notifyChanged();
}

void SetupFrame::cmdViewLogFile_Click()
{
    const QString path = m_engine.log().FilePath();
    // The file is handed to the desktop as a document; a missing viewer (or file) is logged the way a
    // program that cannot be started was.
    if (!QFileInfo::exists(path) || !openUrl || !openUrl(QUrl::fromLocalFile(path)))
        LogError(&m_engine.log(), ErrorInfo { 53, QStringLiteral("File not found") },
            QStringLiteral("cmdViewLogFile_Click"));
}

void SetupFrame::cmdCloseMsgBox_Click()
{
    m_engine.picMsgBoxVisible = false;
    // The notice covered whichever page was on top: its first control takes the focus.
    SetFocus(QStringLiteral("Frame1_%1").arg(SSTab1));
    emit m_engine.setupChanged();
    notifyChanged();
}
