#include <gtest/gtest.h>

#include "link/drivers/pclink/PclCodec.h"

namespace
{

const QChar STX(2), ETX(3);

QString Frame(const QString &body)
{
    return STX + body + ETX;
}

PclCodec FrameCodec(qint16 station)
{
    PclCodec c;
    c.FrameMode = PclCodec::PclNoChk;
    c.Station = station;
    return c;
}

} // namespace

TEST(PclCodec, readFrameBytes)
{
    PclCodec c = FrameCodec(1);
    const QByteArray bytes = c.PCL_MAKECMD(QStringLiteral("1:R? 1,3:3:600"));
    EXPECT_EQ(c.ErrorCode, 0);
    EXPECT_EQ(bytes.toHex(' '), QByteArray("02 30 31 30 31 30 57 52 44 44 30 30 30 31 2c 30 33 03 0d"));
}

TEST(PclCodec, framesTable)
{
    const struct {
        qint16 station;
        const char *text;
        const char *frameBody; // between STX and ETX
        int error;
    } cases[] = {
        { 1, "W 1,100", "01010WWRD0001,01,0064", 0 },
        { 1, "W 1,-1", "01010WWRD0001,01,FFFF", 0 },
        { 12, "R? 1234,2", "12010WRDD1234,02", 0 },
        { 3, "r? 5,1", "03010WRDD0005,01", 0 },
        { 3, " R? 5,1", "", 80204 },
        { 1, "R? 12345,123", "01010WRDD12345,123", 0 },
        { 1, "X 1,2", "01010", 0 }, // unknown operation: an empty command part
        { 1, "R? 1 3", "", 80203 },
        { 1, "R? 1,3,4", "", 80203 },
        { 1, "R?1,3", "", 80204 },
        { 1, "R?  1,3", "", 80204 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        PclCodec codec = FrameCodec(c.station);
        const QByteArray bytes = codec.PCL_BUILDFRAME(QString::fromLatin1(c.text));
        EXPECT_EQ(codec.ErrorCode, c.error);
        if (c.error)
            EXPECT_TRUE(bytes.isEmpty());
        else
            EXPECT_EQ(bytes, (Frame(QString::fromLatin1(c.frameBody)) + u'\r').toLatin1());
    }
}

TEST(PclCodec, passThroughSendsTheCommandLine)
{
    PclCodec c;
    EXPECT_EQ(c.PCL_MAKECMD(QStringLiteral("1:PV?:2:100")), QByteArray("PV?\r"));
    EXPECT_EQ(c.ErrorCode, 0);
}

TEST(PclCodec, frameRepliesTable)
{
    const struct {
        const char *command;
        QString line;
        const char *reply;
    } cases[] = {
        { "1:R? 1,2:2:600", Frame("0101OKFFFF8000"), "OK:600:-1,-32768" },
        { "1:R? 1,1:1:600", Frame("0101ok0064"), "OK:600:100" },
        { "1:W 1,5:1:WRITE", Frame("0101OK"), "OK:WRITE:OK" },
        { "1:W 1,5:1:write", Frame("0101OK"), "OK:WRITE:OK" },
        { "1:R? 1,2:2:600", Frame("0101OKFFFF80"), "Error:80209:RESPONSE_ERROR" },
        { "1:R? 1,2:2:600", Frame("0101OKFFFF8G00"), "Error:80208:RESPONSE_ERROR" },
        { "1:R? 1,2:2:600", Frame("0201OKFFFF8000"), "Error:80206:RESPONSE_PARSE" },
        { "1:R? 1,2:2:600", Frame("0102OKFFFF8000"), "Error:80206:RESPONSE_PARSE" },
        { "1:R? 1,2:2:600", Frame("0101ER0301WRD"), "Error:80003:CMD-WRDPARM-01" },
        { "1:W 1,2:1:WRITE", Frame("0101ER02WWR"), "Error:80002:CMD-WWR" },
        { "1:R? 1,2:2:600", Frame("0101XX1234"), "" },
        { "1:R? 1,2:2:600", Frame(""), "Error:80205:RESPONSE_PACKET" },
        { "1:R? 1,2:2:600", QStringLiteral("0101OKFFFF8000"), "Error:80202:RESPONSE_FORMAT" },
        { "1:R? 1,2:2:600", STX + QStringLiteral("0101OKFFFF8000"), "Error:80202:RESPONSE_FORMAT" },
        { "1:R? 1,2:2:600", QString(), "Error:80202:RESPONSE_FORMAT" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.command) + " / " + c.line.toStdString());
        PclCodec codec = FrameCodec(1);
        codec.PCL_MAKECMD(QString::fromLatin1(c.command));
        EXPECT_EQ(codec.PCL_RCVDATA(c.line), QString::fromLatin1(c.reply));
    }
}

TEST(PclCodec, partsAreClearedOnceAReplyIsParsed)
{
    PclCodec codec = FrameCodec(1);
    codec.PCL_MAKECMD(QStringLiteral("1:R? 1,1:1:600"));
    EXPECT_EQ(codec.RequestPart(1), QStringLiteral("01"));
    EXPECT_EQ(codec.PCL_RCVDATA(Frame("0101OK0001")), QStringLiteral("OK:600:1"));
    EXPECT_TRUE(codec.RequestPart(1).isEmpty());
    // A second copy of the same reply no longer matches a request.
    EXPECT_EQ(codec.PCL_RCVDATA(Frame("0101OK0001")), QStringLiteral("Error:80206:RESPONSE_PARSE"));
}

TEST(PclCodec, passThroughRepliesTable)
{
    const struct {
        const char *command;
        const char *line;
        const char *reply;
    } cases[] = {
        { "1:PV?:2:600", "25.0,30.0", "OK:600:25.0,30.0" },
        { "1:PV?:3:600", "25.0,30.0", "Error:80201:COMMAND_FORMAT" },
        { "1:PV?:2:600", "Timeout", "Error:80210:CONTOLLER_TIMEOUT" },
        { "1:PV?:1:600", "xTIMEOUTx", "Error:80210:CONTOLLER_TIMEOUT" },
        { "1:PV?:0:600", "", "OK:600:" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        PclCodec codec;
        codec.PCL_MAKECMD(QString::fromLatin1(c.command));
        EXPECT_EQ(codec.PCL_RCVDATA(QString::fromLatin1(c.line)), QString::fromLatin1(c.reply));
    }
}

TEST(PclCodec, paddingHelpers)
{
    EXPECT_EQ(PclCodec::FDecPad(7, 4), QStringLiteral("0007"));
    EXPECT_EQ(PclCodec::FDecPad(123456, 2), QStringLiteral("123456"));
    EXPECT_EQ(PclCodec::FHexPad(-1, 4), QStringLiteral("FFFF"));
    EXPECT_EQ(PclCodec::FHexPad(-32768, 4), QStringLiteral("8000"));
    EXPECT_EQ(PclCodec::FHexPad(10, 1), QStringLiteral("A"));
    EXPECT_EQ(PclCodec::FHexPad(10, 3), QStringLiteral("00A"));
}
