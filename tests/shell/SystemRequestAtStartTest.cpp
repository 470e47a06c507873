// The operating system's request to end (SIGTERM) while the program starts: the real start (Main) with
// the program's own wiring of the request, and the real signal raised at the moments around the first
// window's show. The end of the process is caught (StartupFixture), so the program's code goes on after
// it here; the real end never returns (the smoke test starts the real program for that).
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>

#include <csignal>
#include <functional>

#include "StartupFixture.h"
#include "platform/TerminationSignal.h"
#include "shell/frmSplash.h"
#include "shell/modWMervane32.h"

namespace
{

// Runs an action when the window of that object name is being shown (its show event comes before Qt
// runs the pending events of a splash window shown before the event loop).
class OnShowOf : public QObject
{
public:
    OnShowOf(const QString &name, std::function<void()> action)
        : m_name(name)
        , m_action(std::move(action))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == m_name && m_action)
            std::exchange(m_action, nullptr)();
        return false;
    }

private:
    QString m_name;
    std::function<void()> m_action;
};

struct SystemRequestAtStart : StartupFixture {
    // As main.cpp wires it, before Main.
    TerminationSignal termination;

    void SetUp() override
    {
        StartupFixture::SetUp();
        QObject::connect(&termination, &TerminationSignal::terminationRequested, [] { POsEndRequest(); });
    }
    void TearDown() override
    {
        delete frmSplash::Instance();
        delete FMainWindow();
        StartupFixture::TearDown();
    }
    bool Ended() const { return !exits.isEmpty(); }
};

void raiseTerm()
{
    ASSERT_EQ(::raise(SIGTERM), 0);
}

} // namespace

// With the splash on, the splash window is the first window; Qt runs the pending events inside its
// show, before the event loop runs, and a request taken there ended nothing and had the splash deleted
// under its own show. At every moment the request ends the program: the end with exit code 0, after
// the database objects are released.
TEST_F(SystemRequestAtStart, theSplashWindowsShow_theRequestEndsTheProgram)
{
    ASSERT_TRUE(ExecSql(home.file(QStringLiteral("AppSysDBA.mde")),
        { QStringLiteral("UPDATE tblSSysOptions SET ShowSplashScreen = -1 WHERE APPID = 1") }));
    enum When { BeforeTheStart, InTheShow, AfterTheStart };
    const struct {
        const char *moment;
        When when;
    } moments[] = {
        { "pending as the start begins", BeforeTheStart }, // taken by the first events the start runs
        { "in the splash window's show", InTheShow },
        { "the splash up, in the event loop", AfterTheStart },
    };
    for (const auto &m : moments) {
        SCOPED_TRACE(m.moment);
        OnShowOf inShow(
            QStringLiteral("frmSplash"), m.when == InTheShow ? raiseTerm : std::function<void()>());
        if (m.when == BeforeTheStart)
            raiseTerm();
        Main();
        if (m.when == AfterTheStart)
            raiseTerm();
        ASSERT_TRUE(WaitFor([&] { return Ended(); }, 30000)) << "the request did not end the program";
        EXPECT_EQ(exits, QList<int> { 0 });
        EXPECT_EQ(GO_objDBMain, nullptr);
        EXPECT_EQ(GO_objDBSupport, nullptr);
        EXPECT_EQ(GO_objDBLogData, nullptr);

        delete frmSplash::Instance();
        PReleaseDBObjects();
        PReleaseInstance();
        exits.clear();
    }
}

// Before the main window has loaded, a message box up is a fatal start-up error's: the request closes it
// and that end goes on, with its error-log record and its exit code.
TEST_F(SystemRequestAtStart, aFatalStartErrorsBoxUp_itsEndGoesOn)
{
    ASSERT_TRUE(QFile::remove(home.file(QStringLiteral("AppSysSUP.mde"))));
    // A real box, whose own event loop takes the request.
    MsgBoxSetHook({});
    const QByteArray autoAnswer = qgetenv("MERVANE32_AUTOANSWER");
    qunsetenv("MERVANE32_AUTOANSWER");
    QTimer whenBoxUp;
    QObject::connect(&whenBoxUp, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget()) {
            whenBoxUp.stop();
            raiseTerm();
        }
    });
    whenBoxUp.start(10);
    // Should the request leave the box up, the test still ends.
    QTimer::singleShot(30000, &whenBoxUp, [] {
        if (QWidget *box = QApplication::activeModalWidget())
            box->close();
    });
    Main();
    if (!autoAnswer.isNull())
        qputenv("MERVANE32_AUTOANSWER", autoAnswer);
    EXPECT_FALSE(whenBoxUp.isActive()) << "no box came up";
    EXPECT_EQ(exits, QList<int> { 1 });
    EXPECT_EQ(errorLogText(),
        QStringLiteral(
            "There is an Program Installation Problem... \r\n...Please Call Technical Support...\r\n"
            "...Error: 1009 ...\r\n...PROGRAM TERMINATING..."));
}
