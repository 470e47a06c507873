// A dialog or menu run through ModalRun whose parent window is deleted while its loop runs, as the
// system's request to end deletes the windows: the loop ends, Exec answers nothing and nothing is
// freed twice. One that is answered gives its answer and goes with the run.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

#include "coreui/ModalRun.h"

namespace
{

// Runs act once the loop's widget is up (the active modal or pop-up widget).
class WhenUp
{
public:
    explicit WhenUp(std::function<void(QWidget *)> act)
    {
        QObject::connect(&m_watch, &QTimer::timeout, [this, act] {
            QWidget *up = QApplication::activePopupWidget();
            if (!up)
                up = QApplication::activeModalWidget();
            if (up) {
                m_watch.stop();
                act(up);
            }
        });
        m_watch.start(10);
    }

private:
    QTimer m_watch;
};

} // namespace

TEST(ModalRun, aDialogWhoseParentGoesWhileItWaitsAnswersNothing)
{
    auto *window = new QWidget;
    window->show();
    ModalRun<QDialog> dialog(new QDialog(window));
    const QPointer<QDialog> watched = dialog.get();
    const WhenUp closer([&](QWidget *up) {
        EXPECT_EQ(up, watched.data());
        delete window;
        window = nullptr;
    });
    const std::optional<int> answer = dialog.Exec();
    EXPECT_FALSE(answer.has_value());
    EXPECT_FALSE(dialog.Alive());
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(window, nullptr);
}

TEST(ModalRun, aMenuWhoseParentGoesWhileItIsUpAnswersNothing)
{
    auto *window = new QWidget;
    window->show();
    ModalRun<QMenu> menu(new QMenu(window));
    menu->addAction(QStringLiteral("One"));
    const QPointer<QMenu> watched = menu.get();
    const WhenUp closer([&](QWidget *up) {
        EXPECT_EQ(up, watched.data());
        delete window;
        window = nullptr;
    });
    const std::optional<QAction *> chosen = menu.Exec(QPoint(10, 10));
    EXPECT_FALSE(chosen.has_value());
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(window, nullptr);
}

TEST(ModalRun, anAnsweredLoopGivesItsAnswerAndGoesWithTheRun)
{
    QWidget window;
    window.show();
    QPointer<QDialog> dialogWatched;
    QPointer<QMenu> menuWatched;
    {
        ModalRun<QDialog> dialog(new QDialog(&window));
        dialogWatched = dialog.get();
        const WhenUp accept([](QWidget *up) { static_cast<QDialog *>(up)->accept(); });
        EXPECT_EQ(dialog.Exec(), std::optional<int>(QDialog::Accepted));
        EXPECT_TRUE(dialog.Alive());

        ModalRun<QMenu> menu(new QMenu(&window));
        menu->addAction(QStringLiteral("One"));
        menuWatched = menu.get();
        const WhenUp close([](QWidget *up) { up->close(); });
        // A menu closed without a choice answers no action, as its own exec does.
        EXPECT_EQ(menu.Exec(QPoint(10, 10)), std::optional<QAction *>(nullptr));
        EXPECT_TRUE(menu.Alive());
    }
    EXPECT_TRUE(dialogWatched.isNull());
    EXPECT_TRUE(menuWatched.isNull());
}
