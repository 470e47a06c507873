// The ASCII line codec the TCP/IP, serial and shared drivers share.
#include <gtest/gtest.h>

#include "link/drivers/LineCodec.h"

TEST(LineCodec, framesAndAnswerLines)
{
    EXPECT_EQ(FLineFrame("PV?"), QByteArray("PV?\r"));
    EXPECT_EQ(FSharedFrame("3", "PV?"), QByteArray("C 3;PV?\r"));
    EXPECT_EQ(FSharedFrame("03", "PV?"), QByteArray("C 03;PV?\r"));
    const QStringList two = { "1", "PV?", "2", "100" };
    const QStringList three = { "1", "PV?", "3", "100" };
    EXPECT_EQ(FAnswerReply(FCleanAnswerLine("12.5;40.0\r\n"), two, false), "OK:100:12.5;40.0");
    EXPECT_EQ(FAnswerReply(FCleanAnswerLine("12.5;40.0\r\n"), three, false), "Error:90104:12.5;40.0");
    EXPECT_EQ(FAnswerReply(FCleanAnswerLine("12:30\n"), { "1", "T?", "1", "7" }, false), "OK:7:1230");
    EXPECT_EQ(FAnswerReply("", { "1", "T?", "0", "7" }, false), "OK:7:");
    EXPECT_EQ(FAnswerReply("1,2", two, true), "OK:100:1,2");
    EXPECT_EQ(FAnswerReply("1,2", three, true), "Error:80201:COMMAND_FORMAT");
    EXPECT_EQ(FAnswerReply("err timeout", two, true), "Error:80210:CONTOLLER_TIMEOUT");
}
