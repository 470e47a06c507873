/*
 * Builds the page's widgets once in the constructor: four frames under a tab bar, with the message
 * log below. From then on it only mirrors the control's QuarlexView, in Render, which runs on each
 * ViewChanged signal. Input flows the other way: tab, button and check clicks, address edits and
 * keys, and lamp and status-page clicks go to the control's On methods through connections and the
 * event filter. The control changes the view and queues the redraw. After each render, HandOnFocus
 * keeps keyboard focus on the connection buttons as they hide or go grey.
 */
#include "quarlex/QuarlexPage.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/TextRules.h"
#include "quarlex/QuarlexControl.h"

namespace
{
// Two marker values map to the palette's button and base colours, so those follow the style. Any
// other value has red in its low byte, green in the next and blue in the third. For example,
// 0x0000FF is pure red and 0xFF0000 is pure blue. The top byte is ignored.
QColor ColorOf(quint32 bgr, const QPalette &palette)
{
    if (bgr == QuarlexColor::ButtonFace)
        return palette.color(QPalette::Button);
    if (bgr == QuarlexColor::WindowBackground)
        return palette.color(QPalette::Base);
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// Replaces the label's whole style sheet with the two colours. The text colour defaults to black.
void Paint(QLabel *label, quint32 back, quint32 fore = QuarlexColor::Black)
{
    const QPalette &p = label->palette();
    label->setStyleSheet(QStringLiteral("background-color: %1; color: %2;")
                             .arg(ColorOf(back, p).name(), ColorOf(fore, p).name()));
}

// A sunken panel for read-only values, at least 110 pixels wide. The sensor page lowers this to
// 80.
QLabel *ValueLabel(QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(110);
    l->setAutoFillBackground(true);
    return l;
}

// Each entry holds a caption and the tab's data. The order fixes the control's tab numbers: entry
// 0 is tab 1 (info), entry 1 is tab 2 (export), and entries 2 to 11 are tabs 3 to 12 for units 0
// to 9.
const char *const kTabs[][2] = { { "Quarlex Info", "QUARLEX" }, { "Export Enables", "LOGEN" },
    { "Master", "MAS" }, { "S1", "S01" }, { "S2", "S02" }, { "S3", "S03" }, { "S4", "S04" }, { "S5", "S05" },
    { "S6", "S06" }, { "S7", "S07" }, { "S8", "S08" }, { "S9", "S09" } };
} // namespace

QuarlexPage::QuarlexPage(QuarlexControl &control, QWidget *parent)
    : QWidget(parent)
    , m_control(control)
{
    setObjectName(QStringLiteral("QuarlexControl"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("tbQuarlex"));
    m_tabs->setExpanding(false);
    for (const auto &t : kTabs) {
        const int i = m_tabs->addTab(QString::fromLatin1(t[0]));
        m_tabs->setTabData(i, QString::fromLatin1(t[1]));
    }
    layout->addWidget(m_tabs);
    // The index into m_fratabs equals the view's page number, which Render relies on: 0 is status,
    // 1 info, 2 export, 3 sensors.
    m_fratabs[0] = buildStatus();
    m_fratabs[1] = buildInfo();
    m_fratabs[2] = buildExport();
    m_fratabs[3] = buildSensors();
    for (QWidget *w : m_fratabs)
        layout->addWidget(w);
    m_log = new QTreeWidget(this);
    m_log->setObjectName(QStringLiteral("lvwMessageLog"));
    m_log->setAccessibleName(QStringLiteral("Quarlex Messages"));
    m_log->setHeaderLabels(
        { QStringLiteral("Log Item"), QStringLiteral("Source"), QStringLiteral("Status Message") });
    m_log->setRootIsDecorated(false);
    m_log->setColumnWidth(0, 60);
    m_log->setColumnWidth(1, 150);
    // Stretch 1 gives the log all the spare height.
    layout->addWidget(m_log, 1);
    // QTabBar counts tabs from 0 and the control from 1, hence the plus one. A click outside any
    // tab gives -1 and is dropped, as are clicks that arrive while Render runs.
    connect(m_tabs, &QTabBar::tabBarClicked, this, [this](int i) {
        if (!m_rendering && i >= 0)
            m_control.OnTabClick(i + 1);
    });
    connect(&m_control, &QuarlexControl::ViewChanged, this, &QuarlexPage::Render);
    connect(&m_control, &QuarlexControl::FocusAddress, this, [this] { m_txtTCPIP->setFocus(); });
    // Draws once now, so the widgets show the view before its first change.
    Render();
}

// Captions and values fill columns 0 and 1 in rows 0 to 5. The address prompt, the address box,
// the buttons and the lamps sit in columns 2 to 4.
QWidget *QuarlexPage::buildInfo()
{
    auto *f = new QWidget(this);
    f->setObjectName(QStringLiteral("fratabs1"));
    auto *g = new QGridLayout(f);
    const char *const captions[] = { "Quarlex Name", "Quarlex ID", "Quarlex Units", " Reading Unit",
        "Chamber Units", "Total Slaves Connected" };
    for (int r = 0; r < 6; ++r) {
        auto *caption = new QLabel(QString::fromLatin1(captions[r]), f);
        g->addWidget(caption, r, 0);
        QLabel *v = ValueLabel(f);
        caption->setBuddy(v); // read by its caption while it shows nothing
        if (r == 3) {
            m_lblCurRd = v;
        } else {
            // Row 3 is the reading-unit label. The other rows fill m_lblquarlex in order: rows 0
            // to 2 give 0 to 2, and rows 4 and 5 give 3 and 4. So index 3 is Chamber Units and
            // index 4 is Total Slaves, which the tooltips below rely on.
            const int k = r < 3 ? r : r - 1;
            m_lblquarlex[size_t(k)] = v;
            v->setObjectName(QStringLiteral("lblquarlex%1").arg(k));
        }
        g->addWidget(v, r, 1);
    }
    m_lblquarlex[3]->setToolTip(QStringLiteral("When YELLOW, Quarlex Units are converted to match chamber."));
    m_lblquarlex[4]->setToolTip(QStringLiteral("Total number of slaves connected."));
    m_lblPrompt = new QLabel(QStringLiteral("Quarlex IP ADDRESS"), f);
    m_lblPrompt->setAlignment(Qt::AlignCenter);
    m_lblPrompt->setToolTip(QStringLiteral("When GREEN, Quarlex is communicating normally."));
    g->addWidget(m_lblPrompt, 0, 2, 1, 3);
    m_txtTCPIP = new QLineEdit(f);
    m_txtTCPIP->setObjectName(QStringLiteral("txtTCPIP"));
    m_lblPrompt->setBuddy(m_txtTCPIP);
    m_txtTCPIP->setAlignment(Qt::AlignCenter);
    QFont bold = m_txtTCPIP->font();
    bold.setBold(true);
    bold.setItalic(true);
    m_txtTCPIP->setFont(bold);
    m_txtTCPIP->setToolTip(QStringLiteral("Enter Quarlex IP Address here, then press the <Enter> key."));
    // The filter handles Enter, limits typed characters, and reports lost focus.
    m_txtTCPIP->installEventFilter(this);
    g->addWidget(m_txtTCPIP, 1, 2, 1, 3);
    // textEdited fires only for the operator's own edits, not for setText. So Render writing the
    // view's address back does not echo to the control.
    connect(m_txtTCPIP, &QLineEdit::textEdited, this,
        [this](const QString &t) { m_control.OnAddressChanged(t); });
    const char *const buttons[] = { "Connect", "Disconnect", "Accept" };
    for (int i = 0; i < 3; ++i) {
        auto *b = new QPushButton(QString::fromLatin1(buttons[i]), f);
        b->setObjectName(QStringLiteral("cmdConnect%1").arg(i));
        m_cmdConnect[size_t(i)] = b;
        g->addWidget(b, 2, 2 + i);
        // The index passed on is 0 for Connect, 1 for Disconnect and 2 for Accept.
        connect(b, &QPushButton::clicked, this, [this, i] { m_control.OnConnectClick(i); });
    }
    const char *const leds[] = { "COMM", "SND", "RCV", "TIMEOUT" };
    auto *row = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        // A 14-pixel square. Render's 7-pixel border radius turns it into a round lamp.
        auto *shape = new QLabel(f);
        shape->setFixedSize(14, 14);
        m_shpLeds[size_t(i)] = shape;
        auto *caption = new QLabel(QString::fromLatin1(leds[i]), f);
        // Every caption is filtered, but only a release on caption 0 does anything.
        caption->installEventFilter(this);
        m_lblLeds[size_t(i)] = caption;
        row->addWidget(shape);
        row->addWidget(caption);
    }
    row->addStretch(1);
    g->addLayout(row, 3, 2, 1, 3);
    g->setColumnStretch(5, 1);
    return f;
}

QWidget *QuarlexPage::buildExport()
{
    auto *f = new QWidget(this);
    f->setObjectName(QStringLiteral("fratabs2"));
    auto *g = new QGridLayout(f);
    // Ten toggle buttons in two rows of five, each with its label below. Unit u goes to row
    // (u/5)*2, column u%5. For example, u=7 goes to row 2, column 2, with its label in row 3.
    for (int u = 0; u < 10; ++u) {
        auto *b = new QPushButton(u == 0 ? QStringLiteral("MASTER") : QStringLiteral("S%1").arg(u), f);
        b->setCheckable(true);
        b->setObjectName(QStringLiteral("chkLogEnable%1").arg(u));
        auto *l = new QLabel(f);
        l->setAlignment(Qt::AlignCenter);
        l->setAutoFillBackground(true);
        m_chkLogEnable[size_t(u)] = b;
        m_lblUnit[size_t(u)] = l;
        g->addWidget(b, (u / 5) * 2, u % 5);
        g->addWidget(l, (u / 5) * 2 + 1, u % 5);
        // Passes on the new checked state as 1 or 0. Render resets the check from the view
        // afterwards, so the control decides the final state.
        connect(b, &QPushButton::clicked, this,
            [this, u](bool on) { m_control.OnLogEnableClick(u, on ? 1 : 0); });
    }
    return f;
}

QWidget *QuarlexPage::buildSensors()
{
    m_sensorFrame = new QGroupBox(this);
    m_sensorFrame->setObjectName(QStringLiteral("fratabs3"));
    auto *g = new QGridLayout(m_sensorFrame);
    // Sensor i goes to row i%4, with its name in column (i/4)*2 and its value in the next column.
    // For example, i=9 goes to row 1, columns 4 and 5.
    for (int i = 0; i < 16; ++i) {
        auto *name = new QLabel(m_sensorFrame);
        auto *value = ValueLabel(m_sensorFrame);
        value->setMinimumWidth(80);
        m_lblSentype[size_t(i)] = name;
        m_lblSenVal[size_t(i)] = value;
        g->addWidget(name, i % 4, (i / 4) * 2);
        g->addWidget(value, i % 4, (i / 4) * 2 + 1);
    }
    return m_sensorFrame;
}

QWidget *QuarlexPage::buildStatus()
{
    auto *f = new QGroupBox(QStringLiteral("Communication  Status"), this);
    f->setObjectName(QStringLiteral("fratabs0"));
    auto *g = new QGridLayout(f);
    const char *const captions[] = { "Commands Sent", "Connected Slaves", "Command Timeouts",
        "Command Parse Err", "Data Parse Err", "Invalid Commands", "Current Command", "Previous Command" };
    for (int i = 0; i < 8; ++i) {
        g->addWidget(new QLabel(QString::fromLatin1(captions[i]), f), i, 0);
        QLabel *v = ValueLabel(f);
        m_lblStsValue[size_t(i)] = v;
        g->addWidget(v, i, 1);
    }
    // Painted once here. Render only sets the status texts, so this colour stays.
    Paint(m_lblStsValue[7], QuarlexColor::PreviousCommand);
    const char *const raw[] = { "Current Raw Data", "Previous Raw Data" };
    for (int i = 0; i < 2; ++i) {
        // The captions sit in rows 0 and 4 of column 2. Each text box spans the three rows below
        // its caption (1 to 3 and 5 to 7).
        g->addWidget(new QLabel(QString::fromLatin1(raw[i]), f), 0 + i * 4, 2);
        auto *t = new QPlainTextEdit(f);
        t->setReadOnly(true);
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_txtRawData[size_t(i)] = t;
        g->addWidget(t, 1 + i * 4, 2, 3, 1);
    }
    m_lblClick = new QLabel(QStringLiteral("Click here to return"), f);
    // The label and the frame itself are both filtered, so a mouse release on either closes the
    // status page.
    m_lblClick->installEventFilter(this);
    f->installEventFilter(this);
    g->addWidget(m_lblClick, 8, 0, 1, 3);
    return f;
}

// Passes every event on to QWidget::eventFilter, except Enter and swallowed characters typed into
// the address box.
bool QuarlexPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtTCPIP) {
        if (event->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            // Consumed here, so the line edit does not handle the key as well.
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                m_control.OnAddressEnter();
                return true;
            }
            const QString t = k->text();
            // Digits, "." and Backspace; every other character typed is swallowed. Tab and the other
            // keys that type no printable character go on (Tab leaves the box).
            if (t.size() == 1 && t[0].isPrint() && !t[0].isDigit() && t[0] != u'.')
                return true;
        } else if (event->type() == QEvent::FocusOut) {
            // Only reported: the event still goes on, so the box loses focus as usual.
            m_control.OnAddressLostFocus();
        } else if (event->type() == QEvent::MouseButtonRelease
            && m_txtTCPIP->text().toUpper() == u"ENTER IP ADDRESS HERE") {
            // This happens only while the box shows the prompt text, in any letter case. Selecting
            // all of it lets the first keystroke replace it.
            m_txtTCPIP->selectAll();
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        // Releases on the COMM caption go to OnLedClick. The other lamp captions do nothing.
        if (watched == m_lblLeds[0])
            m_control.OnLedClick(0);
        else if (watched == m_lblClick || watched == m_fratabs[0])
            m_control.OnCommStatusClose();
    }
    return QWidget::eventFilter(watched, event);
}

// Writes every field of the view into its widget on each call. Only the address box and the raw
// data boxes are compared first, so unchanged text is not rewritten.
void QuarlexPage::Render()
{
    const QuarlexView &v = m_control.View();
    // Taken before any widget changes, so HandOnFocus can tell whether the widget that had focus
    // was a connection button that has now been hidden or disabled.
    QWidget *const before = QApplication::focusWidget();
    m_rendering = true;
    setEnabled(v.enabled);
    // The tab bar hides while the status page is open.
    m_tabs->setVisible(v.tabsVisible && !v.commStatusOpen);
    m_tabs->setEnabled(v.tabsEnabled);
    m_tabs->setCurrentIndex(v.selectedTab - 1);
    for (int i = 0; i < 4; ++i) {
        // With the status page open, only frame 0 shows. Otherwise only the frame for shownPage
        // shows, and frame 0 never does, so page 0 or -1 shows no frame.
        const bool shown = v.commStatusOpen ? i == 0 : i == v.shownPage && i != 0;
        m_fratabs[size_t(i)]->setVisible(shown);
    }
    m_log->setVisible(!v.commStatusOpen);
    for (int i = 0; i < 5; ++i) {
        m_lblquarlex[size_t(i)]->setText(v.lblquarlex[size_t(i)]);
        Paint(m_lblquarlex[size_t(i)], v.lblquarlexBack[size_t(i)]);
    }
    m_lblCurRd->setText(v.lblCurRd);
    Paint(m_lblPrompt, v.promptBack);
    // Rewriting identical text would move the cursor while the operator is typing.
    if (m_txtTCPIP->text() != v.txtTCPIP)
        m_txtTCPIP->setText(v.txtTCPIP);
    m_txtTCPIP->setEnabled(v.txtEnabled);
    m_cmdConnect[0]->setEnabled(v.connectEnabled);
    m_cmdConnect[0]->setVisible(v.connectVisible);
    m_cmdConnect[1]->setEnabled(v.disconnectEnabled);
    m_cmdConnect[2]->setEnabled(v.acceptEnabled);
    m_cmdConnect[2]->setVisible(v.acceptVisible);
    for (int i = 0; i < 4; ++i) {
        const QColor c = ColorOf(v.leds[size_t(i)], palette());
        m_shpLeds[size_t(i)]->setStyleSheet(
            QStringLiteral("background-color: %1; border-radius: 7px; border: 1px solid black;")
                .arg(c.name()));
    }
    for (int u = 0; u < 10; ++u) {
        QPushButton *b = m_chkLogEnable[size_t(u)];
        // Checked only when the value is 1; any other value unchecks the button.
        b->setChecked(v.chkValue[size_t(u)] == 1);
        b->setEnabled(v.chkEnabled[size_t(u)]);
        m_lblUnit[size_t(u)]->setText(v.lblUnit[size_t(u)]);
        // A zero colour means unset and falls back to the button face, so black cannot be shown as
        // a unit's background.
        Paint(m_lblUnit[size_t(u)],
            v.lblUnitBack[size_t(u)] ? v.lblUnitBack[size_t(u)] : QuarlexColor::ButtonFace);
    }
    m_sensorFrame->setTitle(v.sensorCaption);
    for (int i = 0; i < 16; ++i) {
        m_lblSentype[size_t(i)]->setVisible(v.sensorLabelsVisible);
        m_lblSenVal[size_t(i)]->setVisible(v.sensorLabelsVisible);
        m_lblSentype[size_t(i)]->setText(v.lblSentype[size_t(i)]);
        m_lblSenVal[size_t(i)]->setText(v.lblSenVal[size_t(i)]);
        // A zero background falls back to the window background. The text colour is passed on as
        // given.
        Paint(m_lblSenVal[size_t(i)],
            v.senValBack[size_t(i)] ? v.senValBack[size_t(i)] : QuarlexColor::WindowBackground,
            v.senValFore[size_t(i)]);
    }
    for (int i = 0; i < 8; ++i)
        m_lblStsValue[size_t(i)]->setText(v.lblStsValue[size_t(i)]);
    for (int i = 0; i < 2; ++i)
        if (m_txtRawData[size_t(i)]->toPlainText() != v.txtRawData[size_t(i)])
            m_txtRawData[size_t(i)]->setPlainText(v.txtRawData[size_t(i)]);
    // The log is rebuilt from the view on every render, and the selection comes only from
    // selectedLogRow.
    m_log->clear();
    for (size_t r = 0; r < v.log.size(); ++r) {
        const QuarlexLogRow &row = v.log[r];
        auto *item = new QTreeWidgetItem(m_log, { row.item, row.source, row.message });
        item->setToolTip(0, QStringLiteral("LogTime is ") + FormatStamp(row.time));
        if (int(r) == v.selectedLogRow) {
            item->setSelected(true);
            m_log->scrollToItem(item);
        }
    }
    // Cleared before HandOnFocus, so any focus moves it makes are no longer part of the render.
    m_rendering = false;
    HandOnFocus(before);
}

// Connect hides and Disconnect goes grey as the connection changes, with the focus on them when the
// operator pressed them from the keyboard: the focus goes to the button that takes the pressed one's
// place (Disconnect once the box has answered, Connect again after a disconnect or a failed connect),
// not to whatever control follows in the Tab order; meanwhile it waits on a shown control.
void QuarlexPage::HandOnFocus(QWidget *before)
{
    const auto usable = [](const QWidget *w) { return w && w->isVisible() && w->isEnabled(); };
    // True only when the widget that had focus before the render was one of the three connection
    // buttons and is now hidden or disabled. The focus it gave up is then remembered and watched.
    const bool pressedGone = std::find(m_cmdConnect.begin(), m_cmdConnect.end(), before) != m_cmdConnect.end()
        && !usable(before);
    QWidget *focus = QApplication::focusWidget();
    if (pressedGone) {
        m_focusPending = true;
        m_focusParked = focus;
    }
    if (!m_focusPending)
        return;
    // A pending hand-over is dropped once focus sits anywhere other than where it was parked.
    if (focus != m_focusParked) {
        m_focusPending = false; // the operator has moved on
        return;
    }
    // Disconnect is tried before Connect. For example, after Connect is pressed and the box
    // answers, Connect hides and Disconnect becomes enabled, so the focus moves to Disconnect.
    for (QWidget *w : { m_cmdConnect[1], m_cmdConnect[0] })
        if (usable(w)) {
            m_focusPending = false;
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    // Neither button is ready yet and the parked widget still works, so the focus waits there.
    if (usable(focus))
        return;
    // Otherwise the focus parks on Accept or, failing that, on the address box. It is remembered
    // so the next render sees it as still parked.
    for (QWidget *w : { static_cast<QWidget *>(m_cmdConnect[2]), static_cast<QWidget *>(m_txtTCPIP) })
        if (usable(w)) {
            w->setFocus(Qt::OtherFocusReason);
            m_focusParked = w;
            return;
        }
}
