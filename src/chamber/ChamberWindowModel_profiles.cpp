// The Profiles page: download state, the compile and run-control step lists with their step details,
// the run-parameter grid, and the two information lists the set-up sizes.
#include <cmath>

#include "chamber/ChamberWindowModel.h"
#include "chamber/ProfileLists.h"
#include "core/ControllerModels.h"
#include "platform/TextRules.h"

namespace
{

const QString kStats = QStringLiteral("fraProFileStats");
const QString kView = QStringLiteral("fraProfileView");
const QString kRun = QStringLiteral("fraRunProfile");
const QString kGrid = QStringLiteral("msFGRunParm6");
const QString kProfile = QStringLiteral("lvwProfile");
const QString kRunList = QStringLiteral("lvwRunProfile");
constexpr int kParked = 10000;
// PResetListView's margin: 200 "millimetres" taken as twips after the conversion to pixels, about 50
// pixels at 96 dpi.
constexpr int kHeaderMarginTwips = 756;
// A header's text width in twips: the view's font gives about 7 pixels a character.
constexpr int kTwipsPerChar = 105;

struct GridLayout {
    InterfaceId model;
    const char *captions;
    bool blankCaptions; // the decoder writes its own captions when a run is reported
    bool wordWrap;
};

constexpr GridLayout kGrids[] = {
    { InterfaceId::QY3, "1,2,3,4,5,6,7,8", true, false },
    { InterfaceId::W942, "TIME REM,HRs,MINs,SECs,JMPS CMPLT", false, false },
    { InterfaceId::P1460, "SEG. MODE,END ON,START ON,AUTO HOLD,DEV. HOLD,PRESET x60,LOOPS,LOOPS CMP", false,
        true },
    { InterfaceId::Y750, "REM TIME,PATTERN,SEG NO,SEG USE,RCY,ALL RCY,START,END", false, false },
    { InterfaceId::WF4, "TIME REM,HRs,MINs,SECs,JMP CNT", false, false },
};

const GridLayout *FindGrid(qint32 id)
{
    for (const GridLayout &g : kGrids)
        if (IsModel(id, g.model))
            return &g;
    return nullptr;
}

int HeaderWidth(const QString &header)
{
    return int(TrimBlanks(header).size()) * kTwipsPerChar + kHeaderMarginTwips;
}

void ClearList(ListState &l)
{
    l.rows.clear();
    l.columns.clear();
    l.selectedRow = -1;
}

} // namespace

void ChamberWindowModel::PResetProfileViews()
{
    m_controls.SetPanelText(QStringLiteral("stsCaption"), -1, QStringLiteral("Profile"), QString());
    m_controls.SetCaption(QStringLiteral("lblProFileMonitor"), -1, QStringLiteral(" N/A"));
    m_controls.SetCaption(QStringLiteral("lblProfileJmpStep"), -1, QStringLiteral("N/A"));
    m_controls.SetCaption(QStringLiteral("lblProfileJumps"), -1, QStringLiteral("N/A"));
    m_cntrlr->setProfileView(true);
    m_cntrlr->setRunProfile(true);
    for (const QString &f : { kRun, kView })
        m_controls.Set(f, -1, [](ControlState &c) {
            c.left = kParked;
            c.enabled = false;
        });
    const GridLayout *g = FindGrid(InterfaceID());
    if (!g)
        return;
    const QStringList captions = QString::fromLatin1(g->captions).split(u',');
    const int n = int(captions.size());
    m_controls.EditGrid(kGrid, [&](GridState &s) {
        if (g->wordWrap) {
            s.rowHeights = { int(std::lround(s.height / 3.0 * 1.7)), 0 };
            s.rowHeights[1] = int(std::lround(double(s.height - s.rowHeights[0])));
        } else {
            const int h = int(std::lround(double(s.height) / s.rows));
            s.rowHeights = { h, h };
        }
        const int w = int(std::lround(double(s.width) / n));
        s.cols = n;
        s.wordWrap = g->wordWrap;
        s.colWidths = QVector<int>(n, w);
        s.colAlignment = QVector<int>(n, 4);
        s.cells = { QStringList(), QStringList() };
        for (int i = 0; i < n; ++i) {
            s.cells[0] << (g->blankCaptions ? QString() : captions[i]);
            s.cells[1] << QString();
        }
        s.visible = false;
    });
}

void ChamberWindowModel::PShowProfileInfo(int mode)
{
    clsChamberCntrl &l = *m_cntrlr;
    const QString label = QStringLiteral("lblProfile");
    const int labels[] = { 0, 1, 2, 3, 4, 900 };
    auto clearValues = [&] {
        for (int i : labels)
            m_controls.SetCaption(label, i, QString());
        for (const QString &list : { kProfile, kRunList, QStringLiteral("lvwRunStep") })
            m_controls.EditList(list, -1, ClearList);
    };
    auto clearRunValues = [&] {
        if (!FindGrid(InterfaceID()))
            return;
        m_controls.EditGrid(kGrid, [](GridState &s) {
            if (s.cells.size() > 1)
                for (QString &cell : s.cells[1])
                    cell.clear();
        });
    };
    switch (mode) {
    case 0:
        m_controls.SetCaption(label, 0, l.ProfileName());
        m_controls.SetCaption(label, 1, QString::number(l.ProfileTTLSteps()));
        m_controls.SetCaption(label, 2, QString::number(l.ProfileMaxSteps()));
        // Both are read-and-clear: each refresh shows what was sent since the previous one.
        m_controls.SetCaption(label, 4, QString::number(l.PFCurrentStep()));
        m_controls.SetCaption(label, 3, l.PFCurrentCMDStr());
        m_controls.SetCaption(label, 900, l.ProfileMsg());
        break;
    case -1:
        clearValues();
        clearRunValues();
        break;
    case -2:
        clearValues();
        m_controls.SetPanelText(QStringLiteral("stsCaption"), -1, QStringLiteral("Profile"), QString());
        m_controls.SetCaption(QStringLiteral("lblProFileMonitor"), -1, QStringLiteral(" N/A"));
        m_controls.SetCaption(QStringLiteral("lblProfileJmpStep"), -1, QStringLiteral("N/A"));
        m_controls.SetCaption(QStringLiteral("lblProfileJumps"), -1, QStringLiteral("N/A"));
        l.setProfileView(true);
        l.setRunProfile(true);
        for (const QString &f : { kRun, kView })
            m_controls.Set(f, -1, [](ControlState &c) {
                c.left = kParked;
                c.enabled = false;
            });
        clearRunValues();
        break;
    case -3:
        clearRunValues();
        break;
    default:
        break;
    }
}

void ChamberWindowModel::PFillProfileList(
    int interfaceId, const QString &columns, const QString &rows, const QString &list)
{
    if (columns.isEmpty() || rows.isEmpty())
        return;
    const HeaderForm form = FHeaderForm(interfaceId);
    m_controls.EditList(list, -1, [&](ListState &l) {
        ClearList(l);
        if (form == HeaderForm::None)
            return;
        for (const QString &h : FStepListHeaders(columns, form))
            l.columns.append({ h, HeaderWidth(h) });
        // Two columns: the second takes what the first leaves of the list (it may come out narrow).
        if (l.columns.size() == 2)
            l.columns[1].width = l.width - (l.columns[0].width + l.columns[1].width);
        l.rows = FStepListRows(rows);
    });
}

bool ChamberWindowModel::ViewShown(const QString &frame) const
{
    return m_controls.Get(frame).left == m_controls.Get(kStats).left;
}

void ChamberWindowModel::cmdProfView_Click(int index)
{
    if (index != 0 || !ViewShown(kView) || m_controls.List(kProfile).rows.isEmpty())
        return;
    m_cntrlr->setProfileView(true);
    m_controls.Set(kView, -1, [](ControlState &c) {
        c.enabled = false;
        c.left = kParked;
    });
    m_controls.EditList(QStringLiteral("lvwStepData"), -1, ClearList);
}

void ChamberWindowModel::PSizeInfoListColumns()
{
    auto even = [](ListState &l) {
        l.rows.clear();
        const int n = int(l.columns.size());
        for (ListColumn &c : l.columns)
            c.width = l.width / n;
    };
    if (IsModel(InterfaceID(), InterfaceId::QY5)) {
        m_controls.EditList(QStringLiteral("lstMachine"), -1, even);
    } else if (IsModel(InterfaceID(), InterfaceId::WF4)) {
        for (int i = 1; i <= 3; ++i)
            m_controls.EditList(QStringLiteral("lstAlm7"), i, [&](ListState &l) {
                even(l);
                l.tag.clear();
            });
    }
}

void ChamberWindowModel::OnProfileItemClick(int row)
{
    PStepDetail(false, row);
}

void ChamberWindowModel::OnRunProfileItemClick(int row)
{
    PStepDetail(true, row);
}

void ChamberWindowModel::PStepDetail(bool runView, int row)
{
    clsChamberCntrl &l = *m_cntrlr;
    const QString list = runView ? kRunList : kProfile;
    const QString detail = runView ? QStringLiteral("lvwRunStep") : QStringLiteral("lvwStepData");
    auto flag = [&] { return runView ? l.RunProfile() : l.ProfileView(); };
    auto setFlag = [&](bool v) { runView ? l.setRunProfile(v) : l.setProfileView(v); };
    const ListState &rows = m_controls.List(list);
    if (!flag() || row < 0 || row >= rows.rows.size() || !rows.rows[row].selected)
        return;
    setFlag(false);
    m_controls.EditList(list, -1, [row](ListState &s) { s.ensureVisibleRow = row; });
    const ListRow item = m_controls.List(list).rows[row];
    if (item.tag.isEmpty()) {
        setFlag(true);
        return;
    }
    const HeaderForm form = FHeaderForm(InterfaceID());
    if (form != HeaderForm::None) {
        const QString columns = FDetailColumnList(item.tag);
        if (!runView)
            m_controls.SetCaption(QStringLiteral("txtSqlString"), -1, columns + QStringLiteral("\r\n"));
        const QString found = l.GetProfileDisplaysSteps(columns, item.text);
        m_controls.EditList(detail, -1, [&](ListState &s) {
            ClearList(s);
            for (const QString &name : item.tag.split(u':')) {
                const QString h = FHeaderText(name, form);
                s.columns.append({ h, HeaderWidth(h) });
            }
            s.rows = FDetailRows(found);
        });
    }
    if (runView)
        setFlag(true);
}

void ChamberWindowModel::lvwProfile_Input()
{
    m_cntrlr->setProfileView(true);
}

void ChamberWindowModel::lvwRunProfile_Input()
{
    m_cntrlr->setRunProfile(true);
}

void ChamberWindowModel::PSelectRunProfileStep(const QString &strStep)
{
    const ListState &l = m_controls.List(kRunList);
    if (l.rows.isEmpty() || Val(strStep) == Val(l.tag))
        return;
    int row = int(l.rows.size()) - 1;
    for (int i = 0; i < l.rows.size(); ++i)
        if (l.rows[i].text == TrimBlanks(strStep)) {
            row = i;
            break;
        }
    m_controls.EditList(kRunList, -1, [&](ListState &s) {
        for (ListRow &r : s.rows)
            r.selected = false;
        s.rows[row].selected = true;
        s.selectedRow = row;
        s.ensureVisibleRow = row;
        s.tag = strStep;
    });
    OnRunProfileItemClick(row);
}
