// A configuration change made in a wizard window after the configuration database has left its path
// (renamed away, or a backup put at the path) while the windows are up: the window tells why the
// change was not stored and never shows it as done, and the program's next start finds the change in
// neither file.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <functional>

#include "../shell/MainWindowFixture.h"
#include "PortWizardFixture.h"
#include "core/AppGlobals.h"
#include "core/ControllerModels.h"
#include "platform/TerminationSignal.h"
#include "wizards/KeyPadPanel.h"
#include "wizards/WizListView.h"
#include "wizards/WizardsPeer.h"
#include "wizards/frmAddChamberWiz.h"
#include "wizards/frmAddPortWiz.h"
#include "wizards/frmAutoLoadWiz.h"

namespace
{

struct NotStoredRig : MainWindowFixture {
    QPointer<frmAddPortWiz> portWizard;
    qint32 id = 0; // the port or chamber the seed made

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        RegisterWizardsParts();
    }
    void TearDown() override
    {
        delete portWizard.data();
        GI_intChamberOp = GI_intPortOp = 0;
        MainWindowFixture::TearDown();
    }

    QString moved() const { return dba() + QStringLiteral(".moved"); }
    QString backup() const { return dba() + QStringLiteral(".backup"); }

    // The ports, the chambers, the auto-load option and the splash option as a file holds them.
    static QString Stored(const QString &file)
    {
        return QueryValue(file,
            QStringLiteral(
                "SELECT ifnull((SELECT group_concat(ComPortID || '|' || CommMethodID || '|' || PortSetup || "
                "'|' || GroupName || '|' || Deleted, ';') FROM tblSCommPortList), '') || '#' || "
                "ifnull((SELECT group_concat(ChamberID || '|' || ChamberName || '|' || ChamberDesc || '|' "
                "|| StationID || '|' || AutoLoad || '|' || Deleted, ';') FROM tblAChamberlist), '') || "
                "'#' || (SELECT AutoLoad || '|' || ShowSplashScreen FROM tblSSysOptions WHERE APPID = 1)"))
            .toString();
    }

    // The port wizard on its own window, with ports the test lists.
    frmAddPortWiz &OpenPortWizard(qint16 mode, const QString &caption)
    {
        portWizard = new frmAddPortWiz(std::make_shared<FixedProbe>());
        GI_intPortOp = mode;
        portWizard->setControlMode(mode);
        portWizard->setCaption(caption);
        portWizard->ShowWizard();
        return *portWizard;
    }
    frmAddChamberWiz &ChamberWizard() { return *FChamberWizardWindow(); }
    frmAutoLoadWiz &AutoLoadWizard() { return *FAutoLoadWizardWindow(); }

    // Clicks the row of a wizard's list whose key is tag, as the mouse does.
    static void ClickTag(frmWizardFrame &wiz, const WizList &l, const QString &list, qint32 tag)
    {
        int row = -1;
        for (int i = 0; i < l.rows.size() && row < 0; ++i)
            if (l.rows.at(i).tag.toString().toInt() == tag)
                row = i;
        ASSERT_GE(row, 0) << list.toStdString() << " has no row " << tag;
        WizListView *view = wiz.ListView(list);
        ASSERT_TRUE(view->isVisible()) << list.toStdString();
        QTreeWidgetItem *item = view->topLevelItem(row);
        view->scrollToItem(item);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(item).center());
    }
    void ClickPort(const QString &list, qint32 tag)
    {
        ClickTag(*portWizard, portWizard->Wizard().List(list), list, tag);
    }
    void ClickChamber(const QString &list, qint32 tag)
    {
        ClickTag(ChamberWizard(), ChamberWizard().Wizard().List(list), list, tag);
    }
    static void Retype(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }

    // The program ends as it does at exit; it starts again on the file at the path (the moved file put
    // back when nothing else was put there).
    void Restart(bool backupAtPath)
    {
        delete portWizard.data();
        main.reset();
        PReleaseDBObjects();
        if (!backupAtPath)
            ASSERT_TRUE(QFile::rename(moved(), dba()));
        ASSERT_TRUE(StartDatabases());
    }
};

using NsRig = NotStoredRig;

struct Change {
    const char *name;
    bool backupAtPath; // else the file is renamed away
    std::function<void(NsRig &)> seed; // rows before the start
    std::function<void(NsRig &)> drive; // the window up, up to the operator's last action
    std::function<void(NsRig &)> act; // the operator's last action: the change
    std::function<QLabel *(NsRig &)> line; // the status line that tells it (none: a message box)
    QStringList notShown; // what a stored change (or another reason) would show
    std::function<void(NsRig &)> kept; // what the window keeps showing
};
void PrintTo(const Change &c, std::ostream *os)
{
    *os << c.name;
}

QLabel *PortLine(NsRig &f)
{
    return f.portWizard->lblMessage;
}
QLabel *ChamberLine(NsRig &f)
{
    return f.ChamberWizard().lblMessage;
}
QLabel *AutoLoadLine(NsRig &f)
{
    return f.AutoLoadWizard().lblMessage;
}

// Up to the review of a chamber edit, the name changed.
void EditChamberToReview(NsRig &f, qint32 id)
{
    f.main->mnuCControl[2]->trigger();
    f.ClickChamber(kChamberList, id);
    frmAddChamberWiz &w = f.ChamberWizard();
    w.cmdNav[2]->click();
    NsRig::Retype(w.txtChamber[1], QStringLiteral("NEW NAME"));
    for (int step = 1; step <= 5; ++step)
        w.cmdNav[2]->click();
    ASSERT_EQ(w.Wizard().Step(), 6) << ChamberLine(f)->text().toStdString();
}

const Change kChanges[] = {
    { "portDefined", false, {},
        [](NsRig &f) {
            frmAddPortWiz &w = f.OpenPortWizard(wmDefine, QStringLiteral("Define A Port"));
            w.cmdNav[2]->click();
            f.ClickPort(kPwMethods, ToId(CommMethod::TcpIp));
            w.cmdNav[2]->click();
            QTest::keyClicks(w.txtTCPIP[2], QStringLiteral("10.0.0.9"));
            w.cmdNav[2]->click();
            ASSERT_EQ(w.Wizard().Step(), 3) << PortLine(f)->text().toStdString();
        },
        [](NsRig &f) { f.portWizard->cmdNav[3]->click(); }, PortLine, { "Port addition successful" },
        [](NsRig &f) {
            // The operator's entries stay on the review.
            EXPECT_EQ(f.portWizard->Wizard().Step(), 3);
            EXPECT_EQ(f.portWizard->txtTCPIP[2]->text(), QStringLiteral("10.0.0.9"));
            EXPECT_TRUE(f.portWizard->cmdNav[1]->isEnabled());
        } },
    { "portEdited", false,
        [](NsRig &f) {
            f.id = f.AddPort(ToId(CommMethod::TcpIp), QStringLiteral("5000;10.0.0.7"), QStringLiteral("LAB"));
        },
        [](NsRig &f) {
            frmAddPortWiz &w = f.OpenPortWizard(wmEdit, QStringLiteral("Edit A Port"));
            f.ClickPort(kPwPortList, f.id);
            w.cmdNav[2]->click();
            w.cmdNav[2]->click();
            NsRig::Retype(w.txtTCPIP[2], QStringLiteral("10.0.0.8"));
            w.cmdNav[2]->click();
            ASSERT_EQ(w.Wizard().Step(), 3) << PortLine(f)->text().toStdString();
        },
        [](NsRig &f) { f.portWizard->cmdNav[3]->click(); }, PortLine, { "Port edit successful" },
        [](NsRig &f) { EXPECT_EQ(f.portWizard->txtTCPIP[2]->text(), QStringLiteral("10.0.0.8")); } },
    { "portDeleted", false,
        [](NsRig &f) {
            f.id = f.AddPort(
                ToId(CommMethod::Rs232), QStringLiteral("1;9600,N,8,1;0;0"), QStringLiteral("BENCH"));
        },
        [](NsRig &f) {
            frmAddPortWiz &w = f.OpenPortWizard(wmDelete, QStringLiteral("Delete A Port"));
            f.ClickPort(kPwPortList, f.id);
            w.cmdNav[2]->click();
            ASSERT_TRUE(w.cmdNav[3]->isEnabled()) << PortLine(f)->text().toStdString();
        },
        [](NsRig &f) { f.portWizard->cmdNav[3]->click(); }, PortLine,
        // The port is free: being in use is not the reason.
        { "Port deletion successful", "In use by a chamber" }, {} },
    { "chamberDefined", false,
        [](NsRig &f) {
            f.id = f.AddPort(
                ToId(CommMethod::Rs232), QStringLiteral("1;9600,N,8,1;0;0"), QStringLiteral("BENCH"));
        },
        [](NsRig &f) {
            f.main->mnuCControl[1]->trigger();
            frmAddChamberWiz &w = f.ChamberWizard();
            w.cmdNav[2]->click();
            QTest::keyClicks(w.txtChamber[1], QStringLiteral("oven"));
            QTest::keyClicks(w.txtChamber[2], QStringLiteral("bench"));
            w.cmdNav[2]->click();
            f.ClickChamber(kControllers, ToId(InterfaceId::W942));
            w.cmdNav[2]->click();
            f.ClickChamber(kModes, w.Wizard().List(kModes).rows.value(0).tag.toInt());
            w.cmdNav[2]->click();
            f.ClickChamber(kMethods, ToId(CommMethod::Rs232));
            w.cmdNav[2]->click();
            f.ClickChamber(kPorts, f.id);
            w.cmdChange->click();
            w.fraKeyPad->cmdNumber[3]->click();
            w.fraKeyPad->cmdCntrl[2]->click();
            w.cmdNav[2]->click();
            ASSERT_EQ(w.Wizard().Step(), 6) << ChamberLine(f)->text().toStdString();
        },
        [](NsRig &f) { f.ChamberWizard().cmdNav[3]->click(); }, ChamberLine,
        { "Chamber addition successful" },
        [](NsRig &f) {
            EXPECT_EQ(f.ChamberWizard().Wizard().Step(), 6);
            EXPECT_EQ(f.ChamberWizard().txtChamber[1]->text(), QStringLiteral("OVEN"));
        } },
    { "chamberEditedWithABackupAtThePath", true,
        [](NsRig &f) { f.id = f.AddChamber(QStringLiteral("OVEN A")); },
        [](NsRig &f) { EditChamberToReview(f, f.id); },
        [](NsRig &f) { f.ChamberWizard().cmdNav[3]->click(); }, ChamberLine, { "Chamber edit successful" },
        [](NsRig &f) { EXPECT_EQ(f.ChamberWizard().txtChamber[1]->text(), QStringLiteral("NEW NAME")); } },
    { "chamberDeleted", false, [](NsRig &f) { f.id = f.AddChamber(QStringLiteral("OVEN A")); },
        [](NsRig &f) {
            f.main->mnuCControl[3]->trigger();
            f.ClickChamber(kChamberList, f.id);
            f.ChamberWizard().cmdNav[2]->click();
            ASSERT_EQ(f.ChamberWizard().Wizard().Step(), 6) << ChamberLine(f)->text().toStdString();
        },
        [](NsRig &f) { f.ChamberWizard().cmdNav[3]->click(); }, ChamberLine,
        { "Chamber deletion successful" }, {} },
    { "autoLoadMarkTicked", false, [](NsRig &f) { f.AddChamber(QStringLiteral("OVEN A")); },
        [](NsRig &f) { f.main->mnuSAutoload->trigger(); },
        [](NsRig &f) {
            f.AutoLoadWizard().ListView(kAutoLoadList)->topLevelItem(0)->setCheckState(0, Qt::Checked);
        },
        AutoLoadLine, { "set for autoload" },
        [](NsRig &f) {
            // The mark shows what the next start does.
            EXPECT_EQ(
                f.AutoLoadWizard().ListView(kAutoLoadList)->topLevelItem(0)->checkState(0), Qt::Unchecked);
            EXPECT_EQ(f.AutoLoadWizard().lblCurStep->text(), QStringLiteral("0"));
        } },
    { "autoLoadMarksClearedAll", false, [](NsRig &f) { f.AddChamber(QStringLiteral("OVEN A"), true); },
        [](NsRig &f) { f.main->mnuSAutoload->trigger(); },
        [](NsRig &f) { f.AutoLoadWizard().cmdNav[1]->click(); }, AutoLoadLine, {},
        [](NsRig &f) {
            EXPECT_EQ(
                f.AutoLoadWizard().ListView(kAutoLoadList)->topLevelItem(0)->checkState(0), Qt::Checked);
            EXPECT_EQ(f.AutoLoadWizard().lblCurStep->text(), QStringLiteral("1"));
        } },
    { "autoLoadOnStartupTickedAndClosed", false, [](NsRig &f) { f.AddChamber(QStringLiteral("OVEN A")); },
        [](NsRig &f) {
            f.main->mnuSAutoload->trigger();
            f.AutoLoadWizard().chkAutoLoad->click();
        },
        [](NsRig &f) { f.AutoLoadWizard().cmdNav[0]->click(); }, {}, {}, {} },
    { "splashOptionCleared", false, {}, [](NsRig &f) { f.main->PSetSplashOption(true); },
        [](NsRig &f) { f.main->mnuSplashScreen->trigger(); }, {}, { "1007" },
        [](NsRig &f) {
            // The mark shows what the next start does.
            EXPECT_TRUE(f.main->mnuSplashScreen->isChecked());
            EXPECT_TRUE(f.main->SplashOption());
            ASSERT_EQ(f.boxes.size(), 1);
            EXPECT_TRUE(f.boxes[0].startsWith(
                f.main->windowTitle() + QStringLiteral("|SplashScreen On Start Up not saved: The database ")))
                << f.boxes[0].toStdString();
            EXPECT_TRUE(f.errorLogText().contains(QStringLiteral(" Error: 1007 ")));
        } },
};

class ChangeNotStored : public NotStoredRig, public ::testing::WithParamInterface<Change>
{
};

} // namespace

TEST_P(ChangeNotStored, isToldWithItsReasonAndIsInNeitherFile)
{
    const Change &c = GetParam();
    if (c.seed)
        c.seed(*this);
    QString backupHolds;
    if (c.backupAtPath) {
        ASSERT_TRUE(QFile::copy(dba(), backup()));
        backupHolds = Stored(backup());
    }
    Start();
    c.drive(*this);
    if (HasFatalFailure())
        return;
    const QString before = Stored(dba());
    ASSERT_TRUE(QFile::rename(dba(), moved()));
    if (c.backupAtPath)
        ASSERT_TRUE(QFile::rename(backup(), dba()));

    c.act(*this);
    const QString shown = c.line ? c.line(*this)->text() : boxes.join(u'#');
    if (c.line) {
        // Every line of the text shows (at most the frame's margin below the last is cut), on a line
        // that lies inside its window.
        QLabel *line = c.line(*this);
        EXPECT_GE(
            line->height(), line->heightForWidth(line->width()) - line->fontMetrics().lineSpacing() / 2);
        QWidget *window = line->parentWidget();
        while (window && !qobject_cast<QMdiSubWindow *>(window))
            window = window->parentWidget();
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->rect().contains(QRect(line->mapTo(window, QPoint()), line->size())));
    }
    const QString reason = (c.backupAtPath
            ? QStringLiteral("The database %1 was replaced by another file; the change was not saved.")
            : QStringLiteral("The database %1 is no longer at its path; the change was not saved."))
                               .arg(dba());
    EXPECT_TRUE(shown.contains(reason)) << shown.toStdString();
    for (const QString &text : c.notShown)
        EXPECT_FALSE(shown.contains(text)) << shown.toStdString();
    if (c.kept)
        c.kept(*this);

    Restart(c.backupAtPath);
    if (c.backupAtPath) {
        EXPECT_EQ(Stored(dba()), backupHolds);
        EXPECT_EQ(Stored(moved()), before);
    } else {
        EXPECT_EQ(Stored(dba()), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ChangeNotStored, ::testing::ValuesIn(kChanges),
    [](const ::testing::TestParamInfo<Change> &info) { return std::string(info.param.name); });

// The system's request to end (SIGTERM) while the auto-load window's notice that its option was not
// saved waits for its OK: the end closes the notice, the window closes itself as after the OK, and the
// program ends in order once the notice's loop has returned.
TEST_F(NotStoredRig, theSystemsRequestWhileTheAutoLoadNoticeIsUpEndsTheProgramInOrder)
{
    AddChamber(QStringLiteral("OVEN A"));
    Start();
    TerminationSignal termination;
    QObject::connect(&termination, &TerminationSignal::terminationRequested, main.get(),
        [m = main.get()] { m->PEndForSystem(crOsRequest); });
    main->mnuSAutoload->trigger();
    const QPointer<frmAutoLoadWiz> wizard = FAutoLoadWizardWindow();
    ASSERT_TRUE(wizard);
    wizard->chkAutoLoad->click();
    ASSERT_TRUE(QFile::rename(dba(), moved()));
    // The real notice, not the fixture's record of it.
    MsgBoxSetHook({});

    // Once the notice is up the request comes; anything still up after the end is closed, so that the
    // test goes on to say what stayed.
    QPointer<QWidget> notice;
    bool noticeSeen = false;
    QStringList leftUp;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget *up = QApplication::activeModalWidget();
        if (!noticeSeen && qobject_cast<QMessageBox *>(up)) {
            notice = up;
            noticeSeen = true;
            ASSERT_EQ(::raise(SIGTERM), 0);
        } else if (!exits.isEmpty() && up) {
            leftUp << up->windowTitle();
            up->close();
        }
    });
    watch.start(10);
    wizard->cmdNav[0]->click();
    EXPECT_TRUE(noticeSeen) << "the notice never came up";
    EXPECT_TRUE(WaitFor([&] { return !exits.isEmpty(); }, 20000));
    watch.stop();
    EXPECT_EQ(exits, QList<int> { 0 }) << "the program did not end";
    EXPECT_TRUE(leftUp.isEmpty()) << leftUp.join(u'\n').toStdString();
    EXPECT_TRUE(notice.isNull());
    EXPECT_TRUE(wizard.isNull()) << "the auto-load window outlived the program's end";
    main.reset();
    PReleaseDBObjects();
    ASSERT_TRUE(QFile::rename(moved(), dba()));
}
