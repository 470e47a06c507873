// The check that nothing a window keeps out of sight is shown to a screen reader or reached by Tab.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>

#include "OutOfSight.h"

namespace
{

template <typename W> W *Place(QWidget *parent, const char *name, QRect at)
{
    auto *w = new W(parent);
    w->setObjectName(QLatin1String(name));
    w->setGeometry(at);
    return w;
}

} // namespace

TEST(OutOfSight, findsWhatIsParkedOrCoveredAndNotWhatIsShownHiddenOrScrolled)
{
    QWidget window;
    window.setObjectName(QStringLiteral("frmTest"));
    window.resize(400, 300);
    auto *frame = Place<QGroupBox>(&window, "fraPriority", QRect(10, 10, 300, 120));
    Place<QLineEdit>(frame, "txtShown", QRect(10, 20, 100, 24));
    // Parked below its frame's bottom edge, where the frame never shows it.
    auto *parked = Place<QGroupBox>(frame, "fraUnused", QRect(10, 4000, 200, 80));
    auto *unusedBox = Place<QCheckBox>(parked, "chkUnused", QRect(10, 20, 100, 24));
    unusedBox->setChecked(true);
    // Parked left of the window, and a text box parked but hidden as it should be.
    auto *left = Place<QLabel>(&window, "lblLeft", QRect(-10000, 140, 100, 20));
    left->setText(QStringLiteral("Left"));
    Place<QLineEdit>(&window, "txtHidden", QRect(10, 4000, 100, 24))->hide();
    // A page with a button, and a panel laid over the page that covers it.
    auto *page = Place<QWidget>(&window, "picPage", QRect(10, 140, 380, 150));
    auto *under = Place<QPushButton>(page, "cmdUnder", QRect(10, 10, 80, 24));
    under->setText(QStringLiteral("Under"));
    auto *uncovered = Place<QPushButton>(page, "cmdBeside", QRect(300, 10, 70, 24));
    uncovered->setText(QStringLiteral("Beside"));
    auto *panel = Place<QFrame>(&window, "fraPanel", QRect(10, 140, 200, 150));
    panel->setAutoFillBackground(true);
    Place<QPushButton>(panel, "cmdOnPanel", QRect(10, 50, 80, 24))->setText(QStringLiteral("On"));
    // Scrolled out of a scroll area's view, and the pages of a tab widget: both legitimate.
    auto *scroll = Place<QScrollArea>(&window, "scrList", QRect(320, 10, 70, 60));
    auto *contents = new QWidget;
    contents->resize(60, 2000);
    Place<QPushButton>(contents, "cmdScrolled", QRect(0, 1900, 50, 24));
    scroll->setWidget(contents);
    auto *tabs = Place<QTabWidget>(&window, "sstPages", QRect(320, 80, 70, 50));
    tabs->addTab(new QLabel(QStringLiteral("One")), QStringLiteral("One"));
    tabs->addTab(new QLabel(QStringLiteral("Two")), QStringLiteral("Two"));
    EXPECT_EQ(OutOfSightFaults(&window), QStringList { QStringLiteral("not shown, so not judged: frmTest") });
    window.show();

    EXPECT_EQ(OutOfSightFaults(&window).join(u'\n'),
        QStringLiteral("out of sight, takes focus: fraPriority/fraUnused\n"
                       "out of sight: lblLeft\n"
                       "out of sight, takes focus: picPage/cmdUnder (under fraPanel)"));

    // Hidden, they are out of reach and keep what they hold.
    parked->hide();
    left->hide();
    under->hide();
    EXPECT_EQ(OutOfSightFaults(&window), QStringList());
    EXPECT_TRUE(unusedBox->isChecked());
    // A panel that paints nothing and holds nothing shown covers nothing.
    under->show();
    panel->setAutoFillBackground(false);
    panel->findChild<QPushButton *>()->hide();
    EXPECT_EQ(OutOfSightFaults(&window), QStringList());
}
