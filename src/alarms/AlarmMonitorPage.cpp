// The alarm monitor's pages: the controls and their wiring to the monitor.
#include "alarms/AlarmMonitorPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

#include "coreui/ControlNames.h"

namespace
{
// A control keeps its system name; arrays carry the index as the chamber window's controls do.
template <class W> W *Named(W *w, const char *name, int index = -1)
{
    // The "index" property is set only for controls in an array; a single control passes -1.
    w->setObjectName(QLatin1String(name));
    if (index >= 0)
        w->setProperty("index", index);
    return w;
}

// A bordered value display.
QLabel *ValueLabel(QWidget *parent, const char *name, int index = -1)
{
    auto *l = Named(new QLabel(parent), name, index);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    // Plain text keeps a value from being read as rich text.
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(56);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// A state or DELAY label: painted by the monitor's colours.
QLabel *StateLabel(QWidget *parent, const QString &caption, const char *name, int index)
{
    auto *l = Named(new QLabel(caption, parent), name, index);
    l->setFrameShape(QFrame::Box);
    // The background colour set in the palette is drawn only when the label fills its background.
    l->setAutoFillBackground(true);
    l->setTextFormat(Qt::PlainText);
    l->setMouseTracking(true);
    return l;
}
} // namespace

AlarmMonitorPage::AlarmMonitorPage(AlarmDeviation &monitor, QWidget *parent)
    : QWidget(parent)
    , m_monitor(monitor)
{
    setObjectName(QStringLiteral("AlarmDeviation1"));
    setMouseTracking(true);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(0);
    // The tab order "Control", "Limits", "Deviations", "Alarm Status Summary" gives tab numbers 1
    // to 4, the same as the pages.
    tbAlarmControl = Named(new QTabBar(this), "tbAlarmControl");
    tbAlarmControl->setMouseTracking(true);
    tbAlarmControl->setExpanding(false);
    for (const char *caption : { "Control", "Limits", "Deviations", "Alarm Status Summary" })
        tbAlarmControl->addTab(QLatin1String(caption));
    outer->addWidget(tbAlarmControl);
    m_pages = new QStackedWidget(this);
    m_pages->setFrameShape(QFrame::StyledPanel);
    outer->addWidget(m_pages, 1);

    // fraAlarm is indexed by page number, so slot 0 stays unused.
    fraAlarm[1] = BuildControlPage();
    fraAlarm[2] = BuildItemPage(false);
    fraAlarm[3] = BuildItemPage(true);
    fraAlarm[4] = BuildSummaryPage();
    // The order in which pages are added puts pages 1 to 4 at stack indexes 0 to 3 and the key pad
    // at index 4.
    for (int p = 1; p <= 4; ++p) {
        Named(fraAlarm[size_t(p)], "fraAlarm", p);
        m_pages->addWidget(fraAlarm[size_t(p)]);
    }
    fraCalc = Named(BuildKeyPad(), "fraCalc");
    m_pages->addWidget(fraCalc);

    // currentChanged gives a 0-based index. The value passed on is one higher, and values outside
    // 1 to 4 are ignored by the monitor.
    connect(tbAlarmControl, &QTabBar::currentChanged, this,
        [this](int index) { m_monitor.tbAlarmControl_Click(index + 1); });
    connect(&m_monitor, &AlarmDeviation::Changed, this, &AlarmMonitorPage::Render);
    // Key preview: the key pad sees the keys typed on any of the pages' controls.
    installEventFilter(this);
    // findChildren only finds controls that already exist, so the filter is installed after every
    // page is built. A control added later would not be filtered.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    Render();
}

QWidget *AlarmMonitorPage::BuildControlPage()
{
    auto *page = new QWidget;
    page->setMouseTracking(true);
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(6, 4, 6, 4);
    const char *captions[] = { "Enable Limit Alarm", "Enable Deviation Alarm", "Enable Fax / Email Alert" };
    auto *switches = new QVBoxLayout;
    for (int k = 0; k < 3; ++k) {
        // Box k matches ControlTicked(k): 0 for limit, 1 for deviation, 2 for fax/email.
        chkControl[size_t(k)] = Named(new QCheckBox(QLatin1String(captions[k]), page), "chkControl", k);
        switches->addWidget(chkControl[size_t(k)]);
    }
    chkGraph = Named(new QCheckBox(QStringLiteral("Show Alarms on Graph"), page), "chkGraph");
    switches->addWidget(chkGraph);
    switches->addStretch(1);
    grid->addLayout(switches, 0, 0);
    grid->addWidget(BuildChannelDisplay(1), 0, 1);
    grid->addWidget(BuildChannelDisplay(2), 0, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    lblAlmSetInfo = Named(new QLabel(page), "lblAlmSetInfo");
    lblAlmSetInfo->setTextFormat(Qt::PlainText);
    lblAlmSetInfo->setMouseTracking(true);
    grid->addWidget(lblAlmSetInfo, 1, 0, 1, 3);
    grid->setRowStretch(0, 1);

    // clicked fires only for the operator's clicks, not for setChecked, so setting the boxes while
    // rendering does not call the monitor back.
    connect(chkControl[0], &QCheckBox::clicked, this, [this](bool on) { m_monitor.SetLimitCheck(on); });
    connect(chkControl[1], &QCheckBox::clicked, this, [this](bool on) { m_monitor.SetDevCheck(on); });
    connect(chkControl[2], &QCheckBox::clicked, this, [this](bool on) { m_monitor.SetFaxEmailAlert(on); });
    // The page is redrawn right after the graph box changes.
    connect(chkGraph, &QCheckBox::clicked, this, [this](bool on) {
        m_monitor.SetShowOnGraph(on);
        Render();
    });
    return page;
}

QGroupBox *AlarmMonitorPage::BuildChannelDisplay(int channel)
{
    auto *box = Named(new QGroupBox(QStringLiteral("Channel %1").arg(channel)),
        channel == 1 ? "fraCH1Display" : "fraCH2Display");
    box->setMouseTracking(true);
    fraChDisplay[size_t(channel)] = box;
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(2);
    static const char *const kValueNames[] = { "lblCh1SetPT", "lblCh1Actual", "lblCh2SetPT", "lblCh2Actual" };
    for (int k = 0; k < 2; ++k) {
        // Value labels 0 to 3 are CH1 set point, CH1 actual, CH2 set point and CH2 actual. For
        // example, channel 2 with k = 1 gives index 3, "lblCh2Actual".
        const int which = (channel - 1) * 2 + k;
        grid->addWidget(
            new QLabel(k == 0 ? QStringLiteral("Set Point") : QStringLiteral("Actual"), box), 0, k);
        m_valueLabels[size_t(which)] = ValueLabel(box, kValueNames[which]);
        m_valueLabels[size_t(which)]->setMouseTracking(true);
        grid->addWidget(m_valueLabels[size_t(which)], 1, k);
    }
    // Rows 0 and 1 hold the values. From row 2 come the channel's two limit items and then its two
    // deviation items. For channel 1 that is limit items 1 and 2 on rows 2 and 3, and deviation
    // items 1 and 2 on rows 4 and 5.
    int row = 2;
    for (bool deviation : { false, true }) {
        for (int i = channel * 2 - 1; i <= channel * 2; ++i, ++row) {
            QLabel *stat = StateLabel(
                box, AlarmDeviation::StateCaption(deviation, i), deviation ? "lblDevStat" : "lblAlmStat", i);
            QLabel *delay
                = StateLabel(box, QStringLiteral(" DELAY"), deviation ? "lblDelStat" : "lblADelStat", i);
            (deviation ? lblDevStat : lblAlmStat)[size_t(i)] = stat;
            (deviation ? lblDelStat : lblADelStat)[size_t(i)] = delay;
            grid->addWidget(stat, row, 0);
            grid->addWidget(delay, row, 1);
        }
    }
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setRowStretch(row, 1);
    return box;
}

QWidget *AlarmMonitorPage::BuildItemPage(bool deviation)
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(6, 4, 6, 4);
    // Each array of five is indexed by item number 1 to 4. Channel c holds items 2c - 1 and 2c,
    // and each item takes two rows: limit, then delay.
    std::array<ItemControls, 5> &items = deviation ? m_dev : m_limit;
    for (int channel = 1; channel <= 2; ++channel) {
        const QString caption = deviation ? QStringLiteral("CH %1 Deviation").arg(channel)
                                          : QStringLiteral("CH %1 Alarm").arg(channel);
        const char *frameName = deviation ? (channel == 1 ? "fraCh1Dev" : "fraCh2Dev")
                                          : (channel == 1 ? "fraCh1Alarm" : "fraCh2Alarm");
        auto *box = Named(new QGroupBox(caption, page), frameName);
        (deviation ? fraChDev : fraChAlarm)[size_t(channel)] = box;
        auto *g = new QGridLayout(box);
        g->setContentsMargins(4, 2, 4, 2);
        g->setVerticalSpacing(2);
        int row = 0;
        for (int i = channel * 2 - 1; i <= channel * 2; ++i) {
            ItemControls &c = items[size_t(i)];
            c.title
                = Named(new QLabel(AlarmDeviation::ItemTitle(i), box), deviation ? "lblDev" : "lblSet", i);
            c.value = ValueLabel(box, deviation ? "lblDevLimit" : "lblAlarmLimit", i);
            c.set = Named(new QPushButton(QStringLiteral("Set"), box), deviation ? "cmdDev" : "cmdAlm", i);
            c.enable
                = Named(new QCheckBox(QStringLiteral("Enable"), box), deviation ? "chkDev" : "chkAlarm", i);
            c.delayTitle
                = Named(new QLabel(QStringLiteral("Delay Secs"), box), deviation ? "lblDel" : "lblADel", i);
            c.delayValue = ValueLabel(box, deviation ? "lblDelVal" : "lblADelVal", i);
            c.delaySet
                = Named(new QPushButton(QStringLiteral("Set"), box), deviation ? "cmdDly" : "cmdADly", i);
            c.delayEnable
                = Named(new QCheckBox(QStringLiteral("Enable"), box), deviation ? "chkDly" : "chkADly", i);
            for (QPushButton *b : { c.set, c.delaySet })
                b->setMaximumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("Set")) + 24);
            // Eight "Set" buttons and eight "Enable" boxes: each read with the limit it belongs to.
            const QString item = caption + u' ' + AlarmDeviation::ItemTitle(i);
            for (QWidget *w : { static_cast<QWidget *>(c.set), static_cast<QWidget *>(c.enable) })
                NameInContext(w, item);
            for (QWidget *w : { static_cast<QWidget *>(c.delaySet), static_cast<QWidget *>(c.delayEnable) })
                NameInContext(w, item + QStringLiteral(" Delay"));
            c.title->setBuddy(c.value);
            c.delayTitle->setBuddy(c.delayValue);
            g->addWidget(c.title, row, 0);
            g->addWidget(c.value, row, 1);
            g->addWidget(c.set, row, 2);
            g->addWidget(c.enable, row, 3);
            g->addWidget(c.delayTitle, row + 1, 0);
            g->addWidget(c.delayValue, row + 1, 1);
            g->addWidget(c.delaySet, row + 1, 2);
            g->addWidget(c.delayEnable, row + 1, 3);
            row += 2;

            using T = AlarmDeviation::Target;
            connect(c.set, &QPushButton::clicked, this,
                [this, deviation, i] { m_monitor.OpenEntry(deviation ? T::Deviation : T::Limit, i); });
            connect(c.delaySet, &QPushButton::clicked, this, [this, deviation, i] {
                m_monitor.OpenEntry(deviation ? T::DeviationDelay : T::LimitDelay, i);
            });
            // The box is redrawn after the call because a tick the monitor refuses may emit no
            // Changed. For example, a delay tick while checking is on would otherwise keep its
            // false state.
            connect(c.enable, &QCheckBox::clicked, this, [this, deviation, i](bool on) {
                deviation ? m_monitor.SetDevEnable(i, on) : m_monitor.SetAlarmEnable(i, on);
                Render();
            });
            connect(c.delayEnable, &QCheckBox::clicked, this, [this, deviation, i](bool on) {
                deviation ? m_monitor.SetDevDelayEnable(i, on) : m_monitor.SetAlarmDelayEnable(i, on);
                Render();
            });
        }
        g->setColumnStretch(1, 1);
        g->setRowStretch(row, 1);
        grid->addWidget(box, 0, channel - 1);
    }
    // n is 1 on the limits page and 2 on the deviations page, matching ClearSettings and
    // ClearButtonVisible. The summary page uses 3.
    const int n = deviation ? 2 : 1;
    cmdControl[size_t(n)] = Named(new QPushButton(deviation ? QStringLiteral("Clear Deviation Settings")
                                                            : QStringLiteral("Clear Alarm Settings"),
                                      page),
        "cmdControl", n);
    lblMessage[size_t(n)]
        = Named(new QLabel(deviation ? QStringLiteral("When Deviation checking is Enabled - Delay "
                                                      "Settings can not be changed.")
                                     : QStringLiteral("When Alarm checking is Enabled - Delay Settings "
                                                      "can not be changed."),
                    page),
            "lblMessage", n);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(cmdControl[size_t(n)]);
    bottom->addWidget(lblMessage[size_t(n)]);
    bottom->addStretch(1);
    // The row of the clear button and the message spans both channel columns.
    grid->addLayout(bottom, 1, 0, 1, 2);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    connect(cmdControl[size_t(n)], &QPushButton::clicked, this, [this, n] { m_monitor.ClearSettings(n); });
    return page;
}

QWidget *AlarmMonitorPage::BuildSummaryPage()
{
    auto *page = new QWidget;
    auto *box = new QVBoxLayout(page);
    box->setContentsMargins(6, 4, 6, 4);
    lvwAlarmInfo = Named(new QTreeWidget(page), "lvwAlarmInfo");
    lvwAlarmInfo->setAccessibleName(QStringLiteral("Alarm Status Summary"));
    lvwAlarmInfo->setRootIsDecorated(false);
    lvwAlarmInfo->setSelectionMode(QAbstractItemView::NoSelection);
    // These are the five columns sized by SetStatusColumnWidths, in the order 0 to 4.
    lvwAlarmInfo->setHeaderLabels(
        { QStringLiteral("ALM"), QStringLiteral("ENA"), QStringLiteral("DESCRIPTIOM"),
            QStringLiteral("TIME ALM STARTED "), QStringLiteral("TIME ALM CLEARED ") });
    lvwAlarmInfo->header()->setStretchLastSection(true);
    box->addWidget(lvwAlarmInfo, 1);
    cmdControl[3] = Named(new QPushButton(QStringLiteral("Clear Status Summary"), page), "cmdControl", 3);
    lblMessage[3]
        = Named(new QLabel(QStringLiteral("Checking is  Enabled - Status can not be cleared."), page),
            "lblMessage", 3);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(cmdControl[3]);
    bottom->addWidget(lblMessage[3]);
    bottom->addStretch(1);
    box->addLayout(bottom);
    connect(cmdControl[3], &QPushButton::clicked, this, [this] { m_monitor.ClearSettings(3); });
    return page;
}

QWidget *AlarmMonitorPage::BuildKeyPad()
{
    auto *page = new QWidget;
    page->setFocusPolicy(Qt::StrongFocus);
    auto *row = new QHBoxLayout(page);
    row->setContentsMargins(6, 4, 6, 4);
    auto *left = new QVBoxLayout;
    // The label's index is 3.
    left->addWidget(Named(new QLabel(QStringLiteral("Key Pad Entry for:"), page), "lblcaption", 3));
    lblDataTitle = ValueLabel(page, "lblDataTitle");
    lblDataValue = ValueLabel(page, "lblDataValue");
    lblDataValue->setAutoFillBackground(true);
    lblDataTitle->setBuddy(lblDataValue); // the value is read by the item's title
    // The Base role makes the entered value show on the palette's input background.
    lblDataValue->setBackgroundRole(QPalette::Base);
    left->addWidget(lblDataTitle);
    left->addWidget(lblDataValue);
    left->addStretch(1);
    row->addLayout(left, 1);

    auto *pad = Named(new QGroupBox(page), "fraKeyPad");
    auto *g = new QGridLayout(pad);
    g->setContentsMargins(4, 4, 4, 4);
    g->setSpacing(3);
    lblReadout = ValueLabel(pad, "lblReadout");
    lblReadout->setAccessibleName(QStringLiteral("Key Pad Entry"));
    lblReadout->setAutoFillBackground(true);
    // The readout is painted with yellow behind black text.
    QPalette yellow = lblReadout->palette();
    yellow.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0x00));
    yellow.setColor(QPalette::WindowText, Qt::black);
    lblReadout->setPalette(yellow);
    lblReadout->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    lblReadout->setMinimumHeight(lblReadout->fontMetrics().height() + 10);
    g->addWidget(lblReadout, 0, 0, 1, 3);
    // 7 8 9 / 4 5 6 / 1 2 3 / +/- 0 .
    static const int kLayout[4][3] = { { 7, 8, 9 }, { 4, 5, 6 }, { 1, 2, 3 }, { 10, 0, 11 } };
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            const int k = kLayout[r][c];
            const QString caption = k == 10 ? QStringLiteral("+/-")
                : k == 11                   ? QStringLiteral(".")
                                            : QString::number(k);
            auto *b = Named(new QPushButton(caption, pad), "cmdNumber", k);
            // With no focus, a click leaves keyboard focus where it was, so typed keys keep
            // reaching the filtered controls.
            b->setFocusPolicy(Qt::NoFocus);
            cmdNumber[size_t(k)] = b;
            g->addWidget(b, r + 1, c);
            connect(b, &QPushButton::clicked, this, [this, k] { m_monitor.cmdNumber_Click(k); });
        }
    // The control keys in a column beside the readout and the digits, one to a row of the grid so
    // that each lines up with its row: BS beside the readout, then CE, Clr Value, Cancel, OK.
    static const int kControlOrder[] = { 3, 1, 4, 0, 2 };
    static const char *const kControlCaptions[] = { "C&ancel", "C&E", "&OK", "&BS", "Clr Value" };
    for (int r = 0; r < 5; ++r) {
        const int k = kControlOrder[r];
        auto *b = Named(new QPushButton(QString::fromLatin1(kControlCaptions[k]), pad), "cmdCntrl", k);
        b->setFocusPolicy(Qt::NoFocus);
        cmdCntrl[size_t(k)] = b;
        g->addWidget(b, r, 3);
        connect(b, &QPushButton::clicked, this, [this, k] { m_monitor.cmdCntrl_Click(k); });
    }
    // The pad keeps a hand's size on a wide window; the space left stays empty below and beside it.
    pad->setMaximumWidth(pad->sizeHint().width() * 3 / 2);
    auto *right = new QVBoxLayout;
    right->addWidget(pad);
    right->addStretch(1);
    // The pad's column gets twice the stretch of the entry labels' column.
    row->addLayout(right, 2);
    return page;
}

void AlarmMonitorPage::SetStatusColumnWidths()
{
    // The widths follow the list's width: ALM and ENA narrow, the three texts wide.
    const int w = lvwAlarmInfo->viewport()->width();
    // Example for a width of 600: ALM and ENA get lround(150) / 3 = 50 each, DESCRIPTIOM gets 150,
    // and the two times get int(157.9) = 157 and int(162.2) = 162.
    const int narrow = int(std::lround(w / 4.0)) / 3;
    QHeaderView *header = lvwAlarmInfo->header();
    header->resizeSection(0, narrow);
    header->resizeSection(1, narrow);
    header->resizeSection(2, w / 4);
    header->resizeSection(3, int(w / 3.8));
    header->resizeSection(4, int(w / 3.7));
}

void AlarmMonitorPage::resizeEvent(QResizeEvent *event)
{
    // The base class is handled first, so the viewport already has its new width when the columns
    // are sized again.
    QWidget::resizeEvent(event);
    SetStatusColumnWidths();
}
