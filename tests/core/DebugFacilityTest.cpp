#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/AppGlobals.h"
#include "core/DebugFacility.h"
#include "core/Logs.h"
#include "TestSupport.h"

namespace
{
struct DebugFacilityTest : ::testing::Test {
    void TearDown() override
    {
        GB_blnDebugEnable = false;
        GD_dblDebugSwitches = 0;
    }
};
} // namespace

TEST_F(DebugFacilityTest, commandLineTokensSetBitsZeroToThirty)
{
    struct Case {
        const char *line;
        double maskBefore;
        double expected;
    } cases[] = {
        { "3 5 X 31", 0, 8 + 32 },
        { "3  5", 0, 8 + 32 }, // the empty token between two blanks is skipped
        { "0 30", 0, 1 + 1073741824.0 },
        { "-1 2.0", 0, 4 },
        { "1", 4, 4 + 2 }, // bits are added to the mask
        { "1 2 3 4 5 6 7 8 9 10 11 12", 0, 0 }, // more than eleven tokens: nothing
        { "1 2 3 4 5 6 7 8 9 10 11", 0, 4094 }, // eleven are read
        { "", 16, 16 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(FApplyDebugTokens(QString::fromLatin1(c.line), c.maskBefore), c.expected);
    }
}

TEST_F(DebugFacilityTest, commandLineIsIgnoredWhileTheFacilityIsOff)
{
    GD_dblDebugSwitches = 6;
    PReadCommandLine(QStringLiteral("1 3"));
    EXPECT_EQ(GD_dblDebugSwitches, 0);

    GB_blnDebugEnable = true; // only a build of the option gets here
    PReadCommandLine(QStringLiteral("1 3"));
    EXPECT_EQ(GD_dblDebugSwitches, 10);
    PReadCommandLine(QString());
    EXPECT_EQ(GD_dblDebugSwitches, 0);
}

TEST_F(DebugFacilityTest, switchesReadTheMaskAsA32BitInteger)
{
    GD_dblDebugSwitches = 2 + 64 + 1073741824.0;
    EXPECT_TRUE(FDebugSwitch(1));
    EXPECT_TRUE(FDebugSwitch(6));
    EXPECT_TRUE(FDebugSwitch(30));
    EXPECT_FALSE(FDebugSwitch(0));
    EXPECT_FALSE(FDebugSwitch(31));
    EXPECT_FALSE(FDebugSwitch(32));
    EXPECT_FALSE(FDebugSwitch(-1));
}

TEST_F(DebugFacilityTest, dumpFileStaysInTheProgramFolder)
{
    TempProgramFolder home(false);
    EXPECT_EQ(FDebugDumpFile(QStringLiteral("Chamber 7")), home.file(QStringLiteral("Chamber 7_DBG.log")));
    for (const char *bad : { "../outside", "sub/name", "..\\outside", "/tmp/abs", "" }) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(FDebugDumpFile(QString::fromLatin1(bad)).isEmpty());
    }
    // The writer drops a record aimed at an empty path: nothing appears beside the folder.
    PLogToFile(QStringLiteral("dump"), FDebugDumpFile(QStringLiteral("../outside")));
    EXPECT_FALSE(QFile::exists(QDir(home.path()).filePath(QStringLiteral("../outside_DBG.log"))));
}
