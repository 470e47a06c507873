#include <gtest/gtest.h>

#include <cerrno>

#include "core/texts/MessageCodeTexts.h"
#include "core/texts/SysErrorTexts.h"

namespace
{

struct CodeText {
    qint32 code;
    const char *expected;
};

template <typename F> void expectTexts(F textOf, std::initializer_list<CodeText> cases)
{
    for (const CodeText &c : cases)
        EXPECT_EQ(textOf(c.code), QString::fromUtf8(c.expected)) << "code " << c.code;
}

} // namespace

TEST(MessageCodeTexts, categoryNames)
{
    expectTexts(FGetCategoryName,
        {
            { -5, "Not a Valid Category..." },
            { 0, "Not a Valid Category..." },
            { 1, "" },
            { 4999, "" },
            { 5000, "Communication Error" },
            { 5007, "General Status" },
            { 5010, "Quarlex Status" },
            { 5012, "Quarlex Disconnection" },
            { 5013, "" },
        });
}

TEST(MessageCodeTexts, alarmPointNames)
{
    expectTexts(FGetAlarmTypeName,
        {
            { -1, "" },
            { 0, "" },
            { 1, "CH1 ALARM HIGH" },
            { 8, "CH2 DEVIATION LOW" },
            { 9, "SPARE #9" },
            { 24, "SPARE #24" },
            { 25, "" },
        });
}

TEST(MessageCodeTexts, profileErrors)
{
    expectTexts(FGetProfileErrMsg,
        {
            { -6000, "Not a Supported Code ..." },
            { 5999, "Not a Supported Code ..." },
            { 6000, "No Profile Step Data ..." },
            { 6009, "Only one Jump Step allowed ..." },
            { 6010, "Only one Jump Step allowed ..." },
            { 6016, "Wait Step Channel 2 Actual Required ..." },
            { 6017, "Not a Supported Code ..." },
        });
}

TEST(SysErrorTexts, formsByCode)
{
    expectTexts(FGetSysErrorMsg,
        {
            { 15000, "15000, Log Table not Open." },
            { 2, "Error: 2, The system cannot find the file specified.\r\n" },
            { 112, "Error: 70, There is not enough space on the disk.\r\n" },
            { 26, "Error: 1A, Error Not found." },
            { 15001, "Error: 3A99, Error Not found." },
            { -1, "Error: FFFFFFFF, Error Not found." },
            { -2147467259, "Error: 80004005, Error Not found." },
        });
}

TEST(SysErrorTexts, errnoValuesMapToKnownTexts)
{
    const std::pair<int, qint32> cases[]
        = { { ENOENT, 2 }, { EACCES, 5 }, { ENOSPC, 112 }, { EROFS, 19 }, { EBUSY, 32 }, { EIO, 1117 } };
    for (auto [err, code] : cases) {
        EXPECT_EQ(FSysErrorFromErrno(err), code) << err;
        EXPECT_FALSE(FGetSysErrorMsg(FSysErrorFromErrno(err)).endsWith(u"Error Not found.")) << err;
    }
    // An errno without an equivalent keeps its number visible and has no text.
    EXPECT_EQ(
        FGetSysErrorMsg(FSysErrorFromErrno(EPIPE)), QStringLiteral("Error: 20000020, Error Not found."));
}
