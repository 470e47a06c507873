#include <gtest/gtest.h>

#include "link/drivers/ModbusRequest.h"

TEST(VBoundCheck, firstFieldOutOfRangeTable)
{
    const struct {
        const char *request;
        int expected;
    } cases[] = {
        { "1:3:0:1:600", -1 },
        { "247:6:32767:32:-32768", -1 },
        { "0:3:100:2:600", 0 },
        { "248:3:100:2:600", 0 },
        { "1:4:100:2:600", 1 },
        { "1:3.5:100:2:600", 1 },
        { "1:3:-1:2:600", 2 },
        { "1:3:32768:2:600", 2 },
        { "1:3:100:0:600", 3 },
        { "1:3:100:33:600", 3 },
        { "1:6:100:1:-32769", 4 },
        { "1:6:100:1:32768", 4 },
        { "1:6:100:1:32767", -1 },
        { "abc:3:100:2:600", 0 },
        { "1:3:abc:2:600", -1 },
        { "0:4:40000:33:40000", 0 },
        { "1:3:40000:33:40000", 2 },
        { "1:3:100", -1 },
        { "1.5:3:100.5:2.5:1.5", -1 },
        { " 2 :3: 100:1:600:junk:x", -1 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.request);
        EXPECT_EQ(VBoundCheck(QString::fromLatin1(c.request).split(u':')), c.expected);
    }
}

TEST(FModbusRequest, refusalsAndTheRequestBuilt)
{
    const struct {
        const char *command;
        qint32 refusal;
        ModbusRequest request;
    } cases[] = {
        { "1:3:100:2:600", 0, { 1, 3, 100, 2, 0 } },
        { "247:6:40:1:-5", 0, { 247, 6, 40, 1, -5 } },
        { "1:4:100:2:600", 90102, {} },
        { "1:6:100:1:32768", 90102, {} },
        { "1:3:100", 90101, {} },
        { "2:3:100:1:600:junk", 90101, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        ModbusRequest r;
        EXPECT_EQ(FModbusRequest(QString::fromLatin1(c.command).split(u':'), &r), c.refusal);
        if (c.refusal)
            continue;
        EXPECT_EQ(r.slave, c.request.slave);
        EXPECT_EQ(r.function, c.request.function);
        EXPECT_EQ(r.startRegister, c.request.startRegister);
        EXPECT_EQ(r.count, c.request.count);
        EXPECT_EQ(r.value, c.request.value);
    }
}

TEST(FModbusReply, readWriteAndResultForms)
{
    const QStringList read = QStringLiteral("1:3:100:3:300").split(u':');
    EXPECT_EQ(FModbusReply(read, 3, 0, { 5, -3, 32767 }), QStringLiteral("OK:300:5,-3,32767"));
    EXPECT_EQ(FModbusReply(read, 3, 2, {}), QStringLiteral("Error:10002:ADDR- 100"));
    EXPECT_EQ(FModbusReply(read, 3, 256, {}), QStringLiteral("Error:10256:ADDR- 100"));
    const QStringList write = QStringLiteral("1:6:40:1:-5").split(u':');
    EXPECT_EQ(FModbusReply(write, 6, 0, {}), QStringLiteral("Write:0"));
    EXPECT_EQ(FModbusReply(write, 6, 3, {}), QStringLiteral("Error:10003:ADDR- 40"));
}

TEST(FModbusDetail, requestLosesItsSeparators)
{
    EXPECT_EQ(FModbusDetail(QStringLiteral("1:4:100:2:600")), QStringLiteral("1 4 100 2 600"));
}
