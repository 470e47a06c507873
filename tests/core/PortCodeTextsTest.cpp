#include <gtest/gtest.h>

#include "core/texts/PortCodeTexts.h"

namespace
{

struct PortCodeCase {
    qint32 code;
    const char *detail;
    const char *expected;
};

const QString kUnsup = QStringLiteral("Unsupported Error Code ... (Code: %1) ..");

void expectAll(std::initializer_list<PortCodeCase> cases)
{
    for (const PortCodeCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " detail '" << c.detail << "'");
        EXPECT_EQ(FGetErrCodeMsg(c.code, QString::fromUtf8(c.detail)), QString::fromUtf8(c.expected));
    }
}

} // namespace

TEST(PortCodeTexts, ownCodes_appendDetailOnlyWhereTheRowSaysSo)
{
    expectAll({
        { 90000, "abc", "Ready" },
        { 90001, "", "Bad Port Parmameter Settings " },
        { 90002, "", "Port Already Opened.  Not Enabled " },
        { 90004, "abc", "Connected" },
        { 90007, "abc", "Disconnected" },
        { 90008, "abc", "Communicationn Error in port Setup - Comm Object---> abc" },
        { 90101, "x:y", "Bad Command Syntax - Check Command -> x:y" },
        { 90102, "abc", "Command fails Bounds Checking ---> " },
        { 90103, "abc", "Chamber Does not Respond ---> " },
        { 90104, "abc", "Chamber Response NOT Recognized ---> abc" },
        { 90105, "abc", "Bad Command Sent --->abc" },
        { 99999, "", "Empty Response ....." },
        { 99999, "z", "Empty Response .....z" },
    });
}

TEST(PortCodeTexts, codesOutsideEveryBlock_giveCodeAndDetail)
{
    expectAll({
        { -1, "abc", "Code -  FFFFFFFF  -  ***** abc" },
        { -2147483647 - 1, "", "Code -  80000000  -  ***** " },
        { 0, "", "Code -  0  -  ***** " },
        { 9999, "d", "Code -  9999  -  ***** d" },
        { 90009, "", "Code -  90009  -  ***** " },
        { 90050, "", "Code -  90050  -  ***** " },
        { 90100, "", "Code -  90100  -  ***** " },
        { 90106, "", "Code -  90106  -  ***** " },
        { 99998, "", "Code -  99998  -  ***** " },
        { 100000, "x", "Code -  100000  -  ***** x" },
        { 2147483647, "", "Code -  2147483647  -  ***** " },
    });
}

TEST(PortCodeTexts, modbusSerialBlock)
{
    expectAll({
        { 10000, "ignored", "Modbus Error Offset" },
        { 10007, "", "Modbus Error -  Bad Command Syntax " },
        { 10008, "", "" },
        { 12345, "", "" },
        { 15632, "", "Invalid communications adapter." },
    });
    EXPECT_EQ(FGetErrCodeMsg(15633, QStringLiteral("d")), kUnsup.arg(15633));
    EXPECT_EQ(FGetErrCodeMsg(19999), kUnsup.arg(19999));
}

TEST(PortCodeTexts, gpibBlock)
{
    expectAll({
        { 20000, "", "EDVR - GPIB System Error" },
        { 20006, "", "EABO -  I/O operation aborted (Timeout)" },
        { 20009, "", "" },
        { 20013, "", "" },
        { 20017, "", "" },
        { 20022, "", "UnHandled Error " },
    });
    EXPECT_EQ(FGetErrCodeMsg(20023), kUnsup.arg(20023));
    EXPECT_EQ(FGetErrCodeMsg(29999), kUnsup.arg(29999));
}

TEST(PortCodeTexts, commControlBlock)
{
    expectAll({
        { 30000, "", "" },
        { 30380, "", "Invalid property value" },
        { 30394, "", "Property is read-only" },
        { 31009, "", " Parity Error. ---> " },
        { 31002, "", "" },
        { 38007, "", "The Device 's baud rate is unsupported" },
        { 38017, "", "" },
        { 38021, "", "Internal error retrieving device control block for the port" },
    });
    EXPECT_EQ(FGetErrCodeMsg(38022), kUnsup.arg(38022));
    EXPECT_EQ(FGetErrCodeMsg(39999), kUnsup.arg(39999));
}

TEST(PortCodeTexts, rs485AndTcpIpBlocks)
{
    expectAll({
        { 40000, "", "RS485 Error Block .... " },
        { 49999, "d", "RS485 Error Block .... " },
        { 50000, "d", "Disconnected" },
        { 50007, "", "Connected" },
        { 50010, "why", "TCP/IP Connection Error - " },
        { 50011, "", "Code -  11  -    " },
        { 59999, "d", "Code -  9999  -    " },
    });
}

TEST(PortCodeTexts, modbusTcpBlock_usesTheDetailWhereNoRowSpeaks)
{
    expectAll({
        { 60000, "d", "Modbus Error Offset" },
        { 60255, "", "Ok response " },
        { 65632, "", "Error Invalid TCP IP socket creation ..." },
        { 70004, "d", "Interupted Function Call" },
        { 70061, "", "Connection refused." },
        { 71004, "", "Valid name, no data record of requested type." },
        { 65888, "", "" },
        { 65888, "raw text", "raw text" },
        { 68192, "a", "a" },
        { 69472, "b", "b" },
        { 60263, "socket said", "socket said" },
        { 60263, "", "Unsupported Error Code ... (Code:60263" },
        { 70059, "", "Unsupported Error Code ... (Code:70059" },
        { 79999, "", "Unsupported Error Code ... (Code: 19999) .." },
    });
    EXPECT_EQ(FGetErrCodeMsg(71005, QStringLiteral("d")), kUnsup.arg(11005));
    EXPECT_EQ(FGetErrCodeMsg(72000), kUnsup.arg(12000));
}

TEST(PortCodeTexts, pcLinkBlock)
{
    expectAll({
        { 80000, "", "" },
        { 80001, "", "" },
        { 80002, "d", "Command Error. " },
        { 80007, "", "" },
        { 80044, "", "Timeout between received characters." },
        { 80100, "", "" },
        { 80200, "", "Bad Address Out of Range." },
        { 80210, "", "Controller Timeout ...." },
    });
    EXPECT_EQ(FGetErrCodeMsg(80211), kUnsup.arg(80211));
    EXPECT_EQ(FGetErrCodeMsg(86400), kUnsup.arg(86400));
    EXPECT_EQ(FGetErrCodeMsg(89999), kUnsup.arg(89999));
}

TEST(PortCodeTexts, detailNeverShowsOutsideModbusTcpAndOwnCodes)
{
    const QString detail = QStringLiteral("#DETAIL#");
    for (qint32 code = 10000; code <= 89999; code += 7) {
        if (code >= 60000 && code <= 79999)
            continue;
        ASSERT_FALSE(FGetErrCodeMsg(code, detail).contains(detail)) << code;
    }
}

TEST(PortCodeTexts, gpibListenAddress)
{
    const std::pair<qint32, qint32> cases[]
        = { { 0, 0 }, { 1, 33 }, { 15, 47 }, { 30, 62 }, { 31, 0 }, { -5, 0 }, { 99999, 0 } };
    for (auto [address, expected] : cases)
        EXPECT_EQ(FGetGPIBListenAddr(address), expected) << address;
}
