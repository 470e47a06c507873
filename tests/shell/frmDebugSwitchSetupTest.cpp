#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "StartupFixture.h"
#include "shell/frmDebugSwitchSetup.h"

namespace
{

struct DebugWindowTest : StartupFixture {
    QMainWindow main;
    QMdiArea *area = new QMdiArea;
    QAction *mnuShowForm = new QAction(QStringLiteral("Debug Switch Setting"), &main);

    void SetUp() override
    {
        StartupFixture::SetUp();
        main.setObjectName(QStringLiteral("frmMain"));
        main.setCentralWidget(area);
        mnuShowForm->setObjectName(QStringLiteral("mnuShowForm"));
        mnuShowForm->setCheckable(true);
        main.resize(900, 700);
        main.show();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        ASSERT_TRUE(StartDatabases());
    }
    void TearDown() override
    {
        if (auto *w = frmDebugSwitchSetup::Instance())
            delete w->parentWidget();
        StartupFixture::TearDown();
    }

    QTreeWidgetItem *row(const QString &code, frmDebugSwitchSetup *w)
    {
        for (int i = 0; i < w->lvwDebugCodeList->topLevelItemCount(); ++i)
            if (w->lvwDebugCodeList->topLevelItem(i)->data(0, Qt::UserRole).toString() == code)
                return w->lvwDebugCodeList->topLevelItem(i);
        return nullptr;
    }
    QStringList checkedCodes(frmDebugSwitchSetup *w)
    {
        QStringList codes;
        for (int i = 0; i < w->lvwDebugCodeList->topLevelItemCount(); ++i) {
            QTreeWidgetItem *it = w->lvwDebugCodeList->topLevelItem(i);
            if (it->checkState(0) == Qt::Checked)
                codes << it->data(0, Qt::UserRole).toString();
        }
        return codes;
    }
    // The operator's click on a row's check box: the button press marks the change as the operator's.
    void operatorToggles(frmDebugSwitchSetup *w, QTreeWidgetItem *item)
    {
        const QPoint at = w->lvwDebugCodeList->visualItemRect(item).center();
        QTest::mousePress(w->lvwDebugCodeList->viewport(), Qt::LeftButton, {}, at);
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        QTest::mouseRelease(w->lvwDebugCodeList->viewport(), Qt::LeftButton, {}, at);
    }
    QStringList sessionMessages() const
    {
        QStringList out;
        for (const QString &rec : ErrorLogTexts(home.read(QStringLiteral("Mervane32Sessn.Log"))))
            out << rec.section(QStringLiteral("Message   Text: "), 1).section(u'\r', 0, 0);
        return out;
    }
};

} // namespace

TEST_F(DebugWindowTest, opensInTheMainWindowWithTheStoredSwitchesAndTheMask)
{
    struct Case {
        double mask;
        QStringList checked;
        const char *binary, *hex, *dec;
    } cases[] = {
        { 0, {}, "00000000000000000000000000000000", "00000000", "0" },
        { 2 + 1073741824.0, { QStringLiteral("1"), QStringLiteral("30") }, "01000000000000000000000000000010",
            "40000002", "1,073,741,826" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.hex);
        GD_dblDebugSwitches = c.mask;
        frmDebugSwitchSetup *w = frmDebugSwitchSetup::PShowForm(&main);
        ASSERT_NE(w, nullptr);
        auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->pos(), QPoint(0, 0));
        EXPECT_EQ(sub->windowTitle(), QStringLiteral("Debug Switch Setup - Development Mode Only"));
        EXPECT_TRUE(mnuShowForm->isChecked());
        EXPECT_EQ(w->lvwDebugCodeList->topLevelItemCount(), 12); // the switches shipped with the database
        EXPECT_EQ(w->lvwDebugCodeList->topLevelItem(0)->text(0), QStringLiteral("1"));
        EXPECT_EQ(row(QStringLiteral("6"), w)->toolTip(0), QStringLiteral("Bit Number>> 6"));
        EXPECT_EQ(checkedCodes(w), c.checked);
        EXPECT_EQ(w->lblCheckInputs->text(), QString::fromLatin1(c.binary));
        EXPECT_EQ(w->lblHexValue->text(), QString::fromLatin1(c.hex));
        EXPECT_EQ(w->lblDecValue->text(), QString::fromLatin1(c.dec));
        EXPECT_EQ(GD_dblDebugSwitches, c.mask) << "showing the mask does not change it";
        EXPECT_EQ(frmDebugSwitchSetup::PShowForm(&main), w) << "one window at most";
        delete sub;
    }
}

TEST_F(DebugWindowTest, operatorCheckSetsTheBitAtOnceAndStartsTheSessionLog)
{
    frmDebugSwitchSetup *w = frmDebugSwitchSetup::PShowForm(&main);
    operatorToggles(w, row(QStringLiteral("1"), w));
    EXPECT_EQ(GD_dblDebugSwitches, 2);
    EXPECT_TRUE(w->lblCheckInputs->text().endsWith(QStringLiteral("0010")));
    EXPECT_EQ(w->lblHexValue->text(), QStringLiteral("00000002"));
    EXPECT_EQ(w->lblDecValue->text(), QStringLiteral("2"));
    EXPECT_EQ(w->lblMessage->text(), QStringLiteral(" Write the session log has been set."));
    EXPECT_EQ(sessionMessages(), QStringList { QStringLiteral("Write the session log has been set.") });

    operatorToggles(w, row(QStringLiteral("4"), w));
    EXPECT_EQ(GD_dblDebugSwitches, 2 + 16);
    operatorToggles(w, row(QStringLiteral("1"), w));
    EXPECT_EQ(GD_dblDebugSwitches, 16);
    EXPECT_EQ(w->lblMessage->text(), QStringLiteral(" Write the session log has been cleared."));
}

TEST_F(DebugWindowTest, clearAllClearsEveryRowAndTheMask)
{
    for (const bool byEscape : { false, true }) {
        SCOPED_TRACE(byEscape);
        GD_dblDebugSwitches = 2 + 4 + 64;
        frmDebugSwitchSetup *w = frmDebugSwitchSetup::PShowForm(&main);
        QFile::remove(home.file(QStringLiteral("Mervane32Sessn.Log")));
        if (byEscape) {
            w->lvwDebugCodeList->setFocus();
            QTest::keyClick(w->lvwDebugCodeList, Qt::Key_Escape);
        } else {
            QTest::mouseClick(w->cmdNav[1], Qt::LeftButton);
        }
        EXPECT_EQ(GD_dblDebugSwitches, 0);
        EXPECT_TRUE(checkedCodes(w).isEmpty());
        EXPECT_EQ(w->lblHexValue->text(), QStringLiteral("00000000"));
        EXPECT_EQ(w->lblMessage->text(), QStringLiteral(" Options cleared"));
        // The first row is bit 1: the mask changes before the record is written, so clearing the
        // session log's own bit is already not logged, nor is anything after it.
        EXPECT_TRUE(sessionMessages().isEmpty());
        delete w->parentWidget();
    }
}

TEST_F(DebugWindowTest, rowsThatDoNotFitAreLeftOut)
{
    ASSERT_TRUE(ExecSql(home.file(QStringLiteral("AppSysDBA.mde")),
        { QStringLiteral("INSERT INTO tblZDebugSwitches VALUES (3, 'one, two', -1, 0)"),
            QStringLiteral("INSERT INTO tblZDebugSwitches VALUES (12, 'inactive', 0, 0)"),
            QStringLiteral("INSERT INTO tblZDebugSwitches VALUES (14, 'deleted', -1, -1)") }));
    GD_dblDebugSwitches = 8; // bit 3 set, but its row holds a comma and is not listed
    frmDebugSwitchSetup *w = frmDebugSwitchSetup::PShowForm(&main);
    EXPECT_EQ(w->lvwDebugCodeList->topLevelItemCount(), 12);
    EXPECT_EQ(row(QStringLiteral("3"), w), nullptr);
    EXPECT_EQ(row(QStringLiteral("12"), w), nullptr);
    EXPECT_EQ(row(QStringLiteral("14"), w), nullptr);
    EXPECT_EQ(w->lblHexValue->text(), QStringLiteral("00000000"));
}

TEST_F(DebugWindowTest, closeUnloadsAndUnchecksTheMenuItem)
{
    GD_dblDebugSwitches = 2;
    frmDebugSwitchSetup *w = frmDebugSwitchSetup::PShowForm(&main);
    QTest::mouseClick(w->cmdNav[0], Qt::LeftButton);
    ASSERT_TRUE(WaitFor([] { return frmDebugSwitchSetup::Instance() == nullptr; }));
    EXPECT_FALSE(mnuShowForm->isChecked());
    EXPECT_TRUE(area->subWindowList().isEmpty());
    EXPECT_EQ(GD_dblDebugSwitches, 2) << "the mask outlives the window";
    EXPECT_EQ(sessionMessages(),
        (QStringList {
            QStringLiteral("Debug Form Startup Completed"), QStringLiteral("Debug Form Close Completed") }));
}

TEST(FBinaryStr, decimalAndHexadecimalOfABinaryText)
{
    const QString one = QStringLiteral("00000000000000000000000000000001");
    EXPECT_EQ(frmDebugSwitchSetup::FBinaryStrToDec(QStringLiteral("1010")), 10);
    EXPECT_EQ(frmDebugSwitchSetup::FBinaryStrToDec(QString(32, u'1')), 4294967295.0);
    EXPECT_EQ(
        frmDebugSwitchSetup::FBinaryStrToHex(QStringLiteral("1") + one.mid(1)), QStringLiteral("80000001"));
    EXPECT_EQ(frmDebugSwitchSetup::FBinaryStrToHex(QStringLiteral("00001010") + one.mid(8)),
        QStringLiteral("0A000001"));
    EXPECT_EQ(frmDebugSwitchSetup::FBinaryStrToHex(one.mid(1)), QStringLiteral("ERROR"));
}
