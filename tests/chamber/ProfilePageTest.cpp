#include <gtest/gtest.h>

#include "ChamberRig.h"
#include "chamber/OleColours.h"
#include "link/ProfileCompiler.h"

namespace
{

// The compiler as the link sees it: writes the compiled rows a test gives it, and answers the two
// display read-backs from fixed texts.
class FixedCompiler : public ProfileCompiler
{
public:
    std::function<ProfileCompileResult()> save;
    QString display;
    QStringList detailRequests;
    ProfileCompileResult FSaveProfile(const ProfileCompileInput &, ProfileRowStore &) override
    {
        return save();
    }
    QString FGetProfileDisplay(const ProfileChamber &, const QString &, ProfileRowStore &) override
    {
        return display;
    }
    QString FGetProfileDisplaySteps(
        const ProfileChamber &, const QString &cols, const QString &step, ProfileRowStore &) override
    {
        detailRequests << cols + u'@' + step;
        return QStringLiteral("%1,25.0,10\r").arg(step);
    }
    QString FGetProfileDownloadData(const ProfileChamber &, ProfileRowStore &) override { return QString(); }
};

// The chamber's editor with a saved profile.
class SavedEditor : public ProfileEditor
{
public:
    void Show() override { }
    bool Visible() const override { return false; }
    void Unload() override { }
    bool OpenProfile() override { return true; }
    bool ProfileReady() const override { return true; }
    QString ProfileData() const override { return QStringLiteral("STEPS"); }
    QString ProfileName() const override { return QStringLiteral("/profiles/soak.mvp"); }
};

struct ProfilePage : ChamberRig {
    FixedCompiler compiler;
    void SetUp() override
    {
        ChamberRig::SetUp();
        ChamberServiceRegistry().profileEditor
            = [](ChamberWindowHost &, bool) { return std::make_unique<SavedEditor>(); };
        compiler.display = QStringLiteral("1,25.0,StepNum:CH1SP\r2,50.0,StepNum:CH1SP\r");
        compiler.save = [this] {
            for (int step : { 1, 2 })
                EXPECT_TRUE(ExecSql(home.file(QStringLiteral("AppSysSUP.mde")),
                    { QStringLiteral(
                        "insert into tblZQY3ProfileInput (ChamberID, ControllerID, StepNum, P_CMDSTRING) "
                        "values (7, 1, %1, '%1,25.0')")
                            .arg(step) }));
            ProfileCompileResult r;
            r.compiled = true;
            r.ProfileMsg = QStringLiteral("Compile Completed ....");
            r.ProfileTTLSteps = 2;
            return r;
        };
    }
    void TearDown() override
    {
        ChamberRig::TearDown();
        ChamberServiceRegistry().profileEditor = {};
    }
    void Options(int model, int profileNum = 1)
    {
        ASSERT_TRUE(
            Dba({ QStringLiteral("delete from tblAControllerOptions where ControllerID = %1").arg(model),
                QStringLiteral(
                    "insert into tblAControllerOptions (ControllerID, ProfileNum, ProfileMaxSteps, "
                    "ProfileStepRange, ProfileStepTitle, ProfileEnabled, ScaleAdjust) values (%1, %2, 99, "
                    "'1|99', '[StepNum],[CH1SP],[Detail]', -1, 10)")
                    .arg(model)
                    .arg(profileNum) }));
    }
    // A connected chamber of the model with profiles on and its run keys in the command set.
    void Open(int model, const QList<int> &keys, int method = 1)
    {
        Options(model);
        QList<TestCmd> rows { { model * 100 + 99, QStringLiteral(":R? %1:1:%1").arg(model * 100 + 99) } };
        for (int k : keys)
            rows << TestCmd { k, {}, QStringLiteral(":W %1,#:1:WRITE").arg(k), true };
        Commands(model, rows);
        Load(model, method);
        w->Cntrlr().setProfileCompiler(&compiler);
        Connect();
    }
    ControlStore &C() { return w->Controls(); }
    bool Enabled(const char *name, int index) { return C().Get(QLatin1String(name), index).enabled; }
    QString Buttons()
    {
        QString s;
        for (int i = 0; i < 5; ++i)
            s += Enabled("cmdProfCntrl", i) ? u'T' : u'F';
        return s;
    }
    int Left(const char *frame) { return C().Get(QLatin1String(frame)).left; }
};

} // namespace

TEST_F(ProfilePage, downloadFromCompiledRowsThenCancel)
{
    Open(1, {});
    w->cmdNProfile_Click(1);
    EXPECT_EQ(
        C().Panel(QStringLiteral("stsCaption"), -1, QStringLiteral("Profile")).text, "Profile Download");
    ASSERT_EQ(C().List(QStringLiteral("lvwProfile")).rows.size(), 2);
    EXPECT_EQ(C().List(QStringLiteral("lvwProfile")).rows[1].tag, "StepNum:CH1SP");
    EXPECT_EQ(C().List(QStringLiteral("lvwProfile")).columns.size(), 2);
    for (int i : { 0, 1, 3, 4 })
        EXPECT_FALSE(Enabled("cmdNProfile", i)) << i;
    EXPECT_TRUE(Enabled("cmdNProfile", 2));

    // Each step handed out refreshes the labels through the link's ProfileUpdate.
    EXPECT_EQ(w->Cntrlr().NextCMD(), "1:= STP 1,25.0:1:WRITE");
    EXPECT_EQ(C().Caption(QStringLiteral("lblProfile"), 0), "soak");
    EXPECT_EQ(C().Caption(QStringLiteral("lblProfile"), 4), "1");
    EXPECT_EQ(C().Caption(QStringLiteral("lblProfile"), 3), "= STP 1,25.0");
    // Read-and-clear: a second refresh without a new command shows nothing sent.
    w->PShowProfileInfo(0);
    EXPECT_EQ(C().Caption(QStringLiteral("lblProfile"), 4), "0");
    EXPECT_EQ(C().Caption(QStringLiteral("lblProfile"), 3), "");

    w->cmdNProfile_Click(2);
    EXPECT_FALSE(w->Cntrlr().ProfileDwnLdMode());
    for (int i : { 0, 1, 3, 4 })
        EXPECT_TRUE(Enabled("cmdNProfile", i)) << i;
    EXPECT_TRUE(C().List(QStringLiteral("lvwProfile")).rows.isEmpty());
}

TEST_F(ProfilePage, refusalsOfTheDownloadButtons)
{
    Options(1);
    Commands(1, { { 199, QStringLiteral(":R? 199:1:199") } });
    Load(1);
    w->cmdNProfile_Click(1);
    EXPECT_EQ(
        Line(), " Chamber must be communicating to use this profile function, connect to a chamber first.");
    Connect();
    w->Cntrlr().setScaleSet(0);
    w->cmdNProfile_Click(3);
    EXPECT_TRUE(Line().endsWith(
        QStringLiteral(" Please Set unit of measurement for this controller, then try again.")));
    w->Cntrlr().setScaleSet(-1);
    w->Points().SetData(105, QStringLiteral("2"));
    w->cmdNProfile_Click(1);
    EXPECT_TRUE(
        Line().endsWith(QStringLiteral(" Can not download profile while controller is in this mode .... ")));
    EXPECT_FALSE(w->Cntrlr().ProfileDwnLdMode());
}

// The editor as a test scripts it: whether the operator picks a file and whether the profile is saved.
struct EditorScript {
    bool chooses = true;
    bool ready = true;
    bool visible = true;
    int made = 0, shown = 0, unloaded = 0;
};

class ScriptedEditor : public ProfileEditor
{
public:
    explicit ScriptedEditor(EditorScript &s)
        : m_s(s)
    {
        ++m_s.made;
    }
    void Show() override { ++m_s.shown; }
    bool Visible() const override { return m_s.visible; }
    void Unload() override { ++m_s.unloaded; }
    bool OpenProfile() override { return m_s.chooses; }
    bool ProfileReady() const override { return m_s.ready; }
    QString ProfileData() const override { return QStringLiteral("STEPS"); }
    QString ProfileName() const override { return QStringLiteral("/profiles/soak.mvp"); }

private:
    EditorScript &m_s;
};

TEST_F(ProfilePage, downloadTakesTheProfileFromAClosedOrOpenEditor)
{
    EditorScript script;
    ChamberServiceRegistry().profileEditor
        = [&script](ChamberWindowHost &, bool) { return std::make_unique<ScriptedEditor>(script); };
    Open(1, {});
    auto allEnabled = [this] {
        for (int i = 0; i < 5; ++i)
            if (!Enabled("cmdNProfile", i))
                return false;
        return true;
    };
    auto note = [this] { return C().Caption(QStringLiteral("lblProfile"), 900); };

    // Closed editor: a hidden one asks for the file and goes again, whatever the outcome.
    script.chooses = false;
    w->cmdNProfile_Click(1);
    EXPECT_EQ(note(), "A File was not chosen .... ");
    EXPECT_TRUE(allEnabled());
    EXPECT_EQ(script.made, 1);
    EXPECT_EQ(script.shown, 0);
    EXPECT_EQ(script.unloaded, 1);
    script.chooses = true;
    script.ready = false;
    w->cmdNProfile_Click(1);
    EXPECT_EQ(note(), "Problem loading Profile, Try again .... ");
    EXPECT_TRUE(allEnabled());
    EXPECT_EQ(script.unloaded, 2);
    EXPECT_FALSE(w->Cntrlr().ProfileDwnLdMode());

    // Open editor: the second press only brings it forward; its unsaved profile is refused and it
    // stays open.
    w->cmdNProfile_Click(0);
    w->cmdNProfile_Click(0);
    EXPECT_EQ(script.made, 3);
    EXPECT_EQ(script.shown, 2);
    EXPECT_TRUE(w->Cntrlr().ProfileEditor());
    w->cmdNProfile_Click(1);
    EXPECT_EQ(note(), "Problem loading Profile, Try again .... ");
    EXPECT_EQ(script.unloaded, 2);
    script.ready = true;
    w->cmdNProfile_Click(1);
    EXPECT_TRUE(w->Cntrlr().ProfileDwnLdMode());
    EXPECT_EQ(script.made, 3);
    w->cmdNProfile_Click(2);

    // The operator closed it: the next tick lets it go.
    script.visible = false;
    w->tmrStatus_Timer();
    EXPECT_FALSE(w->Cntrlr().ProfileEditor());
    EXPECT_EQ(script.unloaded, 3);

    // A flag that no longer matches a held editor gives the buttons back and says so.
    w->Cntrlr().setProfileEditor(true);
    w->cmdNProfile_Click(1);
    EXPECT_TRUE(allEnabled());
    EXPECT_FALSE(w->Cntrlr().ProfileEditor());
    EXPECT_TRUE(Line().contains(QStringLiteral("The profile editor was closed")));
    EXPECT_EQ(script.made, 3);
}

TEST_F(ProfilePage, compileViewShowsTheStepDetailAndReturns)
{
    Open(2, {}, 5);
    w->PFillProfileList(2, QStringLiteral("[StepNum;9016],[CH1SP;9020],[Detail]"),
        QStringLiteral("1,25.0,StepNum;9016:CH1SP;9020:RampMin;9114\r"), QStringLiteral("lvwProfile"));
    const ListState &l = C().List(QStringLiteral("lvwProfile"));
    ASSERT_EQ(l.columns.size(), 2);
    EXPECT_EQ(l.columns[0].header, "StepNum");
    EXPECT_EQ(l.columns[1].header, "CH1SP");
    EXPECT_EQ(l.columns[1].width, l.width - (l.columns[0].width + 5 * 105 + 756));
    ASSERT_EQ(l.rows.size(), 1);

    w->PProfileAction(3);
    EXPECT_EQ(Left("fraProfileView"), Left("fraProFileStats"));
    EXPECT_EQ(compiler.detailRequests, QStringList({ "[StepNum;9016],[CH1SP;9020],[RampMin;9114]@1" }));
    EXPECT_EQ(C().Caption(QStringLiteral("txtSqlString")), "[StepNum;9016],[CH1SP;9020],[RampMin;9114]\r\n");
    const ListState &d = C().List(QStringLiteral("lvwStepData"));
    ASSERT_EQ(d.columns.size(), 3);
    EXPECT_EQ(d.columns[2].header, "RampMin");
    ASSERT_EQ(d.rows.size(), 1);
    EXPECT_EQ(d.rows[0].subItems, QStringList({ "25.0", "10" }));
    // The compile view's flag stays down until the operator touches its list again.
    w->OnProfileItemClick(0);
    EXPECT_EQ(compiler.detailRequests.size(), 1);
    w->lvwProfile_Input();
    w->OnProfileItemClick(0);
    EXPECT_EQ(compiler.detailRequests.size(), 2);

    w->cmdProfView_Click(0);
    EXPECT_EQ(Left("fraProfileView"), 10000);
    EXPECT_TRUE(C().List(QStringLiteral("lvwStepData")).columns.isEmpty());
    w->cmdProfView_Click(0); // hidden now: nothing
    EXPECT_EQ(Left("fraProfileView"), 10000);

    // A model without a step list and an empty rows text.
    w->PFillProfileList(8, QStringLiteral("[A],[B]"), QStringLiteral("1,2\r"), QStringLiteral("lvwProfile"));
    EXPECT_TRUE(C().List(QStringLiteral("lvwProfile")).rows.isEmpty());
    w->PFillProfileList(2, QStringLiteral("[A],[B]"), QStringLiteral("1,2\r"), QStringLiteral("lvwProfile"));
    w->PFillProfileList(2, QStringLiteral("[A],[B]"), QString(), QStringLiteral("lvwProfile"));
    EXPECT_EQ(C().List(QStringLiteral("lvwProfile")).rows.size(), 1);
}

TEST_F(ProfilePage, runGridIsLaidOutPerModel)
{
    Load(4);
    const GridState &g = C().Grid(QStringLiteral("msFGRunParm6"));
    EXPECT_EQ(g.cols, 5);
    EXPECT_EQ(g.cells[0], QStringList({ "TIME REM", "HRs", "MINs", "SECs", "JMPS CMPLT" }));
    EXPECT_EQ(g.colWidths[0], g.width / 5);
    EXPECT_EQ(g.rowHeights[0], g.rowHeights[1]);
    EXPECT_FALSE(g.visible);
    EXPECT_EQ(C().Caption(QStringLiteral("lblProFileMonitor")), " N/A");
    w.reset();
    Load(5);
    const GridState &p = C().Grid(QStringLiteral("msFGRunParm6"));
    EXPECT_EQ(p.cols, 8);
    EXPECT_TRUE(p.wordWrap);
    EXPECT_EQ(p.rowHeights[0], qRound(p.height / 3.0 * 1.7));
    EXPECT_EQ(p.rowHeights[0] + p.rowHeights[1], p.height);
    w.reset();
    Load(1);
    EXPECT_EQ(C().Grid(QStringLiteral("msFGRunParm6")).cells[0], QStringList(8, QString()));
}

TEST_F(ProfilePage, runControlStartHoldReturnPerModel)
{
    Options(5, 3);
    Commands(5,
        { { 599, QStringLiteral(":R? 599:1:599") }, { 539, {}, QStringLiteral(":W 539,#:1:WRITE"), true } });
    Load(5, 5);
    w->Cntrlr().setProfileCompiler(&compiler);
    Connect();
    w->PFillProfileList(
        5, QStringLiteral("[StepNum],[CH1SP],[Detail]"), compiler.display, QStringLiteral("lvwProfile"));
    w->PProfileAction(4);
    EXPECT_EQ(Left("fraRunProfile"), Left("fraProFileStats"));
    EXPECT_EQ(Buttons(), "TTFFF");
    w->cmdProfCntrl_Click(1);
    EXPECT_EQ(Sent(), QStringList({ "1:W 539,23:1:WRITE" }));
    EXPECT_EQ(Buttons(), "FFTFF");
    EXPECT_TRUE(w->Cntrlr().ProfileStart());
    EXPECT_EQ(C().List(QStringLiteral("lvwRunProfile")).selectedRow, 0);
    w->cmdProfCntrl_Click(2);
    EXPECT_EQ(Sent(), QStringList({ "1:W 539,2:1:WRITE" }));
    EXPECT_EQ(Buttons(), "TFFTF");
    w->cmdProfCntrl_Click(0);
    EXPECT_EQ(Sent(), QStringList({ "1:W 539,5:1:WRITE" }));
    EXPECT_FALSE(w->Cntrlr().ProfileStart());
    EXPECT_EQ(Left("fraRunProfile"), 10000);
}

TEST_F(ProfilePage, aStartTheCommandSetCannotSendChangesNothing)
{
    Open(4, {});
    w->PFillProfileList(
        4, QStringLiteral("[StepNum],[CH1SP],[Detail]"), compiler.display, QStringLiteral("lvwProfile"));
    w->PProfileAction(4);
    const QString before = Buttons();
    w->cmdProfCntrl_Click(1);
    EXPECT_EQ(Buttons(), before);
    EXPECT_FALSE(w->Cntrlr().ProfileStart());
    EXPECT_TRUE(Line().endsWith(QStringLiteral(" Start Command Not Available for this controller ....")));
}

TEST_F(ProfilePage, yokogawaStartRemembersItsModeAndReturnRestoresIt)
{
    Open(6, { 611, 617, 695 }, 5);
    w->PFillProfileList(
        6, QStringLiteral("[StepNum],[CH1SP],[Detail]"), compiler.display, QStringLiteral("lvwProfile"));
    w->PProfileAction(4);
    w->Cntrlr().setY750Mode(2);
    w->cmdProfCntrl_Click(1);
    EXPECT_EQ(Sent(), QStringList({ "1:W 617,1:1:WRITE", "1:W 695,1:1:WRITE", "1:W 611,1:1:WRITE" }));
    EXPECT_FALSE(C().Get(QStringLiteral("fraPanel"), 6).enabled);
    EXPECT_EQ(C().Get(QStringLiteral("fraPanel"), 6).tag, "2");
    w->Cntrlr().setY750Mode(1);
    w->cmdProfCntrl_Click(0);
    EXPECT_EQ(Sent(), QStringList({ "1:W 611,2:1:WRITE" }));
    EXPECT_TRUE(C().Get(QStringLiteral("fraPanel"), 6).enabled);

    // Hold needs program mode; the scroll bars wait for a pending write.
    C().SetBackColor(QStringLiteral("lblMode6"), 1, kOleWhite);
    w->lblMode6_Click(3);
    EXPECT_EQ(Line(), " Must be in program mode to use the HOLD Function.");
    C().SetEnabled(QStringLiteral("fraPTNInfo"), -1, true);
    w->Cntrlr().WriteInit(611, 1);
    w->HSPtn_Change(1, 4);
    EXPECT_EQ(Line().section(u'\n', -1), " Currently processing a command... Please Wait");
    EXPECT_EQ(C().Caption(QStringLiteral("lblPTNVal"), 1), "1");
}

TEST_F(ProfilePage, tavrel5RunControlOnlyOverTcpIp)
{
    Load(3, 11);
    EXPECT_FALSE(w->FResetRunControl());
    EXPECT_EQ(Buttons(), "FFFFF");
    w.reset();
    Load(3, 1);
    EXPECT_TRUE(w->FResetRunControl());
    EXPECT_EQ(Buttons(), "TFFFT");
}
