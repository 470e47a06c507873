// Mirrors the model's controls in the widgets.
#include <QCheckBox>
#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "chamberui/frmChamber.h"
#include "coreui/ControlNames.h"
#include "coreui/FocusInSight.h"

namespace
{

// Twips are the window's design unit: 15 to a pixel.
int Px(int twips)
{
    return qMax(1, twips / 15);
}

// An OLE colour number as a colour: system colours by their palette role.
QColor OleColour(quint32 ole, const QPalette &p)
{
    if (!IsSystemColour(ole))
        return QColor(int(ole & 0xFF), int((ole >> 8) & 0xFF), int((ole >> 16) & 0xFF));
    switch (ole & 0xFF) {
    case 5:
    case 9: // caption text: white on the classic desktop, where display labels showed it as their back
        return p.color(QPalette::Base);
    case 8:
        return p.color(QPalette::Text);
    case 18:
        return p.color(QPalette::ButtonText);
    default:
        return p.color(QPalette::Button);
    }
}

// The pictures of the status-bar panels: the activity dots and the alert state.
QPixmap PanelPicture(const QString &key)
{
    QPixmap pm(14, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (key == QLatin1String("GreenDot") || key == QLatin1String("RedDot")) {
        p.setBrush(key == QLatin1String("GreenDot") ? QColor(0, 170, 0) : QColor(210, 0, 0));
        p.setPen(Qt::darkGray);
        p.drawEllipse(2, 2, 10, 10);
    } else if (key.startsWith(QLatin1String("Email"))) {
        const bool on = key == QLatin1String("Email_Ena");
        p.setPen(on ? QColor(0, 90, 200) : Qt::gray);
        p.drawRect(1, 3, 12, 8);
        p.drawLine(1, 3, 7, 8);
        p.drawLine(13, 3, 7, 8);
        if (!on) {
            p.setPen(QColor(200, 0, 0));
            p.drawLine(1, 13, 13, 1);
        }
    }
    return pm;
}

// What a status-bar picture tells the operator, in words: a screen reader has these, not the picture.
QString PictureMeaning(const QString &key)
{
    if (key == QLatin1String("Email_Ena"))
        return QStringLiteral("On");
    if (key == QLatin1String("Email_Dis"))
        return QStringLiteral("Off");
    // The activity lamp changes colour at each reply, twice a second while polling: the same words for
    // both colours, so that a screen reader is not told of every blink.
    if (key == QLatin1String("GreenDot") || key == QLatin1String("RedDot"))
        return QStringLiteral("Blinks at each reply");
    return QString();
}

} // namespace

bool frmChamber::Covered(const QString &key) const
{
    const QString cell = m_cellOf.value(key);
    if (cell.isEmpty())
        return false;
    const QStringList &shared = m_cells[cell];
    bool later = false;
    for (const QString &other : shared) {
        if (other == key) {
            later = true;
            continue;
        }
        if (!later)
            continue;
        const int bar = other.lastIndexOf(u'|');
        const ControlState &c = m_model->Controls().Get(other.left(bar), other.mid(bar + 1).toInt());
        if (c.visible && c.left > -10000 && c.left < 10000)
            return true;
    }
    return false;
}

void frmChamber::NameButton(QAbstractButton *b)
{
    // Read with the frame it sits in and its point's caption, so that the two channels' "Change" and
    // the ranges' "Set" tell apart ("Chan. 1 Set Point Change").
    QStringList context;
    if (auto *frame = qobject_cast<QGroupBox *>(b->parentWidget()))
        context << frame->title();
    if (b->objectName() == QLatin1String("cmdChange")) {
        // A point without a caption (the General panel's) by its row in the frame.
        auto *caption
            = qobject_cast<QLabel *>(Control(QStringLiteral("lblcaption"), b->property("index").toInt()));
        auto *grid = qobject_cast<QGridLayout *>(b->parentWidget()->layout());
        int row = 0, col = 0, rowSpan = 0, colSpan = 0;
        if (!caption && grid)
            grid->getItemPosition(grid->indexOf(b), &row, &col, &rowSpan, &colSpan);
        context << (caption ? caption->text() : QStringLiteral("Value %1").arg(row + 1));
    }
    context.removeAll(QString());
    if (!context.isEmpty())
        NameInContext(b, context.join(u' '));
}

void frmChamber::RenderControl(const QString &name, int index)
{
    QWidget *w = Control(name, index);
    if (!w)
        return;
    const ControlState &c = m_model->Controls().Get(name, index);
    const QString key = ControlStore::Key(name, index);
    const bool placed = c.left > -10000 && c.left < 10000;
    // Whether the key pad opens on a window with the focus (the panel it covers may have had it;
    // hidden, that control may lose the focus to nothing).
    const bool keyPad = name == QLatin1String("fraKeyPadEntry");
    const bool focusHere = keyPad && Holds(QApplication::focusWidget());
    m_rendering = true;
    w->setEnabled(c.enabled);
    w->setToolTip(c.toolTip);
    if (auto *l = qobject_cast<QLabel *>(w)) {
        // A display read by a name of its own still tells its value.
        SetDisplayText(l, c.caption);
        if (auto *b = qobject_cast<QAbstractButton *>(
                name == QLatin1String("lblcaption") ? Control(QStringLiteral("cmdChange"), index) : nullptr))
            NameButton(b);
        const bool ownBack = c.backColor != kOleSysButtonFace;
        // A display box (the key pad's entry) keeps its own background.
        l->setAutoFillBackground(ownBack || l->property("displayBox").toBool());
        QPalette p = l->palette();
        if (ownBack)
            p.setColor(QPalette::Window, OleColour(c.backColor, QApplication::palette()));
        p.setColor(QPalette::WindowText, OleColour(c.foreColor, QApplication::palette()));
        l->setPalette(p);
        l->setVisible(c.visible && placed);
    } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        b->setText(c.caption);
        NameButton(b);
        b->setVisible(c.visible && placed);
        if (auto *box = qobject_cast<QCheckBox *>(b)) {
            QSignalBlocker block(box);
            box->setChecked(c.value == 1);
            const bool ownBack = c.backColor != kOleSysButtonFace;
            box->setAutoFillBackground(ownBack);
            QPalette p = box->palette();
            p.setColor(QPalette::Window,
                ownBack ? OleColour(c.backColor, QApplication::palette())
                        : QApplication::palette().color(QPalette::Window));
            box->setPalette(p);
        }
    } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
        g->setTitle(c.caption);
        for (QAbstractButton *b : g->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
            NameButton(b);
        g->setVisible(c.visible && placed && !Covered(key) && !m_emptyFrames.contains(key));
    } else if (auto *t = qobject_cast<QTabWidget *>(w)) {
        QSignalBlocker block(t);
        t->setCurrentIndex(c.value);
    } else if (auto *bar = qobject_cast<QTabBar *>(w)) {
        QSignalBlocker block(bar);
        bar->setCurrentIndex(c.value - 1);
    } else if (auto *s = qobject_cast<QScrollBar *>(w)) {
        QSignalBlocker block(s);
        s->setRange(c.minValue, c.maxValue);
        s->setValue(c.value);
    } else if (auto *e = qobject_cast<QPlainTextEdit *>(w)) {
        if (e->toPlainText() != c.caption)
            e->setPlainText(QString(c.caption).remove(u'\r'));
        e->setVisible(c.visible);
    } else {
        w->setVisible(c.visible && placed && !Covered(key));
    }
    // A frame shown or parked uncovers or covers the others of its place.
    const QString cell = m_cellOf.value(key);
    if (!cell.isEmpty())
        for (const QString &other : m_cells[cell])
            if (other != key) {
                const int at = other.lastIndexOf(u'|');
                QWidget *ow = m_widgets.value(other);
                const ControlState &oc = m_model->Controls().Get(other.left(at), other.mid(at + 1).toInt());
                if (ow && (qobject_cast<QGroupBox *>(ow) || ow->metaObject() == &QWidget::staticMetaObject))
                    ow->setVisible(oc.visible && oc.left > -10000 && oc.left < 10000 && !Covered(other)
                        && !m_emptyFrames.contains(other));
            }
    m_rendering = false;
    // The key pad takes the place of the panel, and the focus with it, wherever in the window the
    // focus was: the keys an operator presses next are the pad's (a key of the panel may be the one
    // that opened it, now hidden).
    if (keyPad) {
        const bool shown = w->isVisibleTo(this);
        if (shown && !m_keyPadShown && focusHere)
            GiveFocus(Control(QStringLiteral("fraKeyPad")));
        m_keyPadShown = shown;
    }
}

void frmChamber::RenderList(const QString &name, int index)
{
    auto *t = qobject_cast<QTreeWidget *>(Control(name, index));
    if (!t)
        return;
    const ListState &l = m_model->Controls().List(name, index);
    QSignalBlocker block(t);
    m_rendering = true;
    t->clear();
    QStringList headers;
    for (const ListColumn &c : l.columns)
        headers << c.header;
    t->setColumnCount(qMax(1, int(headers.size())));
    t->setHeaderLabels(headers);
    t->header()->setVisible(!headers.isEmpty());
    for (int i = 0; i < l.columns.size(); ++i)
        t->setColumnWidth(i, Px(l.columns[i].width));
    for (const ListRow &r : l.rows) {
        auto *item = new QTreeWidgetItem(QStringList { r.text } + r.subItems);
        t->addTopLevelItem(item);
        item->setSelected(r.selected);
        // The keyboard moves on from the selected row, not from the top.
        if (r.selected && !t->currentItem())
            t->selectionModel()->setCurrentIndex(
                t->indexFromItem(item), QItemSelectionModel::NoUpdate);
    }
    if (l.ensureVisibleRow >= 0 && l.ensureVisibleRow < t->topLevelItemCount())
        t->scrollToItem(t->topLevelItem(l.ensureVisibleRow));
    t->setEnabled(l.enabled);
    m_rendering = false;
}

void frmChamber::RenderGrid(const QString &name)
{
    auto *t = qobject_cast<QTableWidget *>(Control(name));
    if (!t)
        return;
    const GridState &g = m_model->Controls().Grid(name);
    t->setRowCount(g.rows);
    t->setColumnCount(g.cols);
    t->setWordWrap(g.wordWrap);
    for (int r = 0; r < g.cells.size(); ++r)
        for (int c = 0; c < g.cells[r].size(); ++c) {
            auto *item = new QTableWidgetItem(g.cells[r][c]);
            item->setTextAlignment(Qt::AlignCenter);
            t->setItem(r, c, item);
        }
    for (int c = 0; c < g.colWidths.size(); ++c)
        t->setColumnWidth(c, Px(g.colWidths[c]));
    t->setVisible(g.visible);
}

void frmChamber::RenderPanel(const QString &bar, int index, const QString &key)
{
    QLabel *l = m_panels.value(bar + u'|' + QString::number(index) + u'|' + key);
    if (!l)
        return;
    const StatusPanelState &p = m_model->Controls().Panel(bar, index, key);
    if (p.picture.isEmpty()) {
        // Read by what it shows ("Chamber Status"), the panel tells its text as its description.
        SetDisplayText(l, p.text);
        // A panel widens to show its text, up to a bound; a longer one is still there in full as the
        // tool tip.
        const int wanted = l->fontMetrics().horizontalAdvance(p.text) + 2 * l->frameWidth() + 6;
        l->setMinimumWidth(qBound(24, wanted, 360));
        l->setToolTip(p.text);
    } else {
        l->setPixmap(PanelPicture(p.picture));
        const QString meaning = PictureMeaning(p.picture);
        l->setToolTip(l->accessibleName() + QStringLiteral(": ") + meaning);
        SetAccessibleDescription(l, meaning);
    }
}

void frmChamber::RenderToolButton(const QString &key)
{
    QToolButton *b = m_toolButtons.value(key);
    if (!b)
        return;
    const ToolButtonState &s
        = m_model->Controls().ToolButton(QStringLiteral("tbrChamber"), m_model->InterfaceID(), key);
    QSignalBlocker block(b);
    b->setText(s.caption);
    b->setToolTip(s.toolTip);
    b->setEnabled(s.enabled);
    b->setChecked(s.value == 1);
    b->setVisible(s.visible);
}

void frmChamber::RenderState()
{
    const ChamberWindowState &s = m_model->State();
    setWindowTitle(s.caption);
    if (m_content)
        m_content->setEnabled(s.windowEnabled);
    if (s.mousePointer == 10)
        setCursor(Qt::UpArrowCursor);
    else
        unsetCursor();
}

void frmChamber::RenderAll()
{
    ControlStore &c = m_model->Controls();
    for (const auto &[name, index] : c.All())
        RenderControl(name, index);
    for (auto it = m_widgets.constBegin(); it != m_widgets.constEnd(); ++it)
        if (qobject_cast<QTreeWidget *>(it.value())) {
            const int at = it.key().lastIndexOf(u'|');
            RenderList(it.key().left(at), it.key().mid(at + 1).toInt());
        }
    RenderGrid(QStringLiteral("msFGRunParm6"));
    for (auto it = m_panels.constBegin(); it != m_panels.constEnd(); ++it) {
        const QStringList k = it.key().split(u'|');
        RenderPanel(k[0], k[1].toInt(), k[2]);
    }
    for (const QString &key : m_toolButtons.keys())
        RenderToolButton(key);
    RenderState();
}
