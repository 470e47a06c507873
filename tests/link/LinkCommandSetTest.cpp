// The command set read from the configuration database and the poll list built from it.
#include <QFile>

#include "core/AppGlobals.h"
#include "LinkTestSupport.h"

class LinkCommandSet : public LinkDb
{
};

TEST_F(LinkCommandSet, pollTextFollowsControllerAndPortKind)
{
    struct Case {
        int controller, method;
        QString text; // the poll text of the one polled row
        int key;
    };
    const QString asc = QStringLiteral(":R? 100,1:1:100");
    const QString mod = QStringLiteral(" :3:100:1:100 ");
    const Case cases[] = {
        { 1, 1, asc, 100 },
        { 1, 2, asc, 100 },
        { 2, 2, mod, 100 },
        { 2, 6, mod, 100 },
        { 2, 7, asc, 100 },
        { 2, 3, QString(), 0 },
        { 2, 1, QString(), 0 },
        { 5, 3, mod, 100 },
        { 5, 11, asc, 100 },
        { 5, 6, QString(), 0 },
        { 6, 2, asc, 100 },
        { 6, 6, QString(), 0 },
        { 7, 6, mod, 100 },
        { 7, 12, asc, 100 },
        { 7, 3, QString(), 0 },
        { 8, 12, asc, 100 },
    };
    for (int c : { 1, 2, 5, 6, 7, 8 }) {
        // ASCII texts are kept trimmed, Modbus texts exactly as stored.
        AddCmd(c, { 100, QStringLiteral("  ") + asc + QStringLiteral(" "), {}, mod });
        AddCmd(c, { 101, QStringLiteral(":W 101,#:1:WRITE"), {}, {}, {}, false });
    }
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << "controller " << k.controller << " method " << k.method);
        clsChamberCntrl &l = MakeLink(k.controller, k.method);
        l.ChamberInit();
        ASSERT_EQ(l.CommandTable().size(), 2);
        ASSERT_EQ(l.PollList().size(), 1);
        EXPECT_EQ(l.PollList()[0].text, k.text);
        EXPECT_EQ(l.PollList()[0].key, k.key);
    }
}

TEST_F(LinkCommandSet, onlyTheChambersModelAndActiveRowsAreLoadedAndTheFirstKeyWins)
{
    AddCmd(3, { 300, QStringLiteral(":A:1:300"), {}, {}, {}, true, false, false, QStringLiteral("first") });
    AddCmd(3, { 300, QStringLiteral(":B:1:300"), {}, {}, {}, true, false, false, QStringLiteral("second") });
    AddCmd(3, { 301, QStringLiteral(":C:1:301"), {}, {}, {}, true, false, false, QStringLiteral("off"), 0 });
    AddCmd(4, { 400, QStringLiteral(":D:1:400") });
    clsChamberCntrl &l = MakeLink(3, 2);
    l.ChamberInit();
    ASSERT_EQ(l.CommandTable().size(), 2);
    EXPECT_TRUE(l.VerifyButton(300));
    EXPECT_FALSE(l.VerifyButton(301));
    EXPECT_FALSE(l.VerifyButton(400));
    EXPECT_EQ(l.GetCmdDesc(300), QStringLiteral("first"));
    EXPECT_EQ(l.GetCmdDesc(999), QStringLiteral("No Description Found"));
}

TEST_F(LinkCommandSet, storedCommandSetTextIsNeverRunAndIsReportedOnce)
{
    GS_strErrLogFile = home->file(QStringLiteral("test.log"));
    AddCmd(1, { 100, QStringLiteral(":X:1:100") });
    clsChamberCntrl &l = MakeLink(1, 1);
    l.setCommandSet(QStringLiteral("Delete from tblAControllerCmds;"));
    l.ChamberInit();
    l.ChamberInit();
    EXPECT_EQ(l.PollList().size(), 1);
    EXPECT_EQ(Scalar(dba, QStringLiteral("select count(*) from tblAControllerCmds")).toInt(), 1);
    EXPECT_EQ(home->read(QStringLiteral("test.log")).count("is not used"), 1);
}

TEST_F(LinkCommandSet, withoutACommandSetNothingIsSentAndTheChamberNeverCountsAsConnected)
{
    GS_strErrLogFile = home->file(QStringLiteral("test.log"));
    clsChamberCntrl &l = MakeLink(1, 1);
    LinkEventLog events(l);
    l.ChamberInit();
    l.ChamberInit();
    EXPECT_EQ(Next(3), QStringList({ QString(), QString(), QString() }));
    EXPECT_FALSE(l.ConStatus());
    EXPECT_TRUE(events.names.isEmpty());
    EXPECT_FALSE(l.WriteInit(100, 1));
    EXPECT_EQ(home->read(QStringLiteral("test.log")).count("no command set for controller 1"), 1);

    // A later start finds the rows once they are there.
    AddCmd(1, { 100, QStringLiteral(":X:1:100") });
    l.ChamberInit();
    EXPECT_EQ(l.NextCMD(), QStringLiteral("1:X:1:100"));
}

TEST_F(LinkCommandSet, aRowThatDoesNotConvertEndsTheLoadKeepingTheRowsBefore)
{
    AddCmd(1, { 100, QStringLiteral(":A:1:100") });
    AddCmd(1, { 101, QStringLiteral(":B:1:101") });
    Exec(dba, QStringLiteral("update tblAControllerCmds set RD = 'maybe' where RetAddr = 101"));
    clsChamberCntrl &l = MakeLink(1, 1);
    l.ChamberInit();
    EXPECT_EQ(l.CommandTable().size(), 1);
    // The failed load is tried again at the next start and starts from the first row.
    Exec(dba, QStringLiteral("update tblAControllerCmds set RD = -1 where RetAddr = 101"));
    l.ChamberInit();
    EXPECT_EQ(l.CommandTable().size(), 2);
    EXPECT_EQ(l.PollList().size(), 2);
}
