// The port table and the port record: add (new and reused row), save, delete, find.
#include "DbMainFixture.h"
#include "core/clsSysPort.h"

namespace
{

struct PortTable : DbMainFixture {
    clsSysPort Port(qint32 id, qint32 method, const QString &setup, const QString &group)
    {
        clsSysPort p;
        p.setComPortID(id);
        p.setCommMethodID(method);
        p.setPortSetup(setup);
        p.setGroupName(group);
        return p;
    }
    QString Rows()
    {
        return Query(QStringLiteral("SELECT ComPortID, CommMethodID, PortSetup, GroupName, Active, Deleted "
                                    "FROM tblSCommPortList ORDER BY ComPortID"));
    }
};

} // namespace

TEST_F(PortTable, addTakesOverTheFirstDeletedRowElseInsertsAFreshOne)
{
    const qint32 live = AddPortRow(1, QStringLiteral("5000;10.0.0.1"), QStringLiteral("Net"));
    const qint32 gone = AddPortRow(2, QString(), QString(), -1);
    Open();
    clsSysPort reused = Port(0, 9, QStringLiteral("GPIB0;0"), QStringLiteral("Card"));
    EXPECT_EQ(reused.Update(), gone);
    EXPECT_EQ(reused.ComPortID(), gone);

    clsSysPort fresh = Port(0, 3, QStringLiteral("2;19200,E,7,1;0;1"), QStringLiteral("Bus"));
    const qint32 id = fresh.Update();
    EXPECT_GT(id, gone);
    EXPECT_EQ(fresh.ComPortID(), id);
    EXPECT_EQ(Rows(),
        QStringLiteral("%1,1,5000;10.0.0.1,Net,-1,0|%2,9,GPIB0;0,Card,-1,0|%3,3,2;19200,E,7,1;0;1,Bus,-1,0")
            .arg(live)
            .arg(gone)
            .arg(id));
}

TEST_F(PortTable, saveRewritesItsOwnRowOnlyWhenItExists)
{
    const qint32 id = AddPortRow(1, QStringLiteral("5000;10.0.0.1"), QStringLiteral("Net"));
    Open();
    clsSysPort p = Port(id, 5, QStringLiteral("5001;10.0.0.2"), QStringLiteral("Net2"));
    EXPECT_EQ(p.Update(), id);
    EXPECT_EQ(Rows(), QStringLiteral("%1,5,5001;10.0.0.2,Net2,-1,0").arg(id));

    for (qint32 missing : { id + 1, -1 }) {
        clsSysPort q = Port(missing, 1, QStringLiteral("x"), QStringLiteral("y"));
        EXPECT_EQ(q.Update(), 0);
    }
    EXPECT_EQ(Rows(), QStringLiteral("%1,5,5001;10.0.0.2,Net2,-1,0").arg(id));
}

TEST_F(PortTable, deleteBlanksAPortNoChamberNames)
{
    const qint32 id = AddPortRow(2, QStringLiteral("1;9600,N,8,1;0;0"), QStringLiteral("Line"));
    const qint32 chamber = AddChamberRow(QStringLiteral("Oven"), 4, 2, id, 1);
    clsDBMain &m = Open();
    EXPECT_FALSE(m.FDelSysPort(id));
    EXPECT_EQ(Rows(), QStringLiteral("%1,2,1;9600,N,8,1;0;0,Line,-1,0").arg(id));

    ASSERT_TRUE(m.FDelChamber(chamber));
    EXPECT_EQ(m.FGetComPortType(id), 2);
    EXPECT_TRUE(m.FDelSysPort(id));
    EXPECT_EQ(Rows(), QStringLiteral("%1,2,,,0,-1").arg(id));
    EXPECT_FALSE(m.FDelSysPort(id));
    EXPECT_FALSE(m.FDelSysPort(id + 1));
    // The display query leaves deleted rows out.
    EXPECT_EQ(m.FGetComPortType(id), -1);
}

TEST_F(PortTable, findAndGetFillTheRecord)
{
    const qint32 id = AddPortRow(12, QStringLiteral("GPIB1;1;5"), QStringLiteral("Shared"));
    clsDBMain &m = Open();
    clsSysPort p;
    ASSERT_TRUE(p.FindSysPortByID(id));
    EXPECT_EQ(p.ComPortID(), id);
    EXPECT_EQ(p.CommMethodID(), 12);
    EXPECT_EQ(p.PortSetup(), QStringLiteral("GPIB1;1;5"));
    EXPECT_EQ(p.GroupName(), QStringLiteral("Shared"));

    EXPECT_FALSE(p.FindSysPortByID(id + 1));
    EXPECT_EQ(p.ComPortID(), -1);
    EXPECT_EQ(p.CommMethodID(), -1);
    EXPECT_EQ(p.PortSetup(), QString());
    // A record left at -1 by a failed find saves nothing.
    EXPECT_EQ(p.Update(), 0);

    clsSysPort q;
    EXPECT_TRUE(m.FGetComPort(id, q));
    EXPECT_EQ(q.PortSetup(), QStringLiteral("GPIB1;1;5"));
    clsSysPort untouched;
    EXPECT_FALSE(m.FGetComPort(id + 1, untouched));
    EXPECT_EQ(untouched.ComPortID(), 0);
    EXPECT_EQ(m.FGetComPortType(id), 12);
}

TEST_F(PortTable, portLeftAtItsDefaultTextsIsSavedAndFound)
{
    clsDBMain &m = Open();
    clsSysPort p; // set-up and group name never set
    p.setCommMethodID(1);
    const qint32 id = p.Update();
    ASSERT_GT(id, 0);
    EXPECT_EQ(Query(QStringLiteral("SELECT quote(PortSetup) || quote(GroupName) FROM tblSCommPortList "
                                   "WHERE ComPortID = ?"),
                  { id }),
        QStringLiteral("''''"));
    clsSysPort found;
    ASSERT_TRUE(found.FindSysPortByID(id)) << found.GetErrorInfo().toStdString();
    EXPECT_EQ(found.CommMethodID(), 1);
    clsSysPort info;
    EXPECT_TRUE(m.FGetComPort(id, info));
    EXPECT_EQ(m.FGetComPortType(id), 1);
}

TEST_F(PortTable, nullTextReadsEmptyButABadNumberIsAnErrorRecordedByTheRecord)
{
    const qint32 id = AddPortRow(1, QStringLiteral("5000;10.0.0.1"));
    Exec(QStringLiteral("UPDATE tblSCommPortList SET GroupName = NULL"));
    clsDBMain &m = Open();
    clsSysPort p;
    ASSERT_TRUE(p.FindSysPortByID(id));
    EXPECT_EQ(p.GroupName(), QString());
    clsSysPort q;
    EXPECT_TRUE(m.FGetComPort(id, q));

    Exec(QStringLiteral("UPDATE tblSCommPortList SET CommMethodID = 'NaN'"));
    clsSysPort r;
    EXPECT_FALSE(r.FindSysPortByID(id));
    EXPECT_TRUE(r.GetErrorInfo().endsWith(QStringLiteral(",FINDSYSPORTBYID,CLSSYSPORTS")));
    EXPECT_EQ(r.GetErrorInfo(), QStringLiteral(",,,CLSSYSPORTS"));
    EXPECT_FALSE(m.FGetComPort(id, r));
    EXPECT_EQ(m.FGetComPortType(id), -1);
}
