#include "coreui/EndAfterLoops.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace
{

// The level of the main loop while it runs, else 0.
int g_mainLevel = 0;
int g_boundMs = 0;
// The request that waits, while one does.
QPointer<QTimer> g_waiting;

int LoopsAboveMain()
{
    return QThread::currentThread()->loopLevel() - g_mainLevel;
}

// Closes one window as cancelled. A message box answers as its Escape key does (Qt picks Cancel, No or
// the only button): a question of the toolkit's that treats any other answer as yes (overwrite the file?)
// then does nothing. A dialog that refuses its close (one that ends only through its own buttons) is
// rejected all the same.
void Cancel(QWidget *window)
{
    const QPointer<QWidget> guard(window);
    window->close();
    if (!guard || !guard->isVisible())
        return;
    if (auto *dialog = qobject_cast<QDialog *>(guard.data()))
        dialog->done(QDialog::Rejected);
}

// Closes the popup menus, the modal windows and the other dialogs that are up, innermost first. False
// when there was none.
bool CancelWhatIsUp()
{
    bool any = false;
    // A popup is above everything, a menu's submenu above the menu. One that stays up is tried again on
    // the next tick.
    while (QWidget *popup = QApplication::activePopupWidget()) {
        any = true;
        popup->close();
        if (QApplication::activePopupWidget() == popup)
            break;
    }
    // The modal window shown last is the innermost loop's.
    while (QWidget *modal = QApplication::activeModalWidget()) {
        any = true;
        Cancel(modal);
        if (QApplication::activeModalWidget() == modal)
            break;
    }
    // A dialog that is not modal can still have a loop waiting for it (the profile editor's open
    // dialog as a download asks for the profile).
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog *>(w) && w->isVisible()) {
            any = true;
            Cancel(w);
        }
    return any;
}

} // namespace

int RunMainLoop()
{
    const int outer = g_mainLevel;
    g_mainLevel = QThread::currentThread()->loopLevel() + 1;
    const int rc = QApplication::exec();
    g_mainLevel = outer;
    return rc;
}

void PEndAfterLoops(std::function<void()> end, std::function<void()> stuck)
{
    if (g_waiting)
        return;
    if (LoopsAboveMain() <= 0) {
        end();
        return;
    }
    CancelWhatIsUp();
    auto *tick = new QTimer(qApp);
    g_waiting = tick;
    const QDeadlineTimer bound(g_boundMs > 0 ? g_boundMs : kEndLoopsBoundMs);
    // The work is a copy: an end that lets events run may delete the timer, and the copy held by the
    // connection with it.
    const auto finish = [tick](std::function<void()> work) {
        tick->stop();
        tick->deleteLater();
        g_waiting.clear();
        work();
    };
    QObject::connect(
        tick, &QTimer::timeout, tick, [tick, bound, finish, end = std::move(end), stuck = std::move(stuck)] {
            if (LoopsAboveMain() <= 0) {
                finish(end);
                return;
            }
            if (bound.hasExpired()) {
                finish(stuck);
                return;
            }
            // A caller that took its cancel may have opened something else.
            if (CancelWhatIsUp())
                return;
            // No window is up, so the loop may be a drag's, which its Escape key cancels. The drag
            // watches every event of the application; sent to this timer, the key reaches no control
            // when no drag runs.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(tick, &escape);
        });
    tick->start(10);
}

void PSetEndLoopsBound(int ms)
{
    g_boundMs = ms;
}
