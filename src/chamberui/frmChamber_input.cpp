// The operator's input: clicks, tab changes, list events and the key pad's keys, handed to the model.
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

#include "chamber/panels/PanelTable.h"
#include "chamberui/frmChamber.h"
#include "coreui/FocusInSight.h"
#include "coreui/LabelButton.h"
#include "coreui/ListViewHelpers.h"

namespace
{

// The Yokogawa status controls around the mode labels: moving over them restores the pointer.
bool PointerResetControl(const QString &name)
{
    static const QStringList kNames = { QStringLiteral("fraPanel"), QStringLiteral("fraPTNInfo"),
        QStringLiteral("lblAlm"), QStringLiteral("lblLspCas6"), QStringLiteral("lblPVE"),
        QStringLiteral("lblPWait6"), QStringLiteral("lblTIME1"), QStringLiteral("sstChamberInfo") };
    return kNames.contains(name);
}

// A button that hides the view it sits in, and the button that shows that view again.
struct ViewButton {
    const char *name;
    int index;
    const char *opener;
    int openerIndex;
};
const ViewButton kViewButtons[] = {
    { "cmdProfView", 0, "cmdNProfile", 3 }, // "Return To Download" of the compile view
    { "cmdProfCntrl", 0, "cmdNProfile", 4 }, // "Return To Download" of the run-control view
};

} // namespace

// The window sees every key typed while the focus is anywhere inside it (its tool bar, its frame,
// the pages its services built) before the control with the focus does, as the key pad needs: it
// watches the application's events for the controls of this window.
class frmChamber::KeyPreview : public QObject
{
public:
    explicit KeyPreview(frmChamber *window)
        : QObject(window)
        , m_window(window)
    {
        qApp->installEventFilter(this);
    }
    ~KeyPreview() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::KeyPress && type != QEvent::Hide) || !watched->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        if (!m_window->Holds(w))
            return false;
        if (type == QEvent::KeyPress)
            return m_window->PreviewKey(static_cast<QKeyEvent *>(event));
        // A part of the window hidden with the focus inside it: the focus is looked after once the
        // change that hid it is complete.
        const QWidget *focus = QApplication::focusWidget();
        if (focus && (focus == w || w->isAncestorOf(focus)))
            m_window->QueueFocusCheck();
        return false;
    }

private:
    frmChamber *m_window;
};

void frmChamber::InstallKeyPreview()
{
    if (!m_keyPreview)
        m_keyPreview = new KeyPreview(this);
}

QWidget *frmChamber::Frame() const
{
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    return sub && sub->widget() == this ? static_cast<QWidget *>(sub) : const_cast<frmChamber *>(this);
}

bool frmChamber::Holds(const QWidget *w) const
{
    const QWidget *frame = Frame();
    return w && (w == frame || frame->isAncestorOf(w));
}

bool frmChamber::PreviewKey(QKeyEvent *event)
{
    // The second pass of a key a step list is handling (OnStepListKey) is the list's own.
    if (m_stepListKey || !m_model->KeyPadOpen() || !m_model->State().windowEnabled)
        return false;
    // The key pad's keys are typed characters and Enter; a key with Ctrl or Alt is a command.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const int key = event->key();
    const int ascii = key == Qt::Key_Return || key == Qt::Key_Enter
        ? 13
        : (event->text().size() == 1 ? event->text()[0].unicode() : 0);
    int typed = ascii;
    if (!ascii || !m_model->KeyPress(typed))
        return false;
    KeepFocusShown();
    return true;
}

void frmChamber::QueueFocusCheck()
{
    if (m_focusCheckQueued)
        return;
    m_focusCheckQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_focusCheckQueued = false;
            KeepFocusShown();
        },
        Qt::QueuedConnection);
}

void frmChamber::KeepFocusShown(QWidget *lost)
{
    QWidget *focus = QApplication::focusWidget();
    if (focus ? (!Holds(focus) || focus->isVisible()) : !Holds(lost))
        return;
    QWidget *from = focus ? focus : lost;
    if (m_model->KeyPadOpen()) {
        GiveFocus(Control(QStringLiteral("fraKeyPad")));
        if (QApplication::focusWidget() && QApplication::focusWidget()->isVisible())
            return;
    }
    for (QWidget *up = from->parentWidget(); up && Holds(up); up = up->parentWidget())
        if (up->isVisible()) {
            GiveFocus(up);
            return;
        }
}

void frmChamber::ConnectInput(const PanelEntry &e, QWidget *w)
{
    const QString name = e.name;
    const int index = e.index;
    if (auto *b = qobject_cast<QPushButton *>(w)) {
        connect(b, &QPushButton::clicked, this, [this, name, index] { OnButton(name, index); });
    } else if (auto *mode = qobject_cast<LabelButton *>(w)) {
        // Space and Return on a Yokogawa mode label: as its click (eventFilter).
        connect(mode, &LabelButton::activated, this, [this, index] { m_model->lblMode6_Click(index); });
    } else if (auto *box = qobject_cast<QCheckBox *>(w)) {
        connect(box, &QCheckBox::clicked, this, [this, name, index](bool on) {
            // The model keeps each box's state and what follows from it.
            if (m_rendering)
                return;
            if (name.startsWith(QLatin1String("chkAux"))) {
                m_model->PSetAuxBox(QStringView(name).mid(6).toInt(), index, on);
            } else if (name == QLatin1String("ChkAlmEnable")) {
                m_model->Controls().SetValue(name, index, on ? 1 : 0);
                m_model->ChkAlmEnable_Click(index);
            }
        });
    } else if (auto *t = qobject_cast<QTabWidget *>(w)) {
        connect(t, &QTabWidget::currentChanged, this, [this](int tab) {
            if (!m_rendering)
                m_model->sstChamberInfo_Click(tab);
        });
    } else if (auto *bar = qobject_cast<QTabBar *>(w)) {
        connect(bar, &QTabBar::currentChanged, this, [this, index](int tab) {
            if (!m_rendering)
                m_model->tbInfoDisp_Click(index, tab + 1);
        });
    } else if (auto *s = qobject_cast<QScrollBar *>(w)) {
        connect(s, &QScrollBar::valueChanged, this, [this, index](int v) {
            if (!m_rendering)
                m_model->HSPtn_Change(index, v);
        });
    } else if (auto *list = qobject_cast<QTreeWidget *>(w)) {
        connect(list, &QTreeWidget::itemClicked, this, [this, name, list](QTreeWidgetItem *item) {
            OnListClicked(name, list->indexOfTopLevelItem(item));
        });
        if (name == QLatin1String("lstAlarmLog"))
            connect(list->header(), &QHeaderView::sectionClicked, this,
                [this](int column) { m_model->lstAlarmLog_ColumnClick(column); });
    }
}

void frmChamber::OnButton(const QString &name, int index)
{
    const QPointer<QWidget> button = Control(name, index);
    const bool focused = button && button->hasFocus();
    ChamberWindowModel &m = *m_model;
    if (name == QLatin1String("cmdChange"))
        m.cmdChange_Click(index);
    else if (name == QLatin1String("cmdNumber"))
        m.cmdNumber_Click(index);
    else if (name == QLatin1String("cmdCntrl"))
        m.cmdCntrl_Click(index);
    else if (name == QLatin1String("cmdNProfile"))
        m.cmdNProfile_Click(index);
    else if (name == QLatin1String("cmdProfCntrl"))
        m.cmdProfCntrl_Click(index);
    else if (name == QLatin1String("cmdProfView"))
        m.cmdProfView_Click(index);
    else if (name == QLatin1String("cmdMsg"))
        m.cmdMsg_Click(index);
    else if (name == QLatin1String("cmdRun6"))
        m.cmdRun6_Click(index);
    else if (name == QLatin1String("cmdAuxMod"))
        m.cmdAuxMod_Click(index);
    if (!focused || !button || button->isVisible())
        return;
    // The button hid itself: a button that closes a view hands the focus to the one that opens it,
    // any other to a control still shown.
    for (const ViewButton &v : kViewButtons)
        if (name == QLatin1String(v.name) && index == v.index) {
            QWidget *opener = Control(QLatin1String(v.opener), v.openerIndex);
            if (opener && opener->isVisible() && opener->isEnabled()) {
                opener->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    KeepFocusShown(button);
}

void frmChamber::OnListClicked(const QString &name, int row)
{
    const bool compile = name == QLatin1String("lvwProfile");
    const bool run = name == QLatin1String("lvwRunProfile");
    if (!compile && !run)
        return;
    m_model->Controls().EditList(name, -1, [row](ListState &l) {
        for (int i = 0; i < l.rows.size(); ++i)
            l.rows[i].selected = i == row;
        l.selectedRow = row;
    });
    if (compile)
        m_model->OnProfileItemClick(row);
    else
        m_model->OnRunProfileItemClick(row);
}

// A key on a step list is its key-down; when the list then moves its current row, the new row gets
// the list's item click, as a mouse click on it would, so the detail list follows the keyboard.
bool frmChamber::OnStepListKey(QTreeWidget *list, QKeyEvent *event)
{
    const QString name = list->objectName();
    if (name == QLatin1String("lvwProfile"))
        m_model->lvwProfile_Input();
    else
        m_model->lvwRunProfile_Input();
    const QPointer<QTreeWidget> alive(list);
    const int before = list->indexOfTopLevelItem(list->currentItem());
    m_stepListKey = true;
    QCoreApplication::sendEvent(list, event);
    m_stepListKey = false;
    if (!alive)
        return true;
    QTreeWidgetItem *after = list->currentItem();
    const int row = list->indexOfTopLevelItem(after);
    if (row >= 0 && row != before && after->isSelected())
        OnListClicked(name, row);
    return true;
}

bool frmChamber::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    // List views report their mouse on the viewport.
    QWidget *control
        = w && w->objectName() == QLatin1String("qt_scrollarea_viewport") ? w->parentWidget() : w;
    const QString name = control ? control->objectName() : QString();
    const int index = control ? control->property("index").toInt() : -1;
    switch (event->type()) {
    case QEvent::KeyPress:
        // The second pass of a key a step list is handling (OnStepListKey): the list's own. (The key
        // pad's keys were taken before the control saw them: PreviewKey.)
        if (m_stepListKey)
            break;
        if (watched == control
            && (name == QLatin1String("lvwProfile") || name == QLatin1String("lvwRunProfile")))
            return OnStepListKey(static_cast<QTreeWidget *>(control), static_cast<QKeyEvent *>(event));
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        if (name == QLatin1String("lvwProfile"))
            m_model->lvwProfile_Input();
        else if (name == QLatin1String("lvwRunProfile"))
            m_model->lvwRunProfile_Input();
        if (event->type() == QEvent::MouseButtonPress
            && (name == QLatin1String("lstAlarmLog") || name == QLatin1String("lstInfoConf"))) {
            auto *me = static_cast<QMouseEvent *>(event);
            const int button = me->button() == Qt::LeftButton ? 1 : (me->button() == Qt::RightButton ? 2 : 0);
            FListViewMouseDown(button, 0, me->position().x(), me->position().y(), control);
        }
        // A disabled label (its frame disabled while a profile runs, a station that may not change
        // its chambers) takes no click, as it takes no key.
        if (event->type() == QEvent::MouseButtonRelease && name == QLatin1String("lblMode6")
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && control->isEnabled())
            m_model->lblMode6_Click(index);
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        if (qobject_cast<QCheckBox *>(control))
            m_model->PAuxHighlight(name, index, event->type() == QEvent::FocusIn);
        break;
    case QEvent::MouseMove:
        if (name == QLatin1String("lblMode6")) {
            m_model->lblMode6_MouseMove(index);
        } else if (PointerResetControl(name) && m_model->State().mousePointer != 0) {
            m_model->State().mousePointer = 0;
            RenderState();
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
