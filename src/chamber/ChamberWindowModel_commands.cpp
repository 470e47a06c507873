// Command buttons, the central command dispatch, and the key pad.
#include "chamber/ChamberWindowModel.h"
#include "chamber/builders/CommandBuilder.h"
#include "core/texts/TextChecks.h"
#include "platform/TextRules.h"

namespace
{

const QString kReadout = QStringLiteral("lblReadout");
constexpr int kMaxDigits = 7;

} // namespace

void ChamberWindowModel::cmdChange_Click(int index)
{
    clsChamberCntrl &l = *m_cntrlr;
    if (!l.ConStatus())
        PShowStatusMsg(
            QStringLiteral(
                " Chamber must be communicating to use this function, connect to a chamber first."),
            false);
    else if (l.WriteMode())
        PShowStatusMsg(QStringLiteral("Currently processing a command... Please Wait"), false);
    else {
        PShowStatusMsg(QString(), false);
        PRunBuilder(index, index >= 600 && index <= 699 ? -1 : 0, false);
    }
    FocusTabs();
}

void ChamberWindowModel::PRunBuilder(int index, int value, bool buildList)
{
    // The one place that decides whether the operator may change the controller: buttons, tool bar,
    // run control and the Yokogawa mode labels all pass here.
    if (!m_options.enableChanges) {
        m_state.m_intKeyPadMode = 0;
        return;
    }
    FRunCommandBuilder(*this, index, value, buildList);
    if (m_state.m_intKeyPadMode != 0)
        PShowKeyPad(true);
    FocusTabs();
}

bool ChamberWindowModel::KeyPadOpen() const
{
    const QString pic = QStringLiteral("picCntrl");
    return m_controls.Has(pic, m_cntrlr->InterfaceID())
        && m_controls.Get(pic, m_cntrlr->InterfaceID()).left == -10000;
}

void ChamberWindowModel::PShowKeyPad(bool blnShow)
{
    const int id = InterfaceID();
    if (m_controls.Has(QStringLiteral("picCntrl"), id))
        m_controls.SetLeft(QStringLiteral("picCntrl"), id, blnShow ? -10000 : 0);
    m_controls.Set(QStringLiteral("fraKeyPadEntry"), -1, [blnShow](ControlState &c) {
        c.left = blnShow ? 0 : 10000;
        c.top = 0;
        c.enabled = blnShow;
    });
    m_controls.SetVisible(QStringLiteral("fraAUtils"), 4, !blnShow);
}

void ChamberWindowModel::cmdNumber_Click(int index)
{
    const QString entry = m_controls.Caption(kReadout);
    if (FCountDigits(entry) >= kMaxDigits) {
        PShowStatusMsg(QStringLiteral("Entry has reached its ") + QString::number(kMaxDigits)
                + QStringLiteral(" number limit...."),
            false);
    } else if (index == 10) {
        const double v = Val(entry);
        if (!entry.isEmpty() && v < 0)
            m_controls.SetCaption(kReadout, -1, NumberText(v * -1));
        else if (v != 0 && !entry.contains(u'-'))
            m_controls.SetCaption(kReadout, -1, u'-' + entry);
    } else if (index == 11) {
        if (!entry.contains(u'.'))
            m_controls.SetCaption(kReadout, -1, entry + u'.');
    } else if (index >= 0 && index <= 9) {
        m_controls.SetCaption(kReadout, -1, entry + QString::number(index));
    }
    FocusTabs();
}

void ChamberWindowModel::cmdCntrl_Click(int index)
{
    switch (index) {
    case 0:
        m_controls.SetCaption(kReadout, -1, QString());
        Default_TabSetup(m_state.m_strKeyPadTab);
        PShowKeyPad(false);
        m_state.m_strKeyPadTab.clear();
        m_state.m_intKeyPadMode = 0;
        break;
    case 1:
        m_controls.SetCaption(kReadout, -1, QString());
        break;
    case 2:
        m_controls.SetEnabled(QStringLiteral("fraKeyPad"), -1, false);
        PKeyPadCommit();
        m_controls.SetEnabled(QStringLiteral("fraKeyPad"), -1, true);
        break;
    case 3: {
        const QString entry = m_controls.Caption(kReadout);
        if (!entry.isEmpty())
            m_controls.SetCaption(kReadout, -1, entry.left(entry.size() - 1));
        break;
    }
    default:
        break;
    }
    FocusTabs();
}

bool ChamberWindowModel::KeyPress(int &keyAscii)
{
    if (!KeyPadOpen())
        return false;
    const int k = keyAscii;
    bool taken = true;
    if (k == 13 || k == 108) // Enter, or the letter l
        cmdCntrl_Click(2);
    else if (k == '+' || k == '-')
        cmdNumber_Click(10);
    else if (k == '.')
        cmdNumber_Click(11);
    else if (k >= '0' && k <= '9')
        cmdNumber_Click(k - '0');
    else
        taken = false;
    if (taken)
        keyAscii = 7;
    FocusTabs();
    return taken;
}

void ChamberWindowModel::Default_TabSetup(const QString &tabTitle)
{
    const QString tabs = QStringLiteral("sstChamberInfo");
    const int id = InterfaceID();
    if (!m_controls.Has(tabs, id))
        return;
    const QStringList captions = m_controls.Get(tabs, id).tabs;
    int selected = 0;
    for (int i = 0; i < captions.size() && !tabTitle.isEmpty(); ++i)
        if (captions[i].compare(tabTitle, Qt::CaseInsensitive) == 0) {
            selected = i;
            break;
        }
    m_controls.SetValue(tabs, id, selected);
    sstChamberInfo_Click(selected);
}
