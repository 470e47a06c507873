#include <gtest/gtest.h>

#include <QRegularExpression>

#include "core/AppGlobals.h"
#include "core/Logs.h"
#include "TestSupport.h"

namespace
{
const QRegularExpression kStamp(QStringLiteral(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d [AP]M)"));

QByteArray stripStamps(QByteArray bytes)
{
    return QString::fromLatin1(bytes).replace(kStamp, QStringLiteral("<stamp>")).toLatin1();
}

struct LogsTest : ::testing::Test {
    TempProgramFolder home { false };
    void SetUp() override
    {
        GS_strErrLogFile = home.file(QStringLiteral("Mervane32Err.Log"));
        GS_strSessionLogFile = home.file(QStringLiteral("Mervane32Sessn.Log"));
        GD_dblDebugSwitches = 0;
    }
    void TearDown() override { GD_dblDebugSwitches = 0; }
};
} // namespace

TEST_F(LogsTest, errorRecordsAreByteExact)
{
    PLogError(QStringLiteral("first"));
    PLogError(QStringLiteral("line one\r\nline two"));
    EXPECT_EQ(stripStamps(home.read(QStringLiteral("Mervane32Err.Log"))),
        QByteArray("\r\n<stamp>\r\nfirst\r\n\r\n<stamp>\r\nline one\r\nline two\r\n"));
}

TEST_F(LogsTest, sessionLogOnlyWithBitOne)
{
    PLogSession(QStringLiteral("Main"), QStringLiteral("Full Release Version"), QStringLiteral("x"));
    EXPECT_FALSE(QFile::exists(GS_strSessionLogFile));

    GD_dblDebugSwitches = 2;
    PLogSession(QStringLiteral("Main"), QStringLiteral("Cat"), QStringLiteral("Msg"), -1);
    PLogSession(QStringLiteral("Chamber form Load"), QStringLiteral("Cat"), QStringLiteral("Msg"), 7);
    EXPECT_EQ(stripStamps(home.read(QStringLiteral("Mervane32Sessn.Log"))),
        QByteArray("\r\n<stamp>\r\nProcedure Name: Main\r\nCategory  Name: Cat\r\n"
                   "Message   Text: Msg\r\n\r\n"
                   "\r\n<stamp>\r\nProcedure Name: Chamber form Load\r\nCategory  Name: Cat\r\n"
                   "Message   Text: Msg\r\nChamber ID: 7\r\n\r\n"));
}

TEST_F(LogsTest, unwritablePathIsDroppedSilently)
{
    GS_strErrLogFile = home.file(QStringLiteral("no/such/folder/Err.Log"));
    PLogError(QStringLiteral("lost"));
    PLogToFile(QStringLiteral("lost"), QString());
    EXPECT_FALSE(QFile::exists(GS_strErrLogFile));
}
