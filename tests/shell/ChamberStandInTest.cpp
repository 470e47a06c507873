// The stand-in chamber window follows the chamber window's close rules and frees its chamber when it
// closes.
#include "MainWindowFixture.h"

#include "core/AppGlobals.h"
#include "shell/ShellParts.h"

TEST_F(MainWindowFixture, chamberStandIn_closeRulesByReason)
{
    const qint32 id = AddChamber(QStringLiteral("OVEN"));
    Start();
    struct Case {
        CloseReason reason;
        bool closes;
        QString status;
    } cases[] = {
        { crSessionEnd, false, QString() },
        { crCloseBox, true, QString() },
        { crProgram, true, QString() },
        { crParentClosing, true, QStringLiteral(" Chamber shutting down ...  Please Wait...") },
        { crOsRequest, true, QStringLiteral(" Chamber shutting down ...  Please Wait...") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.reason));
        if (ChamberWindows().isEmpty())
            main->mnuDCList[0]->trigger();
        ASSERT_EQ(ChamberWindows().size(), 1);
        EXPECT_EQ(
            FChamberWindowOf(ChamberWindows()[0])->ChamberStatus(), QStringLiteral("Disconnected          "));
        main->PShowStatusMsg(QString());
        GB_blnChamberListChanged = false;
        EXPECT_EQ(PCloseWindow(ChamberWindows()[0], c.reason), c.closes);
        EXPECT_EQ(ChamberWindows().isEmpty(), c.closes);
        EXPECT_EQ(Loaded(id), c.closes ? QStringLiteral("0") : QStringLiteral("-1"));
        EXPECT_EQ(GB_blnChamberListChanged, c.closes);
        if (!c.status.isEmpty())
            EXPECT_EQ(Status(), c.status);
        main->PBuildChamberMenu();
    }
}

// The stand-in is the chamber window only where no library registered one; a registry replaced in a
// test comes back as it was.
TEST(ShellParts, standInOnlyWhereNoChamberWindowIsRegistered)
{
    ScopedParts restore;
    Parts().chamberWindow = {};
    RegisterShellParts();
    ASSERT_TRUE(Parts().chamberWindow);
    auto standIn = Parts().chamberWindow();
    EXPECT_NE(standIn, nullptr);

    bool ownUsed = false;
    Parts().chamberWindow = [&ownUsed]() -> std::unique_ptr<ChamberWindowLoader> {
        ownUsed = true;
        return nullptr;
    };
    {
        ScopedParts inner;
        RegisterShellParts();
        Parts().chamberWindow();
        EXPECT_TRUE(ownUsed);
        Parts().chamberWindow = {};
    }
    EXPECT_TRUE(Parts().chamberWindow) << "the inner registry is put back";
}
