/*
 * Builds the fixed layout shared by the wizard windows from design sizes in twips, and routes
 * operator input either to a WizardFrame step machine or to the subclass's overrides. List events
 * from AddList and the navigation buttons call the frame. Act or NavClicked then checks
 * CloseRequested and either closes the window or re-renders the pages, buttons, status line, lists
 * and any pending focus request. An event filter on the form and its children previews keys and
 * colours focus companions. setCaption triggers Form_Load once, and RunUnload guards Form_Unload
 * so it runs at most once, from closeEvent, the destructor or DetachFrame.
 */
#include "wizards/frmWizardFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "coreui/ChildWindowFrame.h"
#include "coreui/FocusInSight.h"
#include "coreui/MainWindowServices.h"
#include "coreui/modACSupportUi.h"
#include "wizards/WizListView.h"
#include "wizards/WizardFrame.h"

namespace
{

// The window is laid out in twips, as designed; 15 twips make a pixel.
constexpr int px(int twips)
{
    // Integer division truncates: 7635 gives 509 px, 5820 gives 388, and 4500 gives 300.
    return twips / 15;
}

constexpr int kWidth = 7635;
// The part of the height below the pages, 5820 - 4500 = 1320 twips (88 px), is picStatus.
constexpr int kHeight = 5820;
constexpr int kPageHeight = 4500;
constexpr int kMessageHeight = 520;

void setBackground(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    // Without auto-fill a plain QWidget does not paint its palette's Window colour.
    w->setAutoFillBackground(true);
}

QColor buttonFace()
{
    // The application's button colour, which a companion gets back when its control loses focus.
    return QApplication::palette().color(QPalette::Button);
}

} // namespace

frmWizardFrame::frmWizardFrame(const QString &formName, WizardFrame *frame, const QStringList &navCaptions,
    int cancelIndex, QWidget *parent)
    : QWidget(parent)
    , m_frame(frame)
    , m_cancelIndex(cancelIndex)
{
    setObjectName(formName);
    // Closing deletes the window; by then closeEvent has set m_unloaded, so the destructor's
    // RunUnload does nothing.
    setAttribute(Qt::WA_DeleteOnClose);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);
    setFixedSize(px(kWidth), px(kHeight));

    m_pageArea = new QWidget(this);
    m_pageArea->setObjectName(QStringLiteral("pageArea"));
    m_pageArea->setGeometry(0, 0, px(kWidth), px(kPageHeight));

    picStatus = new QWidget(this);
    picStatus->setObjectName(QStringLiteral("picStatus"));
    picStatus->setGeometry(0, px(kPageHeight), px(kWidth), px(kHeight - kPageHeight));
    setBackground(picStatus, QColor(0xC0, 0xC0, 0xC0));

    picNav = new QWidget(picStatus);
    picNav->setObjectName(QStringLiteral("picNav"));
    picNav->setGeometry(0, 0, px(kWidth), px(480));
    for (int i = 0; i < 2; ++i) {
        auto *line = new QFrame(picNav);
        line->setObjectName(QStringLiteral("Line1_%1").arg(i));
        line->setFrameShape(QFrame::HLine);
        line->setGeometry(0, i, picNav->width(), 1);
        setBackground(line, i == 0 ? QColor(Qt::white) : QColor(0x80, 0x80, 0x80));
        Line1[i] = line;
    }
    // The buttons stand right-aligned in the strip, Close / Cancel leftmost.
    const int bw = px(1335), bh = px(375), gap = px(90);
    // Example with two captions: bw 89, gap 6, so x starts at 509 - 2 * 95 = 319, the buttons sit
    // at 319 and 414, and the last ends 6 px from the right edge.
    int x = picNav->width() - navCaptions.size() * (bw + gap);
    for (int i = 0; i < navCaptions.size(); ++i, x += bw + gap) {
        auto *b = new QPushButton(navCaptions.at(i), picNav);
        b->setObjectName(QStringLiteral("cmdNav_%1").arg(i));
        b->setGeometry(x, px(75), bw, bh);
        // With autoDefault off, Return on a focused button does not click it; the key preview
        // hands Return to Form_KeyPress as 13 instead.
        b->setAutoDefault(false);
        // i is captured by value, so each button reports its own index.
        connect(b, &QPushButton::clicked, this, [this, i] { NavClicked(i); });
        cmdNav[i] = b;
    }

    lblDisplay = new QLabel(QStringLiteral(" Status Messages"), picStatus);
    lblDisplay->setObjectName(QStringLiteral("lblDisplay"));
    lblDisplay->setGeometry(px(60), px(500), px(2400), px(240));
    QPalette grey = lblDisplay->palette();
    grey.setColor(QPalette::WindowText, QColor(0x40, 0x40, 0x40));
    lblDisplay->setPalette(grey);

    lblMessage = new QLabel(picStatus);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setFrameShape(QFrame::Box);
    lblMessage->setAlignment(Qt::AlignCenter);
    lblMessage->setWordWrap(true);
    QFont mf(QStringLiteral("Arial"));
    mf.setPointSize(9);
    mf.setBold(true);
    lblMessage->setFont(mf);
    // 501 px wide and 34 px high as designed; SetStatusText may make it taller.
    lblMessage->setGeometry(px(60), px(740), px(kWidth - 120), px(kMessageHeight));
    setBackground(lblMessage, Qt::white);
}

frmWizardFrame::~frmWizardFrame()
{
    // RunUnload's flag turns this into a no-op when a close or DetachFrame already ran the unload.
    RunUnload();
}

void frmWizardFrame::setCaption(const QString &caption)
{
    setWindowTitle(caption);
    // Later calls only retitle; Form_Load runs on the first call only.
    if (m_loaded)
        return;
    m_loaded = true;
    Form_Load();
}

void frmWizardFrame::AttachFrame()
{
    // A long Finish shows its "please wait" text before it starts.
    if (m_frame)
        m_frame->setRefreshHook([this] { RenderStatus(); });
}

void frmWizardFrame::DetachFrame()
{
    if (m_frame)
        m_frame->setRefreshHook({});
    // The unload runs while m_frame is still set, since Form_Unload may use the frame.
    RunUnload();
    m_frame = nullptr;
    // The controls outlive the wizard's members while the window is destroyed; none of their
    // signals may reach a handler any more.
    for (QObject *child : findChildren<QObject *>())
        child->disconnect(this);
}

QGroupBox *frmWizardFrame::AddStepPage(int index, const QString &caption)
{
    auto *page = new QGroupBox(caption, m_pageArea);
    page->setObjectName(QStringLiteral("fraStep_%1").arg(index));
    // Each page fills the whole page area and stays hidden until Render shows the frame's visible
    // page.
    page->setGeometry(0, 0, m_pageArea->width(), m_pageArea->height());
    page->hide();
    fraStep[index] = page;
    return page;
}

void frmWizardFrame::FitPagesToContents()
{
    int need = m_pageArea->height();
    for (const auto &[index, page] : fraStep)
        need = std::max(need, page->minimumSizeHint().height());
    const int extra = need - m_pageArea->height();
    // Example: pages of 300 px and one page needing 320 give extra 20; the window grows from 388
    // to 408 px and picStatus moves from y 300 to 320.
    if (extra <= 0)
        return;
    setFixedSize(width(), height() + extra);
    m_pageArea->resize(m_pageArea->width(), need);
    for (const auto &[index, page] : fraStep)
        page->resize(page->width(), need);
    picStatus->move(picStatus->x(), picStatus->y() + extra);
}

WizListView *frmWizardFrame::AddList(
    const QString &name, const QStringList &headers, QWidget *parent, bool checkBoxes)
{
    auto *view = new WizListView(name, headers, parent, checkBoxes);
    m_lists[name] = view;
    // Without a frame the subclass has to wire the view's signals itself.
    if (m_frame) {
        connect(
            view, &WizListView::keyDown, this, [this, name] { Act([&] { m_frame->ListKeyDown(name); }); });
        connect(view, &WizListView::mouseDown, this, [this, name, view](bool hit) {
            Act([&] {
                // The view's selection is copied into the frame's list before the handler reads
                // it.
                m_frame->List(name).selected = view->SelectedRow();
                m_frame->ListMouseDown(name, hit);
            });
        });
        connect(
            view, &WizListView::mouseUp, this, [this, name] { Act([&] { m_frame->ListMouseUp(name); }); });
        connect(view, &WizListView::itemClick, this, [this, name](int row, bool selected) {
            Act([&] { m_frame->ListItemClick(name, row, selected); });
        });
        connect(view, &WizListView::keyPress, this, [this, name](int key, bool *swallow) {
            // The view is told to swallow the key exactly when the frame's handler returns 0.
            Act([&] { *swallow = m_frame->ListKeyPress(name, key) == 0; });
        });
    }
    return view;
}

WizListView *frmWizardFrame::ListView(const QString &name) const
{
    const auto it = m_lists.find(name);
    // Returns nullptr for a name AddList never created.
    return it == m_lists.end() ? nullptr : it->second;
}

void frmWizardFrame::SetFocusCompanion(QWidget *control, QWidget *companion)
{
    // The companion is held in a QPointer, so once it is deleted it reads as null and
    // PHighlightFocus returns early.
    m_companions[control] = companion;
    // The filter sees the control's FocusIn and FocusOut events.
    control->installEventFilter(this);
}

void frmWizardFrame::PHighlightFocus(QWidget *companion, bool gained)
{
    if (!companion)
        return;
    setBackground(companion, gained ? QColor(0, 255, 0) : buttonFace());
}

void frmWizardFrame::PShowMessage(const QString &text)
{
    SetStatusText(u' ' + text);
}

void frmWizardFrame::SetStatusText(const QString &text)
{
    lblMessage->setText(text);
    // The designed line holds two lines of text (its frame a little short of them); only a text of
    // more lines makes room for itself.
    const int designed = px(kMessageHeight);
    int need = lblMessage->heightForWidth(lblMessage->width());
    // Example: at a line spacing of 15 px, any text needing up to 34 + 7 = 41 px keeps the
    // designed 34, while one needing 45 px grows the line, the panel and the window by 11. A later
    // short text gives a negative extra and shrinks them back.
    if (need <= designed + lblMessage->fontMetrics().lineSpacing() / 2)
        need = designed;
    const int extra = need - lblMessage->height();
    if (extra == 0)
        return;
    lblMessage->resize(lblMessage->width(), need);
    picStatus->resize(picStatus->width(), picStatus->height() + extra);
    setFixedSize(width(), height() + extra);
    // The MDI sub-window is resized to follow the child's new fixed size.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->adjustSize();
}

void frmWizardFrame::Act(const std::function<void()> &action)
{
    action();
    // Without a frame there is no close request to check, so the action is always followed by
    // Render.
    if (m_frame && m_frame->CloseRequested()) {
        CloseWizard();
        return;
    }
    Render();
}

void frmWizardFrame::Render()
{
    if (!m_frame)
        return;
    // The new page is shown before the others are hidden: a focus on a page going out of sight then
    // moves on, as Tab would, to a shown control after it, which can be one of the new page's.
    const int visible = m_frame->VisiblePage();
    for (auto &[index, page] : fraStep)
        if (index == visible) {
            page->setEnabled(true);
            // A disabled page's controls cannot take the focus, so each page is enabled only while
            // it is shown.
            page->setVisible(true);
        }
    for (auto &[index, page] : fraStep)
        if (index != visible) {
            page->setVisible(false);
            page->setEnabled(false);
        }
    // A frame-driven window has to own cmdNav 1 to 3; operator[] would insert a null entry for a
    // missing one.
    cmdNav[1]->setEnabled(m_frame->BackEnabled());
    cmdNav[2]->setEnabled(m_frame->NextEnabled());
    cmdNav[3]->setEnabled(m_frame->FinishEnabled());
    picNav->setEnabled(m_frame->NavEnabled());
    RenderStatus();
    for (auto &[name, view] : m_lists)
        view->Render(m_frame->List(name));
    // A focus request waits until the window shows.
    if (isVisible()) {
        // The request is taken only once the window is visible, so one made before showing waits
        // for ShowWizard's Render.
        const QString focus = m_frame->TakeFocusRequest();
        if (!focus.isEmpty())
            if (auto *w = findChild<QWidget *>(focus); w && w->isEnabled())
                w->setFocus();
    }
}

void frmWizardFrame::RenderStatus()
{
    SetStatusText(m_frame->StatusCaption());
    const WizardTone tone = m_frame->StatusTone();
    QPalette p = lblMessage->palette();
    // The status tone sets both the text and the background colour of lblMessage.
    p.setColor(QPalette::WindowText, FToneForeground(tone));
    p.setColor(QPalette::Window, FToneBackground(tone));
    lblMessage->setPalette(p);
}

void frmWizardFrame::NavClicked(int index)
{
    if (!m_frame)
        return;
    // The pressed button is remembered before the step runs, because the step can change which
    // buttons are enabled.
    QPushButton *pressed = cmdNav[index];
    m_frame->setNavEnabled(false);
    // The frame's flag and the strip are both off while NavClick runs, so a refresh during a long
    // step shows the strip disabled and it takes no second click.
    picNav->setEnabled(false);
    m_frame->NavClick(index);
    if (m_frame->CloseRequested()) {
        CloseWizard();
        return;
    }
    // The flag is turned back on before Render, which copies NavEnabled onto picNav.
    m_frame->setNavEnabled(true);
    Render();
    // Disabling the strip for the click took the focus off the pressed button. Unless the step gave it
    // to a control of its own, it goes back to the button, or, where the button is now disabled (Back
    // on the first step, Next on the last, Finish done), on to the next control Tab reaches, as the
    // focus leaves any control that is disabled.
    const QWidget *focus = QApplication::focusWidget();
    // The method leaves the focus alone when it is outside this window, or on a control that is
    // visible and enabled.
    if (focus && (!isAncestorOf(focus) || (focus->isVisible() && focus->isEnabled())))
        return;
    QWidget *to = pressed;
    if (!to->isVisible() || !to->isEnabled())
        to = NextTabStop(this, pressed);
    GiveFocus(to);
}

void frmWizardFrame::InstallKeyPreview()
{
    installEventFilter(this);
    // Children created after this call get no preview.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

bool frmWizardFrame::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        const auto it = m_companions.find(watched);
        if (it != m_companions.end())
            PHighlightFocus(it->second, event->type() == QEvent::FocusIn);
        break;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            QPushButton *cancel = cmdNav[m_cancelIndex];
            if (cancel && cancel->isVisibleTo(this) && cancel->isEnabled() && picNav->isEnabled()
                && picStatus->isVisible())
                cancel->click();
            // Esc is always consumed here, even when the cancel button is hidden, disabled or its
            // strip is off.
            return true;
        }
        int ascii = 0;
        // Return and Enter map to 13, and a single printable character from 32 to 126 maps to its
        // code ('a' gives 97); any other key maps to 0 and is not forwarded.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            ascii = 13;
        else if (key->text().size() == 1 && key->text().at(0).unicode() >= 32
            && key->text().at(0).unicode() < 127)
            ascii = key->text().at(0).unicode();
        // Form_KeyPress returning true swallows the key before the focused control gets it.
        if (ascii != 0 && Form_KeyPress(ascii))
            return true;
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void frmWizardFrame::ShowWizard()
{
    PSetFormIcon(this);
    if (QMdiArea *area = FMainMdiArea()) {
        QMdiSubWindow *sub
            = AddChildWindow(area, this, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        // The sub-window is deleted on close too, together with this window inside it.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowIcon(windowIcon());
        sub->move(0, 0);
        sub->show();
        area->setActiveSubWindow(sub);
    } else {
        show();
    }
    // Render comes after showing, so isVisible is true and a waiting focus request is honoured.
    Render();
}

void frmWizardFrame::CloseWizard()
{
    // A window shown in the MDI area closes through its sub-window.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void frmWizardFrame::closeEvent(QCloseEvent *event)
{
    // The close is always accepted; the unload happens here, before WA_DeleteOnClose deletes the
    // window.
    RunUnload();
    event->accept();
}

void frmWizardFrame::RunUnload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    Form_Unload();
}
