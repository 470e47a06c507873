#include <gtest/gtest.h>

#include <stdexcept>

#include "core/texts/ControllerCodeTexts.h"

namespace
{

using IntTable = QString (*)(qint32);
using TextTable = QString (*)(const QString &);

struct IntCase {
    const char *table;
    IntTable textOf;
    qint32 code;
    const char *expected;
};

struct TextCase {
    const char *table;
    TextTable textOf;
    const char *field;
    const char *expected;
};

} // namespace

TEST(ControllerCodeTexts, integerTables_rowsGapsAndFallbacks)
{
    const IntCase cases[] = {
        { "QY3HW", FGetQY3HWErrMsg, 1, "Processor RAM error" },
        { "QY3HW", FGetQY3HWErrMsg, 17, "Process input underrange error" },
        { "QY3HW", FGetQY3HWErrMsg, 18, "Unsupported Code - 18" },
        { "QY3HW", FGetQY3HWErrMsg, 0, "Unsupported Code - 0" },
        { "QY3HW", FGetQY3HWErrMsg, -3, "Unsupported Code - -3" },
        { "QY3", FGetQY3ErrMsg, 1, "Transmit buffer overflow. - - Clear error,  retransmit." },
        { "QY3", FGetQY3ErrMsg, 9, "Unsupported Code - 9" },
        { "QY3", FGetQY3ErrMsg, 29, "Unsupported Code - 29" },
        { "QY3", FGetQY3ErrMsg, 34, "Unsupported Code - 34" },
        { "QY3", FGetQY3ErrMsg, 38, "Unsupported Code - 38" },
        { "QY3", FGetQY3ErrMsg, 40,
            "File change error.  - - An attempt to resume a changed file occurred,  check the program." },
        { "QY3", FGetQY3ErrMsg, 41, "Unsupported Code - 41" },
        { "QY4Ch1", FGetQY4Ch1AlarmMsg, 1, "CH1 Code 1 No Desc" },
        { "QY4Ch1", FGetQY4Ch1AlarmMsg, 32, "CH1 High Process" },
        { "QY4Ch1", FGetQY4Ch1AlarmMsg, 3, "Unsupported Code - 3" },
        { "QY4Ch2", FGetQY4Ch2AlarmMsg, 4, "CH2 Low Deviation" },
        { "QY4Ch2", FGetQY4Ch2AlarmMsg, 64, "Unsupported Code - 64" },
        { "W942ER2", FGetW942ER2Msg, 2, "Receiver buffer overflow. - - Protocol or syntax violation," },
        { "W942ER2", FGetW942ER2Msg, 29, "Output 4 is not an event." },
        { "W942ER2", FGetW942ER2Msg, 33,
            "Command invalid in run mode. - - Cannot enter values in run mode,  retransmit." },
        { "W942ER2", FGetW942ER2Msg, 34, "Unsupported ER2 Code - 34" },
        { "W942ER2", FGetW942ER2Msg, 39,
            "Infinite loop error. - - Check the number of consecutive loops,  retransmit." },
        { "W942ER2", FGetW942ER2Msg, 40, "Unsupported ER2 Code - 40" },
        { "W942Input", FGetW942InputTypeMsg, 0, "J T/C" },
        { "W942Input", FGetW942InputTypeMsg, 13, "4 - 20ma" },
        { "W942Input", FGetW942InputTypeMsg, 14, "Unsupported Input Code - 14" },
        { "W942Input", FGetW942InputTypeMsg, -1, "Unsupported Input Code - -1" },
        { "Y750", FGetY750ErrMsg, 1, "Pattern creatioin or editing is disabled during program operation." },
        { "Y750", FGetY750ErrMsg, 4, "Unsupporteed error code >>> 4" },
        { "Y750", FGetY750ErrMsg, 41, "Pattern delete eeor" },
        { "Y750", FGetY750ErrMsg, 51, "Event write error - over 4000" },
        { "Y750", FGetY750ErrMsg, 100000, "Unsupporteed error code >>> 100000" },
        { "T4800", FGetT4800ErrMsg, 1, "Input Buffer overflow. The 4800 can hold up to 100 characters." },
        { "T4800", FGetT4800ErrMsg, 16,
            "Illegal LOAD Program Memory command.  The 48000 must be in STOP mode." },
        { "T4800", FGetT4800ErrMsg, 29,
            "Host computer transmitted a Load Control Mode (LCM) command to a 4800 not in STOP Mode." },
        { "T4800", FGetT4800ErrMsg, 30, "Unsupported Code - 30" },
        { "T4800", FGetT4800ErrMsg, 0, "Unsupported Code - 0" },
    };
    for (const IntCase &c : cases)
        EXPECT_EQ(c.textOf(c.code), QString::fromUtf8(c.expected)) << c.table << " " << c.code;
}

TEST(ControllerCodeTexts, textTables_readTheLeadingNumberAndKeepTheFieldInTheFallback)
{
    const TextCase cases[] = {
        { "NoYes", FGetNoYesMsg, "", "No" },
        { "NoYes", FGetNoYesMsg, "abc", "No" },
        { "NoYes", FGetNoYesMsg, "1", "Yes" },
        { "NoYes", FGetNoYesMsg, " 1", "Yes" },
        { "NoYes", FGetNoYesMsg, "1.0", "Yes" },
        { "NoYes", FGetNoYesMsg, "1,2", "Yes" },
        { "NoYes", FGetNoYesMsg, "1.5", "UNK Type - 1.5" },
        { "NoYes", FGetNoYesMsg, "2", "UNK Type - 2" },
        { "NoYes", FGetNoYesMsg, "-1", "UNK Type - -1" },
        { "NoYes", FGetNoYesMsg, "99999999999", "UNK Type - 99999999999" },
        { "Ch1", FGetWF4Ch1AlarmMsg, "", "Channel 1 Unsupported Code - " },
        { "Ch1", FGetWF4Ch1AlarmMsg, "1", "Channel 1 High" },
        { "Ch1", FGetWF4Ch1AlarmMsg, "11", "Channel 1 Alarm due to sensor error" },
        { "Ch1", FGetWF4Ch1AlarmMsg, "12", "Channel 1 Unsupported Code - 12" },
        { "Ch2", FGetWF4Ch2AlarmMsg, "3", "Channel 2 Latched High Alarm" },
        { "Ch2", FGetWF4Ch2AlarmMsg, "0", "Channel 2 Unsupported Code - 0" },
        { "Profile", FGetWF4ProfileStateMsg, "", "Normal" },
        { "Profile", FGetWF4ProfileStateMsg, "3", "Holding Profile" },
        { "Profile", FGetWF4ProfileStateMsg, "4", "Unsupported Code -4" },
        { "Unit", FGetWF4UnitTypeMsg, "1", "%rh" },
        { "Unit", FGetWF4UnitTypeMsg, "7", "UnSupported Type - 7" },
        { "Sensor", FGetWF4SensorTypeMsg, "2", "Process" },
        { "Sensor", FGetWF4SensorTypeMsg, "3", "UNK Type - 3" },
        { "Sensor", FGetWF4SensorTypeMsg, "4", "OFF" },
        { "AlarmType", FGetWF4AlarmTypeMsg, "2", "DEVIATION" },
        { "AlarmType", FGetWF4AlarmTypeMsg, "3", "UNK Type - 3" },
        { "InputSel", FGetWF4InputSelMsg, "0", "Input 1" },
        { "InputErr", FGetWF4InputErrMsg, "6", "(6) Open Loop" },
        { "InputErr", FGetWF4InputErrMsg, "", "UNK Code - " },
        { "InputErr", FGetWF4InputErrMsg, "7", "UNK Code - 7" },
        { "Sides", FGetAlarmSidesMsg, "2", "High" },
        { "Output", FGetAlarmOutputMsg, "1", "Close on Alarm" },
        { "Latch", FGetAlarmLatchMsg, "0", "Alarm Self-Clears" },
        { "Latch", FGetAlarmLatchMsg, "2", "UNK Type - 2" },
        { "OutFunc", FGetOutputFuncMsg, "2", "Cool" },
        { "Y750Mode", FGetY750ModeMsg, "2", "Local Mode" },
        { "Y750Mode", FGetY750ModeMsg, "3", "Unsupported Code -3" },
        { "InputType", FGetWF4InputTypeMsg, "0", "J" },
        { "InputType", FGetWF4InputTypeMsg, "", "J" },
        { "InputType", FGetWF4InputTypeMsg, "3", "E" },
        { "InputType", FGetWF4InputTypeMsg, "2.5", "T" },
        { "InputType", FGetWF4InputTypeMsg, "3.5", "N" },
        { "InputType", FGetWF4InputTypeMsg, "26", "1k ohm JIS RTD" },
        { "InputType", FGetWF4InputTypeMsg, "26.2", "UNK Type - 26.2" },
        { "InputType", FGetWF4InputTypeMsg, "27", "UNK Type - 27" },
        { "InputType", FGetWF4InputTypeMsg, "-1", "UNK Type - -1" },
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(c.textOf(QString::fromUtf8(c.field)), QString::fromUtf8(c.expected))
            << c.table << " '" << c.field << "'";
}

TEST(ControllerCodeTexts, singleFlagTables_matchTheWholeValueOnly)
{
    EXPECT_EQ(FGetQY3AlarmMsg(1.0), QStringLiteral("A1H occurring (Chan. 1 hi)"));
    EXPECT_EQ(FGetQY3AlarmMsg(QStringLiteral("16")),
        QStringLiteral("A3H occurring (Chan. 2 pressure/altitude hi)"));
    EXPECT_EQ(FGetQY3AlarmMsg(32), QStringLiteral("A3L occurring (Chan. 2 pressure/altitude lo)"));
    for (double flags : { 0.0, 3.0, 64.0, -1.0, 1.5 })
        EXPECT_EQ(FGetQY3AlarmMsg(flags), QString()) << flags;
    EXPECT_EQ(FGetQY3AlarmMsg(QString()), QString());
    EXPECT_EQ(FGetP1460AlarmMsg(QStringLiteral("4")), QStringLiteral("LooP ALM On"));
    EXPECT_EQ(FGetP1460AlarmMsg(2), QStringLiteral("ALM2 On"));
    EXPECT_EQ(FGetP1460AlarmMsg(3), QString());
    EXPECT_EQ(FGetP1460AlarmMsg(QStringLiteral("8")), QString());
}

TEST(ControllerCodeTexts, w942BitWords_joinSetBitsInBitOrder)
{
    EXPECT_EQ(FGetW942AlarmMsg(5), QStringLiteral("AL1H occurring, AL2H occurring"));
    EXPECT_EQ(FGetW942AlarmMsg(-1),
        QStringLiteral("AL1H occurring, AL1L Occurring, AL2H occurring, AL2L occurring"));
    EXPECT_EQ(FGetW942AlarmMsg(16), QString());
    EXPECT_EQ(FGetW942AlarmMsg(0), QString());

    EXPECT_EQ(FGetW942SensorErrMsg(129), QStringLiteral("Open Sensor, Not Used"));
    EXPECT_EQ(FGetW942SensorErrMsg(0), QString());
    EXPECT_EQ(FGetW942SensorErrMsg(-3), QString());
    EXPECT_EQ(FGetW942SensorErrMsg(256), QStringLiteral("Unsupported Err Code -  256"));
    EXPECT_EQ(FGetW942SensorErrMsg(257), QStringLiteral("Open Sensor"));
}

TEST(ControllerCodeTexts, w942Mode_decodesUpTo34AndFailsOnBadValues)
{
    EXPECT_EQ(FGetW942ModeMsg(3), QStringLiteral("Run Mode, Hold Mode"));
    EXPECT_EQ(FGetW942ModeMsg(16), QStringLiteral("Alarm Silence Active"));
    EXPECT_EQ(FGetW942ModeMsg(33), QStringLiteral("Run Mode"));
    EXPECT_EQ(FGetW942ModeMsg(34), QStringLiteral("Hold Mode"));
    EXPECT_EQ(FGetW942ModeMsg(2.5), QStringLiteral("Hold Mode"));
    EXPECT_EQ(FGetW942ModeMsg(0), QStringLiteral("Unsupported Mode Code - 0"));
    EXPECT_EQ(FGetW942ModeMsg(32), QStringLiteral("Unsupported Mode Code - 32"));
    EXPECT_EQ(FGetW942ModeMsg(35), QStringLiteral("Unsupported Mode Code - 35"));
    EXPECT_EQ(FGetW942ModeMsg(QStringLiteral(" 3 ")), QStringLiteral("Run Mode, Hold Mode"));
    EXPECT_EQ(FGetW942ModeMsg(QStringLiteral("35.0")), QStringLiteral("Unsupported Mode Code - 35.0"));
    EXPECT_EQ(FGetW942ModeMsg(32767), QStringLiteral("Unsupported Mode Code - 32767"));
    EXPECT_THROW(FGetW942ModeMsg(QStringLiteral("abc")), std::invalid_argument);
    EXPECT_THROW(FGetW942ModeMsg(QString()), std::invalid_argument);
    EXPECT_THROW(FGetW942ModeMsg(32768), std::overflow_error);
    EXPECT_THROW(FGetW942ModeMsg(QStringLiteral("-40000")), std::overflow_error);
}

TEST(ControllerCodeTexts, t4800RunState)
{
    const std::pair<qint32, qint16> cases[]
        = { { 0, 0 }, { 3, 3 }, { 13, 5 }, { 255, 7 }, { 256, -255 }, { -1, -255 }, { 40000, -255 } };
    for (auto [word, state] : cases)
        EXPECT_EQ(FGetT4800RunState(word), state) << word;
}

TEST(ControllerCodeTexts, inputCodeUnits_exactTextAfterTrimming)
{
    const std::pair<const char *, const char *> found[] = { { "1127", "C" }, { " 1934 ", "F" },
        { "1938", "C" }, { "5324", "F" }, { "3414", "MA" }, { "4499", "MV" }, { "4450", "V" } };
    for (auto [code, expected] : found) {
        QString unit = QStringLiteral("?");
        EXPECT_TRUE(FGetInputCodeUnit(QString::fromLatin1(code), unit)) << code;
        EXPECT_EQ(unit, QString::fromLatin1(expected)) << code;
    }
    for (const char *code : { "1129", "01127", "1127.0", "", "C" }) {
        QString unit = QStringLiteral("kept");
        EXPECT_FALSE(FGetInputCodeUnit(QString::fromLatin1(code), unit)) << code;
        EXPECT_EQ(unit, QStringLiteral("kept")) << code;
    }
}
