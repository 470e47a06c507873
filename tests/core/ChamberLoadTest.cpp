// Opening a chamber window: the record handed to the window, the Loaded mark and its commit, and the
// ways the opening can fail.
#include "core/ProgramParts.h"
#include "core/ChamberWindowFactory.h"
#include "DbMainFixture.h"
#include "core/clsChamber.h"

namespace
{

// What the test window saw, kept after the window is gone.
struct WindowLog {
    int created = 0;
    int destroyed = 0;
    int loaded = 0;
    bool failBind = false;
    bool failLoad = false;
    std::shared_ptr<clsChamber> record;
    QString loadedMarkAtLoad;
};

class TestWindow : public ChamberWindowLoader
{
public:
    TestWindow(WindowLog &log, std::function<QString()> mark)
        : m_log(log)
        , m_mark(std::move(mark))
    {
        ++m_log.created;
    }
    ~TestWindow() override { ++m_log.destroyed; }
    bool DBChamberSet(std::shared_ptr<clsChamber> record, OpError *error) override
    {
        if (m_log.failBind) {
            *error = OpError { 5, QStringLiteral("frmChamber"), QStringLiteral("bind failed") };
            return false;
        }
        m_log.record = std::move(record);
        return true;
    }
    bool Load(OpError *error) override
    {
        m_log.loadedMarkAtLoad = m_mark();
        if (m_log.failLoad) {
            *error = OpError { 7, QStringLiteral("frmChamber"), QStringLiteral("load failed") };
            return false;
        }
        ++m_log.loaded;
        return true;
    }

private:
    WindowLog &m_log;
    std::function<QString()> m_mark;
};

struct ChamberLoad : DbMainFixture {
    WindowLog log;
    qint32 port = 0;
    qint32 id = 0;
    void SetUp() override
    {
        DbMainFixture::SetUp();
        port = AddPortRow(11, QStringLiteral("5000;10.0.0.9"), QStringLiteral("Bench"));
        // Controller 8 (Thermotron 4800), method 11 (shared TCP/IP), chamber mode 5 via its mode row.
        id = AddChamberRow(QStringLiteral("Oven"), 8, 11, port, 2);
        Exec(QStringLiteral("UPDATE tblAChamberlist SET CModeID = (SELECT CModeID FROM tblSControllerModes "
                            "WHERE ControllerID = 8 AND ProgramID = 5), AlarmSetup = 'al', Notes = 'no', "
                            "QLXIPAddress = NULL WHERE ChamberID = ?"),
            { id });
        Parts().chamberWindow
            = [this] { return std::make_unique<TestWindow>(log, [this] { return LoadedMark(); }); };
    }
    void TearDown() override
    {
        Parts().chamberWindow = {};
        DbMainFixture::TearDown();
    }
    QString LoadedMark()
    {
        return Query(QStringLiteral("SELECT Loaded FROM tblAChamberlist WHERE ChamberID = ?"), { id });
    }
};

} // namespace

TEST_F(ChamberLoad, opensTheWindowWithAFilledRecordAndCommitsTheMarkFirst)
{
    clsDBMain &m = Open();
    OpError err;
    ASSERT_TRUE(m.FLoadChamber(id, &err)) << err.description.toStdString();
    EXPECT_FALSE(err.IsSet());
    EXPECT_EQ(log.created, 1);
    EXPECT_EQ(log.loaded, 1);
    EXPECT_EQ(log.destroyed, 1); // the loader is let go; the real window lives on by itself
    EXPECT_EQ(log.loadedMarkAtLoad, QStringLiteral("-1"));
    EXPECT_EQ(LoadedMark(), QStringLiteral("-1"));

    ASSERT_TRUE(log.record);
    const clsChamber &c = *log.record;
    EXPECT_EQ(c.ChamberID(), id);
    EXPECT_EQ(c.ChamberName(), QStringLiteral("Oven"));
    EXPECT_EQ(c.ChamberDesc(), QStringLiteral("Oven desc"));
    EXPECT_EQ(c.ControllerID(), 8);
    EXPECT_EQ(c.ControllerName(), QStringLiteral("Thermotron 4800"));
    EXPECT_EQ(c.CommMethodID(), 11);
    EXPECT_EQ(c.CommMethodName(), QStringLiteral("Shared TCP/IP"));
    EXPECT_EQ(c.GroupName(), QStringLiteral("Bench"));
    EXPECT_EQ(c.PortSetup(), QStringLiteral("5000;10.0.0.9"));
    EXPECT_EQ(c.ComPortID(), port);
    EXPECT_EQ(c.StationID(), 2);
    EXPECT_EQ(c.ChamberMode(), 5);
    EXPECT_EQ(c.ChamberModeStr(), QStringLiteral("Temperature/Humidity"));
    EXPECT_EQ(c.ModeAbbrev(), QStringLiteral("TH"));
    EXPECT_EQ(c.DualChannel(), -1);
    EXPECT_TRUE(c.DefaultRangeEnabled());
    EXPECT_EQ(c.ChamberPoll(), 500);
    EXPECT_EQ(c.ChamberTimeout(), 0);
    EXPECT_EQ(c.CommandSetStr(), QString());
    EXPECT_EQ(c.AlarmSetup(), QStringLiteral("al"));
    EXPECT_EQ(c.Notes(), QStringLiteral("no"));
    EXPECT_EQ(c.QLX_IPAddress(), QString()); // Null reads as empty
    EXPECT_TRUE(c.Loaded());
    // Not read from the view: they keep the record's defaults.
    EXPECT_EQ(c.CModeID(), -1);
    EXPECT_EQ(c.UserID(), -1);
    EXPECT_TRUE(c.Deleted());

    // The mark is not consulted: a second opening gives a second window.
    EXPECT_TRUE(m.FLoadChamber(id));
    EXPECT_EQ(log.created, 2);
}

TEST_F(ChamberLoad, unknownChamberCreatesNoWindow)
{
    OpError err;
    EXPECT_FALSE(Open().FLoadChamber(id + 1, &err));
    EXPECT_FALSE(err.IsSet());
    EXPECT_EQ(log.created, 0);
}

TEST_F(ChamberLoad, failureBeforeTheCommitRollsBackAndDiscardsTheWindow)
{
    clsDBMain &m = Open();
    log.failBind = true;
    OpError err;
    EXPECT_FALSE(m.FLoadChamber(id, &err));
    EXPECT_EQ(err.number, 5);
    EXPECT_EQ(err.description, QStringLiteral("bind failed"));
    EXPECT_EQ(log.created, 1);
    EXPECT_EQ(log.destroyed, 1);
    EXPECT_EQ(log.loaded, 0);
    EXPECT_EQ(LoadedMark(), QStringLiteral("0"));

    // A chamber whose port row is gone cannot fill its record.
    log.failBind = false;
    Exec(QStringLiteral("DELETE FROM tblSCommPortList"));
    err.Clear();
    EXPECT_FALSE(m.FLoadChamber(id, &err));
    EXPECT_TRUE(err.IsSet());
    EXPECT_EQ(log.destroyed, 2);
    EXPECT_EQ(LoadedMark(), QStringLiteral("0"));
    // The connection is usable afterwards: no transaction was left open.
    EXPECT_TRUE(m.FUnLoadChamber(id));
}

TEST_F(ChamberLoad, windowThatFailsToLoadGivesTheChamberBack)
{
    clsDBMain &m = Open();
    log.failLoad = true;
    OpError err;
    EXPECT_FALSE(m.FLoadChamber(id, &err));
    EXPECT_EQ(err.number, 7);
    EXPECT_EQ(log.loadedMarkAtLoad, QStringLiteral("-1"));
    EXPECT_EQ(LoadedMark(), QStringLiteral("0"));
    EXPECT_EQ(log.destroyed, 1);
    EXPECT_EQ(m.FGetChamberList().split(u'|').value(4), QStringLiteral("NOT LOADED"));
}

TEST_F(ChamberLoad, withoutARegisteredWindowNothingIsMarked)
{
    Parts().chamberWindow = {};
    OpError err;
    EXPECT_FALSE(Open().FLoadChamber(id, &err));
    EXPECT_TRUE(err.IsSet());
    EXPECT_EQ(LoadedMark(), QStringLiteral("0"));
}

TEST_F(ChamberLoad, recordLeftAtItsDefaultTextsIsSavedReadBackAndOpened)
{
    clsDBMain &m = Open();
    clsChamber c; // name, description, log and alarm set-up, notes never set
    c.setChamberID(0);
    c.setControllerID(8);
    c.setCommMethodID(11);
    c.setComPortID(port);
    c.setStationID(3);
    c.setCModeID(1);
    c.setLoaded(false);
    c.setDeleted(false);
    const qint32 saved = c.Update();
    ASSERT_GT(saved, 0) << c.GetErrorInfo().toStdString();
    EXPECT_EQ(
        Query(QStringLiteral("SELECT quote(ChamberName) || quote(ChamberDesc) || quote(LogSetup) || "
                             "quote(AlarmSetup) || quote(Notes) FROM tblAChamberlist WHERE ChamberID = ?"),
            { saved }),
        QStringLiteral("''''''''''"));

    clsChamber back;
    ASSERT_TRUE(back.GetChamber(saved)) << back.GetErrorInfo().toStdString();
    EXPECT_EQ(back.ChamberName(), QString());
    EXPECT_EQ(back.StationID(), 3);
    // Single-column writes of unset texts store empty texts too.
    for (int code : { cfLogSetup, cfAlarmSetup, cfNotes, cfQuarlexAddress, cfQuarlexLogEnables })
        EXPECT_TRUE(back.UpdateChamberField(code)) << code;
    EXPECT_EQ(Query(QStringLiteral("SELECT count(*) FROM tblAChamberlist WHERE ChamberID = ? AND "
                                   "(LogSetup IS NULL OR QLXIPAddress IS NULL OR QLXLogEnables IS NULL)"),
                  { saved }),
        QStringLiteral("0"));

    OpError err;
    ASSERT_TRUE(m.FLoadChamber(saved, &err)) << err.description.toStdString();
    ASSERT_TRUE(log.record);
    EXPECT_EQ(log.record->ChamberName(), QString());
    EXPECT_EQ(log.record->Notes(), QString());
}

TEST_F(ChamberLoad, missingPortOrControllerIsNamedInTheError)
{
    clsDBMain &m = Open();
    struct Case {
        const char *breakIt;
        QString expected;
    } cases[] = {
        { "UPDATE tblAChamberlist SET ControllerID = 999",
            QStringLiteral("Chamber %1 'Oven': its controller id 999 is unknown").arg(id) },
        { "DELETE FROM tblSCommPortList",
            QStringLiteral("Chamber %1 'Oven': its port %2 is not defined").arg(id).arg(port) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.breakIt);
        Exec(QString::fromLatin1(c.breakIt));
        OpError err;
        EXPECT_FALSE(m.FLoadChamber(id, &err));
        EXPECT_EQ(err.number, 3021);
        EXPECT_EQ(err.description, c.expected);
        EXPECT_EQ(log.loaded, 0);
        EXPECT_EQ(LoadedMark(), QStringLiteral("0"));
    }
}
