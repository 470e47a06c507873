// The program's end asked for while dialogs, menus and other event loops wait: what is up is closed as
// cancelled, innermost first, each loop returns to its caller with that cancel, and the end runs only
// once every loop above the main one has returned; a loop that never returns ends the wait at its bound.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <functional>

#include "TestSupport.h"
#include "coreui/EndAfterLoops.h"

namespace
{

// Runs act once, from a timer, when the active popup or modal widget is one that is() accepts.
class OnceUp
{
public:
    OnceUp(std::function<bool(QWidget *)> is, std::function<void()> act)
    {
        QObject::connect(&m_watch, &QTimer::timeout, [this, is, act] {
            QWidget *up = QApplication::activePopupWidget();
            if (!up)
                up = QApplication::activeModalWidget();
            if (up && is(up)) {
                m_watch.stop();
                act();
            }
        });
        m_watch.start(10);
    }

private:
    QTimer m_watch;
};

// What a test saw, in order: each loop's answer as it returned, and the end.
struct EndLoops : ::testing::Test {
    QStringList events;
    QWidget window;
    // Should the end leave something up, it is closed long after, so that the test goes on to say so.
    QTimer rescue;

    void SetUp() override
    {
        window.show();
        rescue.setSingleShot(true);
        QObject::connect(&rescue, &QTimer::timeout, [] {
            while (QWidget *popup = QApplication::activePopupWidget())
                popup->hide();
            while (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                modal->done(QDialog::Accepted);
        });
        rescue.start(20000);
    }
    void TearDown() override { PSetEndLoopsBound(0); }

    void Request(const QString &end = QStringLiteral("end"))
    {
        PEndAfterLoops([this, end] { events << end; }, [this] { events << QStringLiteral("stuck"); });
    }
    bool Ended()
    {
        return WaitFor([this] { return !events.isEmpty() && events.last() == "end"; }, 10000);
    }
    void Answered(const char *what, int dialogAnswer)
    {
        events << QString::fromLatin1(what)
                + (dialogAnswer == QDialog::Rejected ? ": rejected" : ": accepted");
    }
};

// A dialog that ends only through its own buttons: no close box, Escape does nothing (as the
// programs' own message dialog and the profile editor's file dialog).
class ButtonsOnlyDialog : public QDialog
{
public:
    using QDialog::QDialog;

protected:
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
    void reject() override { }
};

} // namespace

TEST_F(EndLoops, noLoopAboveTheMainOne_theEndRunsAtOnce)
{
    Request();
    EXPECT_EQ(events, QStringList { "end" });
}

TEST_F(EndLoops, aMenuOverADialog_closedInnermostFirstAndTheEndRunsOnceBothReturned)
{
    QDialog dialog(&window);
    QMenu menu(&dialog);
    menu.addAction(QStringLiteral("One"));
    const OnceUp whenDialog([&](QWidget *up) { return up == &dialog; },
        [&] { events << (menu.exec(QPoint(10, 10)) ? "menu: chosen" : "menu: nothing"); });
    const OnceUp whenMenu([&](QWidget *up) { return up == &menu; }, [&] { Request(); });
    Answered("dialog", dialog.exec());
    EXPECT_TRUE(Ended());
    EXPECT_EQ(events, (QStringList { "menu: nothing", "dialog: rejected", "end" }));
}

// The toolkit's question on its own stack over a dialog: answered as its Escape key does (No), not with
// its default (Yes) nor with no button, which a caller that asks "== No" takes as a yes.
TEST_F(EndLoops, aQuestionOverADialog_answersAsItsEscapeKey)
{
    QDialog dialog(&window);
    const OnceUp whenDialog([&](QWidget *up) { return up == &dialog; },
        [&] {
            const QMessageBox::StandardButton answer = QMessageBox::question(&dialog, QStringLiteral("File"),
                QStringLiteral("Overwrite it?"), QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
            events << (answer == QMessageBox::No ? "question: No" : "question: not No");
        });
    const OnceUp whenAsked(
        [](QWidget *up) { return qobject_cast<QMessageBox *>(up) != nullptr; }, [&] { Request(); });
    Answered("dialog", dialog.exec());
    EXPECT_TRUE(Ended());
    EXPECT_EQ(events, (QStringList { "question: No", "dialog: rejected", "end" }));
}

TEST_F(EndLoops, aDialogThatEndsOnlyThroughItsButtons_isRejectedAllTheSame)
{
    ButtonsOnlyDialog dialog(&window);
    const OnceUp whenUp([&](QWidget *up) { return up == &dialog; }, [&] { Request(); });
    Answered("dialog", dialog.exec());
    EXPECT_TRUE(Ended());
    EXPECT_EQ(events, (QStringList { "dialog: rejected", "end" }));
}

TEST_F(EndLoops, aDialogThatIsNotModal_waitedForByALoop_isClosedToo)
{
    QDialog dialog;
    QEventLoop wait;
    QObject::connect(&dialog, &QDialog::finished, &wait, &QEventLoop::quit);
    dialog.show();
    QTimer::singleShot(0, &wait, [&] { Request(); });
    wait.exec();
    events << QStringLiteral("wait: returned");
    EXPECT_TRUE(Ended());
    EXPECT_EQ(events, (QStringList { "wait: returned", "end" }));
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(EndLoops, aCallerThatOpensAnotherDialogAfterItsCancel_hasThatOneClosedBeforeTheEnd)
{
    QDialog first(&window);
    QDialog second(&window);
    const OnceUp whenUp([&](QWidget *up) { return up == &first; }, [&] { Request(); });
    Answered("first", first.exec());
    // Still before the end: the first loop has returned to this caller, which asks again.
    Answered("second", second.exec());
    EXPECT_TRUE(Ended());
    EXPECT_EQ(events, (QStringList { "first: rejected", "second: rejected", "end" }));
}

// A short pause of a link: a loop with no window, which returns by itself.
TEST_F(EndLoops, aLoopThatIsNoWindow_isWaitedOut)
{
    QEventLoop pause;
    QTimer::singleShot(0, &pause, [&] { Request(); });
    QTimer::singleShot(300, &pause, &QEventLoop::quit);
    pause.exec();
    events << QStringLiteral("pause: returned");
    EXPECT_TRUE(Ended());
    EXPECT_EQ(events, (QStringList { "pause: returned", "end" }));
}

TEST_F(EndLoops, aSecondRequestWhileOneWaits_isLeftAlone)
{
    QDialog dialog(&window);
    const OnceUp whenUp([&](QWidget *up) { return up == &dialog; },
        [&] {
            Request();
            Request(QStringLiteral("second end"));
        });
    Answered("dialog", dialog.exec());
    EXPECT_TRUE(Ended());
    Request(QStringLiteral("after the end"));
    EXPECT_EQ(events, (QStringList { "dialog: rejected", "end", "after the end" }));
}

// A loop that does not return, with nothing up to close: once the bound has passed, the stuck end runs,
// inside that loop; the end itself never does.
TEST_F(EndLoops, aLoopThatDoesNotReturn_endsAsStuckOnceTheBoundHasPassed)
{
    PSetEndLoopsBound(300);
    QEventLoop held;
    QElapsedTimer waited;
    QTimer::singleShot(0, &held, [&] {
        waited.start();
        Request();
    });
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &held, [&] {
        if (!events.isEmpty())
            held.quit();
    });
    watch.start(10);
    held.exec();
    EXPECT_EQ(events, QStringList { "stuck" });
    EXPECT_GE(waited.elapsed(), 300);
    QTest::qWait(100);
    EXPECT_EQ(events, QStringList { "stuck" });
}

// In the program's main loop the end waits down to it, not below: it runs from the main loop once the
// dialog has returned.
TEST_F(EndLoops, inTheMainLoop_theEndRunsFromItOnceTheDialogHasReturned)
{
    const bool quitOnLastWindow = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(false);
    QDialog dialog(&window);
    int endLevel = -1;
    const OnceUp whenUp([&](QWidget *up) { return up == &dialog; },
        [&] {
            PEndAfterLoops(
                [&] {
                    events << QStringLiteral("end");
                    endLevel = QThread::currentThread()->loopLevel();
                    QCoreApplication::exit(0);
                },
                [&] {
                    events << QStringLiteral("stuck");
                    QCoreApplication::exit(1);
                });
        });
    QTimer::singleShot(0, &dialog, [&] { Answered("dialog", dialog.exec()); });
    EXPECT_EQ(RunMainLoop(), 0);
    QApplication::setQuitOnLastWindowClosed(quitOnLastWindow);
    EXPECT_EQ(events, (QStringList { "dialog: rejected", "end" }));
    EXPECT_EQ(endLevel, 1);
}
