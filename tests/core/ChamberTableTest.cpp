// The chamber table and the chamber record: save (new, reused, own row), delete, find, single-column
// writes, Loaded marks, address checks.
#include "DbMainFixture.h"
#include "core/clsChamber.h"

namespace
{

struct ChamberTable : DbMainFixture {
    qint32 port = 0;
    void SetUp() override
    {
        DbMainFixture::SetUp();
        port = AddPortRow(2, QStringLiteral("1;9600,N,8,1;0;0"), QStringLiteral("Line 1"));
    }
    clsChamber NewRecord(const QString &name)
    {
        clsChamber c;
        c.setChamberID(0);
        c.setChamberName(name);
        c.setChamberDesc(name + QStringLiteral(" description"));
        c.setControllerID(4);
        c.setCommMethodID(2);
        c.setComPortID(port);
        c.setStationID(3);
        c.setCModeID(29);
        c.setLogSetup(QStringLiteral("10,0,0,0,0,0,0,0,0;0"));
        c.setAlarmSetup(QStringLiteral("a"));
        c.setNotes(QStringLiteral("n"));
        c.setUserID(-1);
        c.setLoaded(false);
        c.setDeleted(false);
        return c;
    }
    QString Row(qint32 id)
    {
        return Query(
            QStringLiteral("SELECT ChamberName, ChamberDesc, ControllerID, CommMethodID, ComPortID, "
                           "StationID, CModeID, UserID, LogSetup, AlarmSetup, Notes, AutoLoad, Loaded, "
                           "Deleted, QLXIPAddress, QLXLogEnables FROM tblAChamberlist WHERE ChamberID = ?"),
            { id });
    }
};

} // namespace

TEST_F(ChamberTable, newChamberWithoutDeletedRowAddsARow)
{
    AddChamberRow(QStringLiteral("First"));
    Open();
    clsChamber c = NewRecord(QStringLiteral("Oven"));
    const qint32 id = c.Update();
    EXPECT_GT(id, 1);
    EXPECT_EQ(c.ChamberID(), id);
    EXPECT_EQ(Row(id),
        QStringLiteral("Oven,Oven description,4,2,%1,3,29,-1,10,0,0,0,0,0,0,0,0;0,a,n,0,0,0,None,")
            .arg(port));
}

TEST_F(ChamberTable, newChamberReusesADeletedRowWithoutItsQuarlexSelection)
{
    AddChamberRow(QStringLiteral("Live"));
    const qint32 gone = AddChamberRow(QStringLiteral(""), 7, -1, -1, -1, 0, -1);
    Exec(QStringLiteral("UPDATE tblAChamberlist SET QLXIPAddress = '10.1.1.9', QLXLogEnables = '1,1,0' "
                        "WHERE ChamberID = ?"),
        { gone });
    Open();
    clsChamber c = NewRecord(QStringLiteral("Reused"));
    EXPECT_EQ(c.Update(), gone);
    EXPECT_EQ(c.ChamberID(), gone);
    EXPECT_EQ(Row(gone),
        QStringLiteral("Reused,Reused description,4,2,%1,3,29,-1,10,0,0,0,0,0,0,0,0;0,a,n,0,0,0,None,")
            .arg(port));
    EXPECT_EQ(Query(QStringLiteral("SELECT count(*) FROM tblAChamberlist")), QStringLiteral("2"));
}

TEST_F(ChamberTable, saveOfAnExistingChamberReturnsMinusOneAndOnlyZeroAsksForANewRow)
{
    const qint32 id = AddChamberRow(QStringLiteral("Old"));
    Open();
    clsChamber c = NewRecord(QStringLiteral("Renamed"));
    c.setChamberID(id);
    EXPECT_EQ(c.Update(), -1);
    EXPECT_TRUE(Row(id).startsWith(QStringLiteral("Renamed,")));

    c.setChamberID(id + 100);
    EXPECT_EQ(c.Update(), 0);
    clsChamber fresh; // ChamberID -1
    EXPECT_EQ(fresh.Update(), 0);
    EXPECT_EQ(Query(QStringLiteral("SELECT count(*) FROM tblAChamberlist")), QStringLiteral("1"));
    EXPECT_EQ(fresh.GetErrorInfo(), QStringLiteral(",,,CLSCHAMBER"));
}

TEST_F(ChamberTable, nameAndDescriptionAreCutToTheirColumnSizes)
{
    Open();
    clsChamber c = NewRecord(QString(60, u'n'));
    c.setChamberDesc(QString(150, u'd'));
    const qint32 id = c.Update();
    EXPECT_EQ(Query(QStringLiteral("SELECT length(ChamberName), length(ChamberDesc) FROM tblAChamberlist "
                                   "WHERE ChamberID = ?"),
                  { id }),
        QStringLiteral("50,100"));
}

TEST_F(ChamberTable, recordWithoutDatabaseObjectReportsTheUnsetObject)
{
    clsChamber c = NewRecord(QStringLiteral("x"));
    EXPECT_EQ(c.Update(), 0);
    EXPECT_EQ(c.GetErrorInfo(),
        QStringLiteral("91,Object variable or With block variable not set,UPDATE,CLSCHAMBER"));
    EXPECT_FALSE(c.GetChamber(1));
    EXPECT_TRUE(c.GetErrorInfo().endsWith(QStringLiteral(",GETCHAMBER,CLSCHAMBER")));
    EXPECT_TRUE(c.FCheckQuarlexIPAddr(QStringLiteral("10.0.0.1")));
}

TEST_F(ChamberTable, deleteRefusesAnOpenChamberAndBlanksAClosedOne)
{
    const qint32 id = AddChamberRow(QStringLiteral("Oven"), 6, 2, port, 4, -1, 0, -1);
    Exec(QStringLiteral("UPDATE tblAChamberlist SET Notes = 'keep', UserID = 12, QLXIPAddress = '10.0.0.2', "
                        "QLXLogEnables = '1,0', CModeID = 7 WHERE ChamberID = ?"),
        { id });
    clsDBMain &m = Open();
    const QString before = Row(id);
    EXPECT_FALSE(m.FDelChamber(id));
    EXPECT_EQ(Row(id), before);

    EXPECT_TRUE(m.FUnLoadChamber(id));
    EXPECT_TRUE(m.FDelChamber(id));
    EXPECT_EQ(Row(id), QStringLiteral(",,6,-1,-1,-1,1,12,,,keep,0,0,-1,None,1,0"));
    EXPECT_FALSE(m.FDelChamber(id + 1));
}

TEST_F(ChamberTable, findFillsTheRecordOrResetsItWhenTheRowIsMissing)
{
    const qint32 id = AddChamberRow(QStringLiteral("Oven"), 5, 2, port, 9, 0, 0, -1);
    Open();
    clsChamber c;
    ASSERT_TRUE(c.GetChamber(id));
    EXPECT_EQ(c.ChamberID(), id);
    EXPECT_EQ(c.ChamberName(), QStringLiteral("Oven"));
    EXPECT_EQ(c.ControllerID(), 5);
    EXPECT_EQ(c.ComPortID(), port);
    EXPECT_EQ(c.StationID(), 9);
    EXPECT_EQ(c.CModeID(), 1);
    EXPECT_TRUE(c.AutoLoad());
    EXPECT_FALSE(c.Loaded());
    EXPECT_FALSE(c.Deleted());
    // Columns the table does not hold keep what the record had.
    EXPECT_EQ(c.PortSetup(), QString());

    EXPECT_FALSE(c.GetChamber(id + 5));
    EXPECT_EQ(c.ChamberID(), -1);
    EXPECT_EQ(c.ChamberName(), QString());
    EXPECT_EQ(c.ComPortID(), -1);
    EXPECT_FALSE(c.AutoLoad());
    EXPECT_FALSE(c.Loaded());
    EXPECT_FALSE(c.Deleted());
    EXPECT_EQ(c.GetErrorInfo(), QStringLiteral(",,,CLSCHAMBER"));
}

TEST_F(ChamberTable, nullTextReadsEmptyButABadNumberFailsAndIsRecorded)
{
    // Rows saved before unset texts were stored as empty texts hold Null there.
    const qint32 id = AddChamberRow(QStringLiteral("Oven"));
    Exec(QStringLiteral("UPDATE tblAChamberlist SET Notes = NULL, AlarmSetup = NULL WHERE ChamberID = ?"),
        { id });
    Open();
    clsChamber c;
    ASSERT_TRUE(c.GetChamber(id)) << c.GetErrorInfo().toStdString();
    EXPECT_EQ(c.Notes(), QString());
    EXPECT_EQ(c.AlarmSetup(), QString());

    // A number cell another tool filled with text that is no finite number fails the read (and a
    // sanitizer build checks that nothing converts it to a whole number on the way).
    for (const char *bad : { "NaN", "inf", "-Infinity", "x" }) {
        SCOPED_TRACE(bad);
        Exec(QStringLiteral("UPDATE tblAChamberlist SET StationID = ? WHERE ChamberID = ?"),
            { QString::fromLatin1(bad), id });
        clsChamber d;
        EXPECT_FALSE(d.GetChamber(id));
        EXPECT_TRUE(d.GetErrorInfo().startsWith(QStringLiteral("13,")));
    }
    Exec(QStringLiteral("UPDATE tblAChamberlist SET StationID = 9e999 WHERE ChamberID = ?"), { id });
    clsChamber e;
    EXPECT_FALSE(e.GetChamber(id));
    EXPECT_TRUE(e.GetErrorInfo().endsWith(QStringLiteral(",GETCHAMBER,CLSCHAMBER")));
}

TEST_F(ChamberTable, updateChamberFieldWritesOnlyTheColumnOfItsCode)
{
    const qint32 id = AddChamberRow(QStringLiteral("Oven"));
    Open();
    clsChamber c;
    c.setChamberID(id);
    c.setLogSetup(QStringLiteral("20,1,1,0,0,0,0,0,0;5"));
    c.setAlarmSetup(QStringLiteral("alarm'text"));
    c.setNotes(QStringLiteral("notes"));
    c.setAutoLoad(true);
    c.setQLX_IPAddress(QStringLiteral("10.0.0.7"));
    c.setQLX_LogEnables(QStringLiteral("1,0,1"));
    const struct {
        int code;
        const char *column;
        const char *value;
    } cases[] = { { 8, "LogSetup", "20,1,1,0,0,0,0,0,0;5" }, { 9, "AlarmSetup", "alarm'text" },
        { 10, "Notes", "notes" }, { 11, "AutoLoad", "-1" }, { 12, "QLXIPAddress", "10.0.0.7" },
        { 13, "QLXLogEnables", "1,0,1" } };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.code);
        const QString others = Row(id);
        EXPECT_TRUE(c.UpdateChamberField(k.code));
        EXPECT_EQ(Query(QStringLiteral("SELECT %1 FROM tblAChamberlist WHERE ChamberID = ?")
                            .arg(QLatin1String(k.column)),
                      { id }),
            QLatin1String(k.value));
        EXPECT_NE(Row(id), others);
    }
    const QString before = Row(id);
    EXPECT_TRUE(c.UpdateChamberField(5));
    EXPECT_EQ(Row(id), before);
    c.setChamberID(id + 1);
    EXPECT_FALSE(c.UpdateChamberField(10));
}

TEST_F(ChamberTable, loadedMarksAreClearedByUnload)
{
    const qint32 id = AddChamberRow(QStringLiteral("Oven"), 4, 2, port, 1, -1);
    clsDBMain &m = Open();
    EXPECT_TRUE(m.FUnLoadChamber(id));
    EXPECT_EQ(Query(QStringLiteral("SELECT Loaded FROM tblAChamberlist WHERE ChamberID = ?"), { id }),
        QStringLiteral("0"));
    EXPECT_FALSE(m.FUnLoadChamber(id + 1));
}

TEST_F(ChamberTable, stationChecksCountOtherChambersOnTheSameMethodPortAndAddress)
{
    const qint32 seven = AddChamberRow(QStringLiteral("Seven"), 5, 10, port, 3);
    clsDBMain &m = Open();
    const struct {
        qint32 method, comId, station, chamber;
        bool taken;
    } cases[] = {
        { 10, port, 3, -1, true }, // a new chamber counts every chamber
        { 10, port, 3, seven, false }, // an edited chamber ignores its own row
        { 10, port, 4, -1, false },
        { 11, port, 3, -1, false },
        { 10, port + 1, 3, -1, false },
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(
            testing::Message() << k.method << "/" << k.comId << "/" << k.station << "/" << k.chamber);
        EXPECT_EQ(m.FCheckDupStationID(k.method, k.comId, k.station, k.chamber), k.taken);
    }
}

TEST_F(ChamberTable, gpibDeviceAddressIsAlsoTakenByASharedDeviceOnTheSameBoard)
{
    const qint32 card = AddPortRow(9, QStringLiteral("GPIB0;0"));
    AddPortRow(12, QStringLiteral("GPIB0;0;5"));
    AddPortRow(12, QStringLiteral("GPIB1;1;6;x"));
    clsDBMain &m = Open();
    const struct {
        const char *setup;
        qint32 station;
        bool taken;
    } cases[] = {
        { "GPIB0;0", 5, true }, { "gpib0 ;0", 5, true }, { "GPIB0;0", 4, false }, { "GPIB1;1", 5, false },
        { "GPIB1;1", 6, false }, // a four-part set-up never conflicts
        { "", 9, true }, // nothing to compare the board with: refused
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.setup);
        EXPECT_EQ(m.FCheckStationID(4, card, k.station, -1, QLatin1String(k.setup)), k.taken);
    }
    AddChamberRow(QStringLiteral("Dev"), 3, 4, card, 8);
    EXPECT_TRUE(m.FCheckStationID(4, card, 8, -1, QStringLiteral("GPIB0;0")));
}

TEST_F(ChamberTable, quarlexAddressIsTakenWhenAnotherChamberHoldsIt)
{
    const qint32 a = AddChamberRow(QStringLiteral("A"));
    const qint32 b = AddChamberRow(QStringLiteral("B"));
    Exec(QStringLiteral("UPDATE tblAChamberlist SET QLXIPAddress = '192.168.1.20' WHERE ChamberID = ?"),
        { a });
    Open();
    clsChamber own, other;
    own.setChamberID(a);
    other.setChamberID(b);
    EXPECT_FALSE(own.FCheckQuarlexIPAddr(QStringLiteral("192.168.1.20")));
    EXPECT_TRUE(other.FCheckQuarlexIPAddr(QStringLiteral("192.168.1.20")));
    EXPECT_FALSE(other.FCheckQuarlexIPAddr(QStringLiteral("192.168.1.21")));
    // Anything but a dotted IPv4 address is refused, as a query broken by it used to be.
    for (const char *bad : { "192.168.1.20' OR '1'='1", "None", "", "256.1.1.1", "1.2.3" }) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(other.FCheckQuarlexIPAddr(QLatin1String(bad)));
    }
    EXPECT_EQ(other.GetErrorInfo(), QStringLiteral(",,,CLSCHAMBER"));
}

TEST(ChamberRecord, defaultsAndTheTwoNamesOfTheChamberMode)
{
    clsChamber c;
    EXPECT_EQ(c.ChamberID(), -1);
    EXPECT_EQ(c.ControllerID(), -1);
    EXPECT_EQ(c.ChamberPoll(), -1);
    EXPECT_EQ(c.DualChannel(), -1);
    EXPECT_TRUE(c.Loaded());
    EXPECT_TRUE(c.Deleted());
    EXPECT_FALSE(c.AutoLoad());
    EXPECT_FALSE(c.DefaultRangeEnabled());
    EXPECT_EQ(c.ChamberMode(), -1);
    c.setChamberMode(5);
    EXPECT_EQ(c.ProgramID(), 5);
    c.setProgramID(2);
    EXPECT_EQ(c.ChamberMode(), 2);
    EXPECT_EQ(c.GetErrorInfo(), QStringLiteral(",,,CLSCHAMBER"));
}
