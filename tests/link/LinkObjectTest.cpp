// The link as the chamber window's blackboard: hand-overs, relays and the values with rules of their
// own.
#include "core/AppGlobals.h"
#include "LinkTestSupport.h"
#include "core/clsChamber.h"
#include "core/clsDBMain.h"
#include "core/DbFailure.h"

TEST(LinkObject, hostIsTakenOnceAndRelaysReachIt)
{
    LinkTestHost first, second;
    clsChamberCntrl l;
    l.DataRcv(QStringLiteral("OK:100:1")); // no host yet: dropped
    l.HostChamber(&first);
    l.HostChamber(&second);
    EXPECT_EQ(l.HostRef(), &first);
    l.DataRcv(QStringLiteral("OK:100:1,2"));
    l.CommPortStatus(QStringLiteral("90004:0"));
    EXPECT_EQ(first.replies, QStringList({ "OK:100:1,2" }));
    EXPECT_EQ(first.statuses, QStringList({ "90004:0" }));
    EXPECT_TRUE(second.replies.isEmpty());
}

TEST(LinkObject, statusTextsAndOnceOnlyValues)
{
    clsChamberCntrl l;
    l.setChamberStatusStr(QStringLiteral("A"));
    l.setChamberAlarmStr(QStringLiteral("B"));
    l.setProgramAlarmStr(QStringLiteral("C"));
    EXPECT_TRUE(l.StatusRead());
    EXPECT_EQ(l.ChamberStatusReadStr(), QStringLiteral("A     B     C"));
    EXPECT_FALSE(l.StatusRead());
    l.setChamberAlarmStr(QStringLiteral("B"));
    EXPECT_TRUE(l.StatusRead());

    l.setPortErrorOffset(7);
    l.setPortErrorOffset(9);
    EXPECT_EQ(l.PortErrorOffset(), 7);

    l.setY750Mode(1);
    EXPECT_TRUE(l.Y750RunMode());
    l.setY750Mode(2);
    EXPECT_FALSE(l.Y750RunMode());

    EXPECT_EQ(l.GetErrorInfo(), QStringLiteral(",,,CLSCHAMBERCNTRL"));
}

TEST(LinkObject, profileOneExistsIsAWatlowF4Value)
{
    clsChamberCntrl qy5;
    auto record = ChamberRecord(ToId(InterfaceId::QY5), 1);
    qy5.ChamberInfo(record);
    qy5.setProfileOneExists(5);
    EXPECT_EQ(qy5.ProfileOneExists(), 0);

    clsChamberCntrl wf4;
    record = ChamberRecord(ToId(InterfaceId::WF4), 1);
    wf4.ChamberInfo(record);
    EXPECT_EQ(wf4.ProfileOneExists(), -2); // not yet read
    wf4.setProfileOneExists(5);
    EXPECT_EQ(wf4.ProfileOneExists(), 5);
}

TEST(LinkObject, chamberRecordIsTakenOverOnce)
{
    auto record = std::make_shared<clsChamber>();
    record->setChamberID(12);
    record->setControllerID(6);
    record->setCommMethodID(4);
    record->setStationID(70000);
    record->setChamberName(QString());
    clsChamberCntrl l;
    EXPECT_EQ(l.CommPortType(), -1);
    l.ChamberInfo(record);
    EXPECT_EQ(record, nullptr); // the link is the record's holder now
    EXPECT_EQ(l.InterfaceID(), 6);
    EXPECT_EQ(l.CommPortType(), 4);
    EXPECT_EQ(l.StationID(), qint16(70000 - 65536));
    EXPECT_EQ(l.ChamberName(), QStringLiteral("Chamber ID: 12"));

    auto other = std::make_shared<clsChamber>();
    other->setControllerID(1);
    l.ChamberInfo(other);
    EXPECT_NE(other, nullptr);
    EXPECT_EQ(l.InterfaceID(), 6);
    EXPECT_EQ(l.ChamberID(), 12);

    // The record answers live, and the link writes back only what it may.
    clsChamber *held = const_cast<clsChamber *>(l.ChamberRecord());
    held->setChamberName(QStringLiteral("Oven"));
    EXPECT_EQ(l.ChamberName(), QStringLiteral(" Oven"));
    l.setCommandSet(QStringLiteral("x"));
    EXPECT_EQ(held->CommandSetStr(), QStringLiteral("x"));
    l.setDualChannel(-1);
    EXPECT_EQ(l.DualChannel(), -1);
}

class LinkChamberFields : public LinkDb
{
protected:
    void SetUp() override
    {
        LinkDb::SetUp();
        GS_strDBAFile = home->file(QStringLiteral("AppSysDBA.mde"));
        GS_strDBADataSource = QStringLiteral("Data Source=") + GS_strDBAFile + u';';
        dbMain = std::make_unique<clsDBMain>();
        GO_objDBMain = dbMain.get();
        for (const char *addr : { "10.0.0.5", "None" })
            Exec(dba, QStringLiteral("insert into tblAChamberlist (ChamberName, QLXIPAddress) values (?, ?)"),
                { QStringLiteral("C"), QString::fromLatin1(addr) });
        auto record = std::make_shared<clsChamber>();
        ASSERT_TRUE(record->GetChamber(2));
        link = std::make_unique<clsChamberCntrl>();
        link->ChamberInfo(record);
    }
    void TearDown() override
    {
        link.reset();
        GO_objDBMain = nullptr;
        dbMain.reset();
        LinkDb::TearDown();
    }
    QString Column(const char *col)
    {
        return Scalar(
            dba, QStringLiteral("select %1 from tblAChamberlist where ChamberID = 2").arg(QLatin1String(col)))
            .toString();
    }
    std::unique_ptr<clsDBMain> dbMain;
};

TEST_F(LinkChamberFields, fieldsAreStoredAndSavedAndQuarlexAddressesStayUnique)
{
    bool ok = true;
    link->ChamberVarUpdate(cfQuarlexAddress, QStringLiteral("10.0.0.5"), ok);
    EXPECT_FALSE(ok); // chamber 1 reads that box
    EXPECT_EQ(link->QLX_IPAddress(), QString()); // nothing stored
    EXPECT_EQ(Column("QLXIPAddress"), QStringLiteral("None"));

    ok = false;
    link->ChamberVarUpdate(cfQuarlexAddress, QStringLiteral("10.0.0.6"), ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Column("QLXIPAddress"), QStringLiteral("10.0.0.6"));

    ok = false;
    link->ChamberVarUpdate(cfQuarlexAddress, QStringLiteral(" none "), ok); // no in-use check
    EXPECT_TRUE(ok);
    EXPECT_EQ(Column("QLXIPAddress"), QStringLiteral(" none "));

    link->ChamberVarUpdate(cfQuarlexLogEnables, QStringLiteral("1,0,0,0,0,0,0,0,0,0,"), ok);
    EXPECT_EQ(Column("QLXLogEnables"), QStringLiteral("1,0,0,0,0,0,0,0,0,0,"));

    ok = false;
    link->ChamberVarUpdate(cfNotes, QStringLiteral("door seal"), ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Column("Notes"), QStringLiteral("door seal"));
    EXPECT_EQ(link->Notes(), QStringLiteral("door seal"));

    // A save the database refuses is handed back with what happened; the record keeps the new text.
    QSqlQuery(QSqlDatabase::database(dbMain->DBConn())).exec(QStringLiteral("PRAGMA query_only = 1"));
    DbFailure failure;
    link->ChamberVarUpdate(cfNotes, QStringLiteral("door seal and hinge"), ok, &failure);
    EXPECT_FALSE(ok);
    EXPECT_EQ(failure.number & 0xff, 8);
    EXPECT_EQ(failure.text, QStringLiteral("The database file is read-only."));
    EXPECT_EQ(Column("Notes"), QStringLiteral("door seal"));
    EXPECT_EQ(link->Notes(), QStringLiteral("door seal and hinge"));
    QSqlQuery(QSqlDatabase::database(dbMain->DBConn())).exec(QStringLiteral("PRAGMA query_only = 0"));

    link->ChamberVarUpdate(cfAutoLoad, QStringLiteral("-1"), ok);
    EXPECT_EQ(Column("AutoLoad"), QStringLiteral("0"));
}
