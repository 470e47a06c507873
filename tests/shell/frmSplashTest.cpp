#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "StartupFixture.h"
#include "shell/frmSplash.h"
#include "shell/modWMervane32.h"

namespace
{

// The "Message   Text: " lines of a session log, in order.
QStringList sessionMessages(const QByteArray &log)
{
    static const QRegularExpression line(QStringLiteral("Message   Text: ([^\r]*)\r\n"));
    QStringList out;
    for (auto it = line.globalMatch(QString::fromUtf8(log)); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

struct SplashTest : StartupFixture {
    QString dba;
    void SetUp() override
    {
        StartupFixture::SetUp();
        dba = home.file(QStringLiteral("AppSysDBA.mde"));
    }
    void TearDown() override
    {
        delete frmSplash::Instance();
        delete FMainWindow();
        StartupFixture::TearDown();
    }
    QVariant storedOption() const
    {
        return QueryValue(dba, QStringLiteral("SELECT ShowSplashScreen FROM tblSSysOptions WHERE APPID = 1"));
    }
    void removeOptionsRow() { ASSERT_TRUE(ExecSql(dba, { QStringLiteral("DELETE FROM tblSSysOptions") })); }
};

} // namespace

TEST_F(SplashTest, loadCentresTheWindowOnTopAndStartsItsTimer)
{
    ASSERT_TRUE(StartDatabases());
    auto *w = new frmSplash;
    EXPECT_EQ(frmSplash::Instance(), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->size(), QSize(411, 290));
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_NEAR(w->geometry().center().x(), screen.center().x(), 2);
    EXPECT_NEAR(w->geometry().center().y(), screen.center().y(), 2);
    EXPECT_TRUE(w->fraInfo[1]->isVisible());
    EXPECT_EQ(w->fraInfo[1]->x(), (411 - 401) / 2);
    EXPECT_FALSE(w->fraInfo[2]->isVisible());
    EXPECT_EQ(w->lblCapt->text(), QStringLiteral("Program StartUp --- Please Wait....."));
    EXPECT_EQ(w->chkShow->text(), QStringLiteral("Always Show this Screen on Startup."));
    EXPECT_TRUE(w->tmrSplash->isActive());
    EXPECT_EQ(w->tmrSplash->interval(), 4500);
}

// Setting the box at start must not write the option: without an options row that write fails and
// would end every start with error 1005.
TEST_F(SplashTest, settingTheBoxFromCodeWritesNothing)
{
    for (const bool rowPresent : { true, false }) {
        SCOPED_TRACE(rowPresent);
        if (rowPresent)
            ASSERT_TRUE(ExecSql(dba, { QStringLiteral("UPDATE tblSSysOptions SET ShowSplashScreen = 0") }));
        else
            removeOptionsRow();
        ASSERT_TRUE(StartDatabases());
        auto *w = new frmSplash;
        w->SetSplashScreen(true);
        EXPECT_TRUE(w->chkShow->isChecked());
        EXPECT_TRUE(w->SplashOption());
        EXPECT_EQ(storedOption(), rowPresent ? QVariant(0) : QVariant());
        EXPECT_TRUE(boxes.isEmpty());
        EXPECT_TRUE(exits.isEmpty());
        delete w;
        PReleaseDBObjects();
    }
}

TEST_F(SplashTest, operatorClickWritesTheOptionAtOnce)
{
    ASSERT_TRUE(StartDatabases());
    auto *w = new frmSplash;
    w->SetSplashScreen(true);
    QTest::mouseClick(w->chkShow, Qt::LeftButton);
    EXPECT_FALSE(w->SplashOption());
    EXPECT_EQ(storedOption().toInt(), 0);
    QTest::mouseClick(w->chkShow, Qt::LeftButton);
    EXPECT_TRUE(w->SplashOption());
    EXPECT_EQ(storedOption().toInt(), -1);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(SplashTest, refusedWriteEndsTheProgramWithError1005)
{
    removeOptionsRow();
    ASSERT_TRUE(StartDatabases());
    auto *w = new frmSplash;
    w->SetSplashScreen(true);
    QTest::mouseClick(w->chkShow, Qt::LeftButton);

    const QString text = QStringLiteral("...There was an Database Error ... \r\n"
                                        "...During Splash Screen Display...\r\n"
                                        "...Please Call Technical Support...\r\n"
                                        "...Error: 1005 ...\r\n"
                                        "...PROGRAM TERMINATING...");
    EXPECT_EQ(boxes, QStringList { QStringLiteral("Mervane32 Critical Error!!|") + text });
    EXPECT_EQ(ErrorLogTexts(home.read(QStringLiteral("Mervane32Err.Log"))), QStringList { text });
    EXPECT_EQ(exits, QList<int> { 1 });
    EXPECT_EQ(frmSplash::Instance(), nullptr);
    EXPECT_EQ(GO_objDBMain, nullptr);
}

TEST_F(SplashTest, timerOpensTheMainWindowThenUnloadsTheSplash)
{
    ASSERT_TRUE(StartDatabases());
    GD_dblDebugSwitches = 2; // session log on, to see the order of events
    auto *w = new frmSplash;
    w->SetSplashScreen(false);
    w->tmrSplash->setInterval(20);
    ASSERT_TRUE(WaitFor([] { return FMainWindow() && !frmSplash::Instance(); }, 10000));
    EXPECT_TRUE(FMainWindow()->isVisible());
    EXPECT_EQ(FMainWindow()->windowTitle(), QStringLiteral("Mervane32 Dravik Environmental"));
    EXPECT_EQ(sessionMessages(home.read(QStringLiteral("Mervane32Sessn.Log"))),
        (QStringList { QStringLiteral("Splash Screen Load Completed"),
            QStringLiteral("Program Startup Completed"), QStringLiteral("Splash Screen unLoad Completed") }));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(SplashTest, entryShowsTheSplashOrTheMainWindowByTheOption)
{
    for (const bool splash : { true, false }) {
        SCOPED_TRACE(splash);
        TempProgramFolder folder;
        ASSERT_TRUE(ExecSql(folder.file(QStringLiteral("AppSysDBA.mde")),
            { QStringLiteral("UPDATE tblSSysOptions SET ShowSplashScreen = %1").arg(splash ? -1 : 0) }));
        Main();
        EXPECT_TRUE(boxes.isEmpty());
        ASSERT_NE(GO_objDBMain, nullptr);
        if (splash) {
            ASSERT_NE(frmSplash::Instance(), nullptr);
            EXPECT_TRUE(frmSplash::Instance()->chkShow->isChecked());
            EXPECT_EQ(FMainWindow(), nullptr);
        } else {
            EXPECT_EQ(frmSplash::Instance(), nullptr);
            ASSERT_NE(FMainWindow(), nullptr);
            EXPECT_TRUE(FMainWindow()->isVisible());
        }
        delete frmSplash::Instance();
        delete FMainWindow();
        PReleaseDBObjects();
        PReleaseInstance();
    }
}
