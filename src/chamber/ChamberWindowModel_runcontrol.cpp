// The download-control and run-control buttons of the Profiles page, the download events, and the
// Yokogawa pattern and mode controls.
#include "chamber/ChamberWindowModel.h"
#include "chamber/OleColours.h"
#include "core/ControllerModels.h"
#include "core/texts/ControllerCodeTexts.h"
#include "platform/TextRules.h"

namespace
{

const QString kNProfile = QStringLiteral("cmdNProfile");
const QString kProfCntrl = QStringLiteral("cmdProfCntrl");
const QString kRunView = QStringLiteral("fraRunProfile");
const QString kNotConnected
    = QStringLiteral(" Chamber must be communicating to use this function, connect to a chamber first.");
const QString kBusy = QStringLiteral("Currently processing a command... Please Wait");
constexpr int kParked = 10000;
constexpr qint32 kY750Program = 1;

enum RunButton { rbReturn = 0, rbStart = 1, rbHold = 2, rbResume = 3, rbLoad = 4 };

// One call of a model's builder: key, value, and whether more writes of the same list follow.
struct RunCall {
    int key;
    int value;
    bool list;
};

// The Start, Hold, Resume and Load commands of the models with run control.
struct RunCommands {
    InterfaceId model;
    QVector<RunCall> start, hold, resume, load;
    int startKey; // the key whose absence means the run cannot be started
};

const QVector<RunCommands> &RunTable()
{
    static const QVector<RunCommands> t = {
        { InterfaceId::QY3, { { 147, 0, false } }, { { 148, 0, false } }, { { 149, 0, false } }, {}, 147 },
        { InterfaceId::QY5, { { 395, 0, false } }, { { 396, 0, false } }, { { 397, 0, false } },
            { { 394, 0, false } }, 395 },
        { InterfaceId::W942, { { 447, 0, false } }, { { 448, 0, false } }, { { 449, 0, false } }, {}, 447 },
        // The Partlow's start value is filled in from the profile number.
        { InterfaceId::P1460, { { 539, 20, false } }, { { 539, 2, false } }, { { 539, 3, false } }, {}, 539 },
        { InterfaceId::Y750, { { 617, 1, true }, { 695, 1, true }, { 611, 1, false } },
            { { 612, -1, false } }, { { 612, -1, false } }, {}, 611 },
        { InterfaceId::WF4, { { 747, 0, true }, { 748, 0, true }, { 749, 0, true }, { 753, 0, false } },
            { { 751, 0, true }, { 753, 0, false } }, { { 750, 0, true }, { 753, 0, false } }, {}, 753 },
    };
    return t;
}

const RunCommands *FindRun(qint32 id)
{
    for (const RunCommands &r : RunTable())
        if (IsModel(id, r.model))
            return &r;
    return nullptr;
}

} // namespace

void ChamberWindowModel::SetRunButtons(const char *states)
{
    for (int i = 0; i < 5; ++i)
        m_controls.SetEnabled(kProfCntrl, i, states[i] == 'T');
}

void ChamberWindowModel::cmdNProfile_Click(int index)
{
    clsChamberCntrl &l = *m_cntrlr;
    if (index != 0 && !l.ConStatus())
        PShowStatusMsg(
            QStringLiteral("Chamber must be communicating to use this profile function, connect to a "
                           "chamber first."),
            false);
    else if (!l.ScaleSet())
        PShowStatusMsg(
            QStringLiteral("Please Set unit of measurement for this controller, then try again."), false);
    else if (index == 1 && FIsChamberRunning())
        PShowStatusMsg(QStringLiteral("Can not download profile while ")
                + QStringLiteral("controller is in this mode .... "),
            false);
    else
        PProfileAction(index);
    if (index != 0)
        FocusTabs();
}

bool ChamberWindowModel::FIsChamberRunning()
{
    const int id = InterfaceID();
    auto raw = [this](int code) { return m_points.DataValue(code); };
    switch (static_cast<InterfaceId>(id)) {
    case InterfaceId::QY3:
        return raw(105) != 0;
    case InterfaceId::QY4: {
        const double v = raw(200); // the run-mode letter: A, M or S allow a download
        return v != 65 && v != 77 && v != 83;
    }
    case InterfaceId::QY5:
        return raw(303) != 0 && raw(303) != 3;
    case InterfaceId::W942:
        return CheckedInt32(raw(402)) % 2 != 0;
    case InterfaceId::P1460:
        return m_controls.Caption(QStringLiteral("lblRun")).toUpper() == QLatin1String("RUNNING");
    case InterfaceId::Y750:
        return m_cntrlr->Y750Mode() != 0 && m_cntrlr->Y750Mode() != 2;
    case InterfaceId::WF4:
        return raw(700) != 0;
    case InterfaceId::T4800:
        // An invalid status word (-255) blocks too.
        return FGetT4800RunState(CheckedInt32(raw(801))) != 0;
    default:
        return true;
    }
}

void ChamberWindowModel::PCancelProfile()
{
    cmdNProfile_Click(2);
    PShowProfileInfo(-2);
}

void ChamberWindowModel::cntrlr_ProfileDownloadBegin()
{
    m_controls.SetPanelText(
        QStringLiteral("stsCaption"), -1, QStringLiteral("Profile"), QStringLiteral("Profile Download"));
}

void ChamberWindowModel::cntrlr_ProfileDownloadComplete()
{
    m_controls.SetPanelText(QStringLiteral("stsCaption"), -1, QStringLiteral("Profile"), QString());
    PShowProfileInfo(0);
    for (int i = 0; i < 5; ++i)
        m_controls.SetEnabled(kNProfile, i, true);
}

void ChamberWindowModel::Cntrlr_ProfileUpdate()
{
    PShowProfileInfo(0);
}

bool ChamberWindowModel::FResetRunControl()
{
    const int id = InterfaceID();
    const QStringList labels = { QStringLiteral("lblProFileMonitor"), QStringLiteral("lblProfileJmpStep"),
        QStringLiteral("lblJumpStpTitle"), QStringLiteral("lblProfileJumps"),
        QStringLiteral("lblJmpsRemTitle") };
    auto hideLabels = [&] {
        for (const QString &n : labels)
            m_controls.SetVisible(n, -1, false);
    };
    auto grid = [this](bool visible) {
        m_controls.EditGrid(QStringLiteral("msFGRunParm6"), [visible](GridState &g) { g.visible = visible; });
    };
    const bool qy5OnTcp
        = IsModel(id, InterfaceId::QY5) && IsMethod(m_cntrlr->CommMethodID(), CommMethod::TcpIp);
    if (IsModel(id, InterfaceId::QY3) || IsModel(id, InterfaceId::P1460) || IsModel(id, InterfaceId::Y750)
        || IsModel(id, InterfaceId::WF4) || IsModel(id, InterfaceId::W942)) {
        SetRunButtons("TTFFF");
        hideLabels();
        m_controls.SetCaption(QStringLiteral("lblJmpsRemTitle"), -1,
            IsModel(id, InterfaceId::W942) ? QStringLiteral("Jumps Completed") : QString());
        grid(true);
        return true;
    }
    if (qy5OnTcp) {
        // The Tavrel 5 loads stored profiles by name over TCP/IP only.
        SetRunButtons("TFFFT");
        hideLabels();
        m_controls.EditList(QStringLiteral("lvwRunProfile"), -1, [](ListState &l) { l.enabled = true; });
        m_controls.SetCaption(QStringLiteral("lblJmpsRemTitle"), -1, QString());
        grid(false);
        return true;
    }
    SetRunButtons("FFFFF");
    grid(false);
    return false;
}

void ChamberWindowModel::PSetRunControlState(int intRunState)
{
    const int id = InterfaceID();
    if (IsModel(id, InterfaceId::QY3) || IsModel(id, InterfaceId::W942) || IsModel(id, InterfaceId::Y750))
        SetRunButtons("TTFFF");
    else if (IsModel(id, InterfaceId::QY5))
        SetRunButtons(IsMethod(m_cntrlr->CommMethodID(), CommMethod::TcpIp) ? "TFFFT" : "FFFFF");
    else if (IsModel(id, InterfaceId::WF4)) {
        if (intRunState == 2)
            SetRunButtons("FFTFF");
        else if (intRunState == 3)
            SetRunButtons("TFFTF");
    } else
        SetRunButtons("FFFFF");
}

void ChamberWindowModel::cmdProfCntrl_Click(int index)
{
    clsChamberCntrl &l = *m_cntrlr;
    if (!l.ConStatus()) {
        PShowStatusMsg(kNotConnected, false);
        return;
    }
    const int id = InterfaceID();
    const RunCommands *run = FindRun(id);
    const bool yokogawa = IsModel(id, InterfaceId::Y750);
    const bool programMode = l.Y750Mode() == kY750Program;
    if (index == rbReturn) {
        if (!ViewShown(kRunView) || m_controls.List(QStringLiteral("lvwRunProfile")).rows.isEmpty())
            return;
        m_controls.Set(kRunView, -1, [](ControlState &c) {
            c.enabled = false;
            c.left = kParked;
        });
        if (!l.ProfileStart())
            return;
        if (IsModel(id, InterfaceId::QY5)) {
            PRunBuilder(398);
            m_controls.EditList(QStringLiteral("lvwRunProfile"), -1, [](ListState &s) { s.enabled = false; });
        } else if (IsModel(id, InterfaceId::P1460)) {
            PRunBuilder(539, 5);
        } else if (yokogawa) {
            l.setProfileStart(false);
            if (programMode)
                PRunBuilder(611, ValLong(m_controls.Get(QStringLiteral("fraPanel"), 6).tag));
            m_controls.SetEnabled(QStringLiteral("fraPanel"), 6, true);
        } else if (IsModel(id, InterfaceId::WF4)) {
            PRunBuilder(752, 0, true);
            PRunBuilder(753, 0, false);
        } else if (!IsModel(id, InterfaceId::QY3)) {
            return; // the Watlow 942 and the models without run control keep ProfileStart
        }
        l.setProfileStart(false);
        return;
    }
    // A run that cannot be started (the command set lacks the model's start command, or the operator
    // may not change the controller) sends nothing and leaves the buttons and ProfileStart alone.
    if (index == rbStart && run && (!l.VerifyButton(run->startKey) || !m_options.enableChanges)) {
        PShowStatusMsg(QStringLiteral("Start Command Not Available for this controller ...."), false);
        return;
    }
    static const char *const kStates[] = { nullptr, "FFTFF", "TFFTF", "FFTFF", "TTFFF" };
    if (index >= rbStart && index <= rbLoad)
        SetRunButtons(kStates[index]);
    if (run) {
        const QVector<RunCall> *calls = nullptr;
        switch (index) {
        case rbStart:
            calls = yokogawa && programMode ? nullptr : &run->start;
            if (yokogawa && !programMode) {
                m_controls.SetEnabled(QStringLiteral("fraPanel"), 6, false);
                m_controls.SetTag(QStringLiteral("fraPanel"), 6, QString::number(l.Y750Mode()));
            }
            break;
        case rbHold:
            calls = yokogawa && !programMode ? nullptr : &run->hold;
            break;
        case rbResume:
            calls = yokogawa && !programMode ? nullptr : &run->resume;
            break;
        case rbLoad:
            calls = &run->load;
            break;
        default:
            break;
        }
        if (calls)
            for (const RunCall &c : *calls) {
                const bool profileNumber = IsModel(id, InterfaceId::P1460) && index == rbStart;
                PRunBuilder(c.key, profileNumber ? l.ProfileNum() + c.value : c.value, c.list);
            }
    }
    if (index == rbStart) {
        if (run && !(yokogawa && programMode))
            l.setProfileStart(true);
        PSelectRunProfileStep(QStringLiteral("1"));
    }
}

void ChamberWindowModel::HSPtn_Change(int index, int value)
{
    const QString bar = QStringLiteral("HSPtn");
    if (!m_controls.Get(QStringLiteral("fraPTNInfo")).enabled)
        return;
    m_controls.SetValue(bar, index, value);
    if (!m_cntrlr->ConStatus())
        PShowStatusMsg(kNotConnected, false);
    else if (m_cntrlr->WriteMode())
        PShowStatusMsg(kBusy, false);
    else
        m_controls.SetCaption(QStringLiteral("lblPTNVal"), index, QString::number(value));
}

void ChamberWindowModel::cmdRun6_Click(int index)
{
    m_controls.Set(QStringLiteral("fraPTNInfo"), -1, [](ControlState &c) {
        c.enabled = false;
        c.left = kParked;
    });
    if (!m_cntrlr->ConStatus()) {
        PShowStatusMsg(kNotConnected, false);
    } else if (m_cntrlr->WriteMode()) {
        PShowStatusMsg(kBusy, false);
    } else if (index == 1) {
        PRunBuilder(617, -1, true);
        PRunBuilder(695, -1, true);
        PRunBuilder(611, -1, false);
        // The run is written only when both numbers are set; a list whose last write was left out is
        // still sent, so a pattern chosen without a segment reaches the controller now, not with some
        // later command. With nothing queued the link stays as it was: write mode over an empty list
        // would refuse every command until the next poll.
        if (m_cntrlr->WritesQueued())
            m_cntrlr->setWriteMode(true);
    }
}

void ChamberWindowModel::lblMode6_Click(int index)
{
    if (!m_cntrlr->ConStatus()) {
        PShowStatusMsg(kNotConnected, false);
        return;
    }
    if (m_cntrlr->WriteMode()) {
        PShowStatusMsg(kBusy, false);
        return;
    }
    PShowStatusMsg(QString(), false);
    switch (index) {
    case 0:
        PRunBuilder(696, 0);
        break;
    case 2:
        PRunBuilder(697, 2);
        break;
    case 3:
        if (m_controls.Get(QStringLiteral("lblMode6"), 1).backColor == kOleGreen)
            PRunBuilder(612, -1);
        else
            PShowStatusMsg(QStringLiteral("Must be in program mode to use the HOLD Function."), false);
        break;
    case 4:
        PRunBuilder(614, -1);
        break;
    case 5:
        PRunBuilder(615, -1);
        break;
    default:
        break;
    }
}

void ChamberWindowModel::lblMode6_MouseMove(int index)
{
    const int pointer = m_cntrlr->ConStatus() && index != 1 ? 10 : 0;
    if (m_state.mousePointer != pointer) {
        m_state.mousePointer = pointer;
        emit StateChanged();
    }
}
