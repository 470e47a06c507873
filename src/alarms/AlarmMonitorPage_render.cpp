// The alarm monitor's pages: drawing the monitor's state, and the keys and mouse moves it takes.
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QTreeWidget>

#include <algorithm>

#include "alarms/AlarmMonitorPage.h"
#include "coreui/ControlNames.h"

namespace
{
void PaintLabel(QLabel *label, const AlarmDeviation::Paint &paint)
{
    QPalette p = label->palette();
    const QColor back(paint.back), fore(paint.fore);
    if (p.color(QPalette::Window) == back && p.color(QPalette::WindowText) == fore)
        return;
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::WindowText, fore);
    label->setPalette(p);
}

void SetTick(QCheckBox *box, bool on)
{
    const QSignalBlocker block(box);
    box->setChecked(on);
}

// A display read by a name of its own (the key pad's "Key Pad Entry") tells its text as its
// description.
void SetText(QLabel *label, const QString &text)
{
    if (label->text() != text)
        SetDisplayText(label, text);
}

bool SameRows(const QList<AlarmDeviation::StatusRow> &a, const QList<AlarmDeviation::StatusRow> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype n = 0; n < a.size(); ++n)
        if (a[n].alm != b[n].alm || a[n].ena != b[n].ena || a[n].description != b[n].description
            || a[n].started != b[n].started || a[n].cleared != b[n].cleared)
            return false;
    return true;
}
} // namespace

void AlarmMonitorPage::Render()
{
    const AlarmDeviation &m = m_monitor;
    setEnabled(m.Enabled());
    {
        const QSignalBlocker block(tbAlarmControl);
        tbAlarmControl->setCurrentIndex(m.SelectedTab() - 1);
    }
    tbAlarmControl->setEnabled(m.TabStripEnabled());
    const bool keyPad = m.KeyPadShown();
    m_pages->setCurrentWidget(keyPad ? fraCalc : fraAlarm[size_t(qBound(1, m.PageShown(), 4))]);
    if (keyPad && !m_keyPadWasShown)
        fraCalc->setFocus(Qt::OtherFocusReason); // the keys typed go to the key pad
    m_keyPadWasShown = keyPad;

    // "Control"
    for (int k = 0; k < 3; ++k)
        SetTick(chkControl[size_t(k)], m.ControlTicked(k));
    SetTick(chkGraph, m.ShowOnGraphTicked());
    chkGraph->setEnabled(m.ShowOnGraphEnabled());
    fraChDisplay[1]->setTitle(m.Ch1Caption());
    fraChDisplay[2]->setTitle(m.Ch2Caption());
    for (int which = 0; which < 4; ++which)
        SetText(m_valueLabels[size_t(which)], m.ValueText(which));
    for (int i = 1; i <= 4; ++i) {
        PaintLabel(lblAlmStat[size_t(i)], m.AlarmItem(i).stat);
        PaintLabel(lblADelStat[size_t(i)], m.AlarmItem(i).delayStat);
        PaintLabel(lblDevStat[size_t(i)], m.DevItem(i).stat);
        PaintLabel(lblDelStat[size_t(i)], m.DevItem(i).delayStat);
    }
    SetText(lblAlmSetInfo, m.SetInfo());
    if (m.InfoCursor())
        setCursor(Qt::WhatsThisCursor);
    else
        unsetCursor();

    // "Limits" and "Deviations"
    RenderItems(false);
    RenderItems(true);
    const bool ch2 = m.Ch2Visible();
    for (QGroupBox *box : { fraChDisplay[2], fraChAlarm[2], fraChDev[2] })
        box->setVisible(ch2);
    for (int n = 1; n <= 3; ++n) {
        cmdControl[size_t(n)]->setVisible(m.ClearButtonVisible(n));
        lblMessage[size_t(n)]->setVisible(!m.ClearButtonVisible(n));
    }
    RenderStatusList();

    // The key pad. It takes the focus when it opens (its keys take none): read by its caption and
    // what is being entered.
    SetAccessibleName(fraCalc, QStringLiteral("Key Pad Entry for: ") + m.DataTitle());
    SetText(lblDataTitle, m.DataTitle());
    SetText(lblDataValue, m.DataValue());
    SetText(lblReadout, m.Readout());
    cmdNumber[10]->setVisible(m.SignKeysVisible());
    cmdNumber[11]->setVisible(m.SignKeysVisible());
}

void AlarmMonitorPage::RenderItems(bool deviation)
{
    const bool locked = m_monitor.DelaysLocked(deviation);
    for (int i = 1; i <= 4; ++i) {
        const ItemControls &c = (deviation ? m_dev : m_limit)[size_t(i)];
        const AlarmDeviation::Item &item = deviation ? m_monitor.DevItem(i) : m_monitor.AlarmItem(i);
        SetText(c.value, item.limit);
        SetText(c.delayValue, item.delay);
        SetTick(c.enable, item.enable == 1);
        SetTick(c.delayEnable, item.delayEnable == 1);
        c.delaySet->setEnabled(!locked);
        c.delayEnable->setEnabled(!locked);
    }
}

void AlarmMonitorPage::RenderStatusList()
{
    const QList<AlarmDeviation::StatusRow> &rows = m_monitor.StatusList();
    if (SameRows(rows, m_shownRows))
        return;
    const bool sameShape = rows.size() == m_shownRows.size();
    if (!sameShape) {
        lvwAlarmInfo->clear();
        for (qsizetype n = 0; n < rows.size(); ++n)
            lvwAlarmInfo->addTopLevelItem(new QTreeWidgetItem(lvwAlarmInfo));
        SetStatusColumnWidths();
    }
    for (qsizetype n = 0; n < rows.size(); ++n) {
        const AlarmDeviation::StatusRow &r = rows[n];
        QTreeWidgetItem *item = lvwAlarmInfo->topLevelItem(int(n));
        const bool changedTimes
            = sameShape && (r.started != m_shownRows[n].started || r.cleared != m_shownRows[n].cleared);
        const QString texts[] = { r.alm, r.ena, r.description, r.started, r.cleared };
        for (int col = 0; col < 5; ++col)
            item->setText(col, texts[col]);
        // A start or a clear brings its row into view.
        if (changedTimes)
            lvwAlarmInfo->scrollToItem(item);
    }
    m_shownRows = rows;
}

bool AlarmMonitorPage::KeyPreview(QEvent *event)
{
    if (!m_monitor.KeyPadShown() || m_monitor.EntryKind() == 0)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    int code = 0;
    switch (key->key()) {
    case Qt::Key_Backspace:
        code = 8;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        code = 13;
        break;
    default:
        if (key->text().size() == 1)
            code = key->text().at(0).unicode();
        break;
    }
    // Only the keys the key pad knows are taken; Escape and the rest pass on.
    return code != 0 && m_monitor.KeyPress(code);
}

bool AlarmMonitorPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress)
        return KeyPreview(event);
    // The summary's columns share the list's width, which it learns only once laid out.
    if (event->type() == QEvent::Resize && watched == lvwAlarmInfo->viewport())
        SetStatusColumnWidths();
    if (event->type() == QEvent::MouseMove) {
        for (int i = 1; i <= 4; ++i) {
            if (watched == lblAlmStat[size_t(i)] || watched == lblDevStat[size_t(i)]) {
                m_monitor.ShowSetInfo(watched == lblDevStat[size_t(i)], i);
                return true; // not passed on: its frame would take it for a move over the background
            }
        }
        // The background of the "Control" page, its channel frames, value labels and the tab strip
        // empty the info line; the other pages leave it.
        const bool background = watched == this || watched == fraAlarm[1] || watched == fraChDisplay[1]
            || watched == fraChDisplay[2] || watched == tbAlarmControl
            || std::find(m_valueLabels.begin(), m_valueLabels.end(), watched) != m_valueLabels.end();
        // A move that a control on them passed on is not over the background.
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        if (background && !static_cast<QWidget *>(watched)->childAt(at))
            m_monitor.PClearSetInfo();
    }
    return false;
}
