// Builds the window's widgets from the panel tables: the shared controls and the chamber's own
// model's panel, each named as its control and placed in its parent's grid.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "chamber/panels/PanelTable.h"
#include "chamberui/frmChamber.h"
#include "coreui/ControlNames.h"
#include "coreui/LabelButton.h"
#include "coreui/OwnFocusList.h"

namespace
{

const char *const kToolKeys[] = { "Connect", "Disconnect", "On", "Off", "On2", "Off2" };

// What each status-bar panel shows, by its key.
const QHash<QString, QString> kPanelNames = {
    { QStringLiteral("Status"), QStringLiteral("Chamber Status") },
    { QStringLiteral("Chamber"), QStringLiteral("Chamber State") },
    { QStringLiteral("Program"), QStringLiteral("Program State") },
    { QStringLiteral("ConnectTime"), QStringLiteral("Connect Time") },
    { QStringLiteral("ChamberName"), QStringLiteral("Chamber Name") },
    { QStringLiteral("Chan1"), QStringLiteral("Channel 1 Reading") },
    { QStringLiteral("Ch2Cap"), QStringLiteral("Channel 2 Caption") },
    { QStringLiteral("Chan2"), QStringLiteral("Channel 2 Reading") },
    // The main window's message line, in the same frame, is "Status Message".
    { QStringLiteral("STATUS"), QStringLiteral("Chamber Status Message") },
    { QStringLiteral("AlarmSet"), QStringLiteral("Alarm Set") },
    { QStringLiteral("LogSet"), QStringLiteral("Logging Set") },
    { QStringLiteral("Profile"), QStringLiteral("Profile") },
    { QStringLiteral("PortInfo"), QStringLiteral("Port") },
    { QStringLiteral("Email"), QStringLiteral("Email Alerts") },
    { QStringLiteral("CmdSend"), QStringLiteral("Activity Lamp") },
};

QString CellKey(const QString &parent, int row, int col)
{
    return parent + u'|' + QString::number(row) + u'|' + QString::number(col);
}

// Puts the controls, in the order given, after every other control of the page in the Tab order.
void TabAfterPage(QWidget *page, const QList<QWidget *> &controls)
{
    QWidget *last = nullptr;
    for (QWidget *w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain())
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !controls.contains(w))
            last = w;
    for (QWidget *c : controls) {
        if (last)
            QWidget::setTabOrder(last, c);
        last = c;
    }
}

} // namespace

void frmChamber::BuildWindow()
{
    const int own = m_model->InterfaceID();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("picForm"));
    outer->addWidget(m_content);
    auto *grid = new QGridLayout(m_content);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(2);
    grid->addWidget(BuildToolBar(), 0, 0);
    grid->addWidget(BuildStatusBar(QStringLiteral("stsChamber"), own,
                        { QStringLiteral("Status"), QStringLiteral("Chamber"), QStringLiteral("Program") }),
        2, 0);
    grid->setRowStretch(1, 1);

    for (const PanelEntry &e : FWindowEntries()) {
        if (e.model >= 0 && e.model != own)
            continue;
        // The empty frame of tab 0 is never shown: the tab shows its own controls.
        if (e.name == QLatin1String("fraAUtils") && e.index == 0)
            continue;
        const QString parentKey = e.parent.isEmpty()
            ? QString()
            : ControlStore::Key(e.parent, e.parentIndex == kOwnPanel ? own : e.parentIndex);
        if (!parentKey.isEmpty() && !m_widgets.contains(parentKey))
            continue;
        QWidget *parent = parentKey.isEmpty() ? m_content : m_widgets.value(parentKey);
        QWidget *w = MakeWidget(e, parent);
        w->setObjectName(e.name);
        w->setProperty("index", e.index);
        if (!e.accessibleName.isEmpty())
            w->setAccessibleName(e.accessibleName);
        w->installEventFilter(this);
        m_widgets.insert(ControlStore::Key(e.name, e.index), w);
        Place(e, w);
        ConnectInput(e, w);
    }
    NameDisplays();
    // The Yokogawa's mode labels sit below the channels' buttons of their page, and Tab reads them so.
    QList<QWidget *> modeLabels;
    for (int index = 0; QWidget *l = Control(QStringLiteral("lblMode6"), index); ++index)
        modeLabels << l;
    if (QWidget *page = Control(QStringLiteral("pagTab0"), own); page && !modeLabels.isEmpty())
        TabAfterPage(page, modeLabels);
    // The services with a page of their own: each in the frame it names, filling it.
    ChamberServices &services = m_model->Services();
    for (const ServicePage &page : { services.trendChart->Page(), services.logging->Page(),
             services.alarms->Page(), services.quarlex->Page(), services.uut->Page() }) {
        QWidget *frame = page.widget && page.frame ? Control(QLatin1String(page.frame), page.index) : nullptr;
        if (auto *g = frame ? qobject_cast<QGridLayout *>(frame->layout()) : nullptr) {
            g->addWidget(page.widget, 0, 0);
            page.widget->show();
        }
    }
    // Controls keep to the top left of their frame, as the window laid them out; the containers of
    // the panel, the pages and the views fill their place.
    static const QStringList kFilled = { QStringLiteral("picChamber"), QStringLiteral("picCntrl"),
        QStringLiteral("fraCntrl"), QStringLiteral("fraAUtils"), QStringLiteral("fraEvents"),
        QStringLiteral("fraProfileView"), QStringLiteral("fraRunProfile"), QStringLiteral("fraKeyPadEntry"),
        QStringLiteral("fraKeyPad") };
    for (QWidget *w : std::as_const(m_widgets))
        if (auto *g = qobject_cast<QGridLayout *>(w->layout()); g && !kFilled.contains(w->objectName())) {
            g->setRowStretch(g->rowCount(), 1);
            g->setColumnStretch(g->columnCount(), 1);
        }
    // A frame of a model's panel that holds only raw-value stores (a channel the model lacks, a place
    // kept for hidden values) would show as an empty box.
    for (auto it = m_widgets.cbegin(); it != m_widgets.cend(); ++it) {
        auto *g = qobject_cast<QGroupBox *>(it.value());
        if (!g)
            continue;
        const QList<QWidget *> inside = g->findChildren<QWidget *>();
        if (std::all_of(inside.begin(), inside.end(),
                [](const QWidget *c) { return c->objectName() == QLatin1String("lblData"); }))
            m_emptyFrames.insert(it.key());
    }
    // The bottom strip: two status bars above the message line, two below.
    if (QWidget *strip = Control(QStringLiteral("picChamber"))) {
        auto *g = qobject_cast<QGridLayout *>(strip->layout());
        auto *top = new QWidget(strip);
        auto *topRow = new QHBoxLayout(top);
        topRow->setContentsMargins(0, 0, 0, 0);
        topRow->addWidget(
            BuildStatusBar(QStringLiteral("stsBStatus"), -1, { QStringLiteral("ConnectTime") }));
        topRow->addWidget(BuildStatusBar(QStringLiteral("stsCStatus"), -1,
                              { QStringLiteral("ChamberName"), QStringLiteral("Chan1"),
                                  QStringLiteral("Ch2Cap"), QStringLiteral("Chan2") }),
            1);
        g->addWidget(top, 0, 0);
        auto *bottom = new QWidget(strip);
        auto *bottomRow = new QHBoxLayout(bottom);
        bottomRow->setContentsMargins(0, 0, 0, 0);
        bottomRow->addWidget(BuildStatusBar(QStringLiteral("stsCaption"), -1,
                                 { QStringLiteral("STATUS"), QStringLiteral("AlarmSet"),
                                     QStringLiteral("LogSet"), QStringLiteral("Profile") }),
            1);
        bottomRow->addWidget(
            BuildStatusBar(QStringLiteral("stsCaption1"), -1,
                { QStringLiteral("PortInfo"), QStringLiteral("Email"), QStringLiteral("CmdSend") }),
            1);
        g->addWidget(bottom, 2, 0);
    }
}

void frmChamber::NameDisplays()
{
    // A display or indicator without a caption of its own is read, while it shows nothing, by the
    // caption to its left in its row, as the operator reads it: "Set Point" beside its value, "EV1"
    // beside the event's state. (The hidden raw-value stores are never read.)
    const auto readable = [](const QLabel *l) { return l && l->objectName() != QLatin1String("lblData"); };
    for (QWidget *w : std::as_const(m_widgets)) {
        auto *l = qobject_cast<QLabel *>(w);
        auto *grid = l ? qobject_cast<QGridLayout *>(l->parentWidget()->layout()) : nullptr;
        if (!grid || !readable(l) || !l->text().isEmpty())
            continue;
        int row = 0, col = 0, rowSpan = 0, colSpan = 0;
        grid->getItemPosition(grid->indexOf(l), &row, &col, &rowSpan, &colSpan);
        QLayoutItem *left = col > 0 ? grid->itemAtPosition(row, col - 1) : nullptr;
        auto *caption = qobject_cast<QLabel *>(left ? left->widget() : nullptr);
        if (readable(caption) && !caption->text().isEmpty() && !caption->buddy())
            caption->setBuddy(l);
    }
}

QWidget *frmChamber::MakeWidget(const PanelEntry &e, QWidget *parent)
{
    switch (e.kind) {
    case CtlKind::Label: {
        // The Yokogawa's mode labels act on a click, and on Space and Return (LabelButton.h).
        auto *l = e.name == QLatin1String("lblMode6") ? new LabelButton(e.caption, parent)
                                                       : new QLabel(e.caption, parent);
        l->setTextFormat(Qt::PlainText);
        if (e.name == QLatin1String("lblMode6") || e.name == QLatin1String("lblDispData")) {
            l->setFrameShape(QFrame::Panel);
            l->setFrameShadow(QFrame::Sunken);
            l->setMinimumWidth(70);
            // A display keeps its one-line height when its row is taller (a frame beside it).
            l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        }
        if (e.name == QLatin1String("lblMode6"))
            l->setAlignment(Qt::AlignCenter);
        if (e.name == QLatin1String("lblReadout")) {
            // The key pad's entry reads as a display: a sunken white box, the number at its right, as
            // wide as the keys below it.
            l->setFrameShape(QFrame::Panel);
            l->setFrameShadow(QFrame::Sunken);
            l->setProperty("displayBox", true);
            l->setAutoFillBackground(true);
            l->setBackgroundRole(QPalette::Base);
            l->setForegroundRole(QPalette::Text);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            QFont f = l->font();
            f.setPointSizeF(f.pointSizeF() * 1.5);
            f.setBold(true);
            l->setFont(f);
            l->setMinimumHeight(l->fontMetrics().height() + 12);
            l->setMargin(4);
            l->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        }
        l->setMouseTracking(true);
        return l;
    }
    case CtlKind::Button: {
        auto *b = new QPushButton(e.caption, parent);
        // The key pad takes the panel's place: its keys share the room the panel had.
        if (e.parent == QLatin1String("fraKeyPad"))
            b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        return b;
    }
    case CtlKind::Frame: {
        auto *g = new QGroupBox(e.caption, parent);
        new QGridLayout(g);
        return g;
    }
    case CtlKind::Picture: {
        auto *w = new QWidget(parent);
        auto *g = new QGridLayout(w);
        g->setContentsMargins(0, 0, 0, 0);
        return w;
    }
    case CtlKind::TextBox: {
        auto *t = new QPlainTextEdit(parent);
        t->setReadOnly(true);
        t->setFixedHeight(t->fontMetrics().lineSpacing() * 2 + 10);
        return t;
    }
    case CtlKind::Check:
        return new QCheckBox(e.caption, parent);
    case CtlKind::Scroll: {
        auto *s = new QScrollBar(Qt::Horizontal, parent);
        s->setMinimumWidth(160);
        return s;
    }
    case CtlKind::TabStrip:
        if (e.name == QLatin1String("sstChamberInfo")) {
            auto *t = new QTabWidget(parent);
            for (const QString &caption : ChamberTabCaptions()) {
                auto *page = new QWidget(t);
                new QGridLayout(page);
                t->addTab(page, caption);
            }
            m_tabs = t;
            return t;
        } else {
            auto *bar = new QTabBar(parent);
            bar->setExpanding(false);
            for (const QString &caption : m_model->Controls().Get(e.name, e.index).tabs)
                bar->addTab(QString(caption).replace(QStringLiteral("&&"), QStringLiteral("&")));
            return bar;
        }
    case CtlKind::ListView: {
        auto *t = new OwnFocusTreeWidget(parent);
        t->setRootIsDecorated(false);
        t->setUniformRowHeights(true);
        t->setAllColumnsShowFocus(true);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->viewport()->installEventFilter(this);
        return t;
    }
    case CtlKind::Grid: {
        auto *g = new QTableWidget(parent);
        g->horizontalHeader()->hide();
        g->verticalHeader()->hide();
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Tab goes on to the next control, as a grid's Tab did; the arrows move between its cells.
        g->setTabKeyNavigation(false);
        g->setMaximumHeight(70);
        return g;
    }
    }
    return new QWidget(parent);
}

void frmChamber::Place(const PanelEntry &e, QWidget *w)
{
    QWidget *parent = w->parentWidget();
    const int parentIndex = e.parentIndex == kOwnPanel ? m_model->InterfaceID() : e.parentIndex;
    if (auto *tabs = qobject_cast<QTabWidget *>(parent)) {
        // A tab control's child sits on the page its row names.
        QWidget *page = tabs->widget(e.row);
        if (page)
            qobject_cast<QGridLayout *>(page->layout())->addWidget(w, 0, 0);
        return;
    }
    auto *grid = qobject_cast<QGridLayout *>(parent->layout());
    if (!grid)
        return;
    grid->addWidget(w, e.row, e.col, e.rowSpan, e.colSpan);
    // Controls that share a place (the views of the Profiles page, the panel and the key pad, the
    // event sub-pages) show one at a time.
    const QString cell = CellKey(ControlStore::Key(e.parent, parentIndex), e.row, e.col);
    const QString key = ControlStore::Key(e.name, e.index);
    m_cells[cell].append(key);
    m_cellOf.insert(key, cell);
}

QWidget *frmChamber::BuildToolBar()
{
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tbrChamber"));
    bar->setAccessibleName(QStringLiteral("Chamber Tool Bar"));
    bar->setProperty("index", m_model->InterfaceID());
    for (const char *k : kToolKeys) {
        const QString key = QLatin1String(k);
        if (!m_model->Controls().HasToolButton(QStringLiteral("tbrChamber"), m_model->InterfaceID(), key))
            continue;
        auto *b = new QToolButton(bar);
        b->setObjectName(QStringLiteral("tbrChamber_") + key);
        b->setCheckable(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // Each stays down while it names the chamber's state (connected, on), and is still a button.
        ReadAsButton(b);
        bar->addWidget(b);
        m_toolButtons.insert(key, b);
        connect(b, &QToolButton::clicked, this, [this, key] {
            m_model->tbrChamber_ButtonClick(key);
            RenderToolButton(key);
        });
    }
    return bar;
}

QWidget *frmChamber::BuildStatusBar(const QString &bar, int index, const QStringList &keys)
{
    auto *w = new QWidget(this);
    w->setObjectName(bar);
    w->setProperty("index", index);
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    for (const QString &key : keys) {
        if (!m_model->Controls().HasPanel(bar, index, key))
            continue;
        auto *l = new QLabel(w);
        l->setObjectName(bar + u'_' + key);
        // A panel shows no caption; its name says what it shows, its tool tip the text itself.
        l->setAccessibleName(kPanelNames.value(key));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setTextFormat(Qt::PlainText);
        l->setMinimumWidth(24);
        row->addWidget(l, key == QLatin1String("Email") || key == QLatin1String("CmdSend") ? 0 : 1);
        m_panels.insert(bar + u'|' + QString::number(index) + u'|' + key, l);
    }
    return w;
}
