// Code tables of the Tavrel 3 and 4, Watlow 942, Partlow MIC1460, Yokogawa Pro750 and Thermotron 4800.
#include "core/texts/ControllerCodeTexts.h"

#include <stdexcept>

#include "core/texts/CodeTable.h"
#include "platform/TextRules.h"

namespace
{

// Alarm flags arrive as a whole flag value: several flags at once match no row.
constexpr CodeTextRow kQY3Alarms[] = {
    { 1, "A1H occurring (Chan. 1 hi)" },
    { 2, "A1L occurring (Chan. 1 lo)" },
    { 4, "A2H occurring (Chan. 2 hi)" },
    { 8, "A2L occurring (Chan. 2 lo)" },
    { 16, "A3H occurring (Chan. 2 pressure/altitude hi)" },
    { 32, "A3L occurring (Chan. 2 pressure/altitude lo)" },
};

constexpr CodeTextRow kQY3HardwareErrors[] = {
    { 1, "Processor RAM error" },
    { 2, "EPROM checksum error" },
    { 3, "Hardware configuration error" },
    { 4, "Low RAM battery" },
    { 5, "Battery back-up external RAM failure" },
    { 6, "EE checksum error" },
    { 7, "Stack overflow error" },
    { 8, "Input 1 interpolation error" },
    { 9, "Input 2 interpolation error" },
    { 10, "Ground overrange error" },
    { 11, "Ground underrange error" },
    { 12, "Input 1 overrange error" },
    { 13, "Input 1 underrange error" },
    { 14, "Input 2 overrange error" },
    { 15, "Input 2 underrange error" },
    { 16, "Process input overrange error" },
    { 17, "Process input underrange error" },
};

constexpr CodeTextRow kQY3Errors[] = {
    { 1, "Transmit buffer overflow. - - Clear error,  retransmit." },
    { 2, "Receiver buffer overflow. - - Protocol or syntax violation." },
    { 3, "Framing error. - - Check baud rate, parity, stop bit." },
    { 4, "Overrun error. - - Check baud rate, parity, stop bit." },
    { 5, "Parity error. - - Check baud rate, parity, stop bit." },
    { 6, "Talking out of turn. - - ANSI X3.28 (STX) protocol violation  retransmit." },
    { 7, "Invalid reply error. - - Verify communications,  retransmit." },
    { 8, "Noise error.  - - Check wiring." },
    { 20, "Command not found. - - Check your program." },
    { 21, "Equal / question parameter not found. - - Check your program." },
    { 22, "Incomplete command line. - - Syntax error  retransmit." },
    { 23, "Invalid character. - - Syntax error,  retransmit." },
    { 24, "Number of characters overflow. - - Numeric syntax error  retransmit." },
    { 25, "Input out of limit. - - Transmitted value too large or small  retransmit." },
    { 26, "Read only command. - - Cannot input a value for that parameter  retransmit." },
    { 27, "No Channel 2 available error." },
    { 28, "Write only error. - - A read was attempted on a parameter that can only be written to." },
    { 30, "Request to run invalid. - - Verify a run condition." },
    { 31, "Request to hold invalid. - - Verify a hold condition." },
    { 32, "Command invalid in run mode. - - Cannot enter values in run mode,  retransmit." },
    { 33, "Self test mode not active." },
    { 35, "Number of steps stored is > 99. - - Enter steps only to 99." },
    { 36, "No file found. - - Check your program,  retransmit." },
    { 37, "No step found. - - Check your program,  retransmit." },
    { 39, "Infinite loop error. - - Check the number of consecutive loops,  retransmit." },
    { 40, "File change error.  - - An attempt to resume a changed file occurred,  check the program." },
};

constexpr CodeTextRow kQY4Ch1Alarms[] = {
    { 1, "CH1 Code 1 No Desc" },
    { 2, "CH1 Code 2 No Desc" },
    { 4, "CH1 Low Deviation" },
    { 8, "CH1 High Deviation" },
    { 16, "CH1 Low Process" },
    { 32, "CH1 High Process" },
};

constexpr CodeTextRow kQY4Ch2Alarms[] = {
    { 1, "CH2 Code 1 No Desc" },
    { 2, "CH2 Code 2 No Desc" },
    { 4, "CH2 Low Deviation" },
    { 8, "CH2 High Deviation" },
    { 16, "CH2 Low Process" },
    { 32, "CH2 High Process" },
};

// Bit words of the Watlow 942: rows hold the bit weights, in bit order.
constexpr CodeTextRow kW942AlarmBits[] = {
    { 1, "AL1H occurring" },
    { 2, "AL1L Occurring" },
    { 4, "AL2H occurring" },
    { 8, "AL2L occurring" },
};

constexpr CodeTextRow kW942SensorBits[] = {
    { 1, "Open Sensor" },
    { 2, "Reversed sensor" },
    { 4, "Ambient Sensor" },
    { 8, "Configuration" },
    { 16, "EE Checksum" },
    { 32, "A/D underflow" },
    { 64, "A/D overflow" },
    { 128, "Not Used" },
};

constexpr CodeTextRow kW942ModeBits[] = {
    { 1, "Run Mode" },
    { 2, "Hold Mode" },
    { 4, "Configuration Mode" },
    { 8, "Calibration Mode" },
    { 16, "Alarm Silence Active" },
};

// The mode word carries no bit above 34 that the controller sets together with these.
constexpr qint32 kW942HighestModeWord = 34;

// Close to the Tavrel 3 list but not the same wording: kept as a table of its own.
constexpr CodeTextRow kW942ER2Errors[] = {
    { 1, "Transmit buffer overflow. - - Clear error  retransmit." },
    { 2, "Receiver buffer overflow. - - Protocol or syntax violation," },
    { 3, "Framing error. - - Check baud rate, parity, stop bit." },
    { 4, "Overrun error. - - Check baud rate, parity, stop bit." },
    { 5, "Parity error. - - Check baud rate, parity, stop bit." },
    { 6, "Talking out of turn. - - ANSI X3.28 (STX) protocol violation  retransmit." },
    { 7, "Invalid reply error. - - Verify communications,  retransmit." },
    { 8, "Noise error.  - - Check wiring." },
    { 20, "Command not found. - - Check your program." },
    { 21, "Equal / question parameter not found. - - Check your program." },
    { 22, "Incomplete command line. - - Syntax error,  retransmit." },
    { 23, "Invalid character. - - Syntax error,  retransmit." },
    { 24, "Number of characters overflow. - - Numeric syntax error,  retransmit." },
    { 25, "Input out of limit. - - Transmitted value too large or small,  retransmit." },
    { 26, "Read only command. - - Cannot input a value for that parameter,  retransmit." },
    { 27, "Write allowed only." },
    { 28, "Output 3 is not an event." },
    { 29, "Output 4 is not an event." },
    { 30, "Request to Run invalid. - - Verify a Run condition." },
    { 31, "Request to hold invalid. - - Verify a hold condition." },
    { 32, "Command invalid in run mode. - - Cannot enter values in run mode,  retransmit." },
    { 33, "Command invalid in run mode. - - Cannot enter values in run mode,  retransmit." },
    { 39, "Infinite loop error. - - Check the number of consecutive loops,  retransmit." },
};

constexpr CodeTextRow kW942InputTypes[] = {
    { 0, "J T/C" },
    { 1, "K T/C" },
    { 2, "T T/C" },
    { 3, "N T/C" },
    { 4, "PT2 T/C" },
    { 5, "C T/C" },
    { 6, "Not Used" },
    { 7, "R T/C" },
    { 8, "S T/C" },
    { 9, "B T/C" },
    { 10, "RTD whole" },
    { 11, "RTD tenths" },
    { 12, "0 - 5v" },
    { 13, "4 - 20ma" },
};

constexpr CodeTextRow kP1460Alarms[] = {
    { 1, "ALM1 On" },
    { 2, "ALM2 On" },
    { 4, "LooP ALM On" },
};

constexpr CodeTextRow kY750Errors[] = {
    { 1, "Pattern creatioin or editing is disabled during program operation." },
    { 2, "Pattern number does not exist." },
    { 3, "Segment number does not exist." },
    { 11, "Pattern read error" },
    { 12, "Pattern write during controller PRG or EDIT mode operation not allowed." },
    { 21, "Segment read during controller PRG or EDIT mode operation not allowed." },
    { 22, "Segment write error - over 3000." },
    { 23, "Segment insert error." },
    { 24, "Segment delete error" },
    { 25, "Exceeded segment count of 3000." },
    { 31, "Pattern copy error." },
    { 32, "Pattern source specification error" },
    { 33, "Pattern destination specification error" },
    { 41, "Pattern delete eeor" },
    { 51, "Event write error - over 4000" },
};

constexpr CodeTextRow kY750Modes[] = {
    { 0, "Reset Mode" },
    { 1, "Program Mode" },
    { 2, "Local Mode" },
};

constexpr CodeTextRow kT4800Errors[] = {
    { 1, "Input Buffer overflow. The 4800 can hold up to 100 characters." },
    { 2, "Illegal GPIB GET(GROUP EXECUTE TRIGGER) Command. The 4800 must be in STOP State." },
    { 3, "No Program to run for trigger command. The 4800 will try to run Program 1, it must exist." },
    { 4, "GPIB Bus error. " },
    { 5, "Serial Interface Input Line error. Check baud rate, parity, stop bit." },
    { 6, "Invalid Primary command." },
    { 7, "Invalid Run Command. The 4800 was not in STOP mode." },
    { 8, "Invalid STOP command. The 4800 was not in the RUN or HOLD Mode." },
    { 9, "Invalid HOLD command. The 4800 must be in the RUN PROGRAM mode." },
    { 10, "Invalid DUMP Command." },
    { 11, "Invalid LOAD Command." },
    { 12, "Data Out of Range. The numeric data sent with a LOAD command is out of Limits." },
    { 13, "Output Buffer overflow. The 4800 output buffer has been filled up." },
    { 14, "Not in STOP mode for 'DPM' command. " },
    { 15, "Program requested in 'DPM' command does not exist." },
    { 16, "Illegal LOAD Program Memory command.  The 48000 must be in STOP mode." },
    { 17, "Insufficient internal space available for number specified in 'LPMpj' command." },
    { 18, "Error in Program Memory Sent with 'LPI' command." },
    { 19, "The test which was loaded using the 'LPIO' command has the wrong configuration code." },
    { 20, "Invalid Program Number specfied in the 'LPM' or 'DPM' command.  1 to 10 only." },
    { 21, "Invalid interval number in 'LPI' command. " },
    { 22,
        "Number of Intervals specfied in the 'LPM' command does not match number of intervals in program." },
    { 23, "Command not allowed in current operating mode" },
    { 24, "Error in number foramt.  See LOAD command Data for more information." },
    { 25, "CHannel not present." },
    { 26, "4800 detected a RAM failure while running or attempting to run" },
    { 27, "Real Time Clock not present for a 'LRT' or 'DRT' command." },
    { 28,
        "Host computer transmitted a Load Control Mode (LCM) command to a 4800 not configured for Product "
        "Temperature Control." },
    { 29, "Host computer transmitted a Load Control Mode (LCM) command to a 4800 not in STOP Mode." },
};

// A flag given as a number is written as text and read back, as a reply field would be; no table
// has a row for -1.
qint32 flagOf(double flag)
{
    qint32 code = 0;
    return WholeCodeOf(NumberText(flag), &code) ? code : -1;
}

QString intText(std::span<const CodeTextRow> table, qint32 code, const char *fallbackPrefix)
{
    return CodeTextOr(table, code, QString::fromUtf8(fallbackPrefix) + QString::number(code));
}

QString w942Modes(qint16 word, const QString &asPassed)
{
    const QString decoded = word <= kW942HighestModeWord ? JoinedBitTexts(kW942ModeBits, word) : QString();
    return decoded.isEmpty() ? QStringLiteral("Unsupported Mode Code - ") + asPassed : decoded;
}

} // namespace

QString FGetQY3AlarmMsg(const QString &flag)
{
    qint32 code = 0;
    return WholeCodeOf(flag, &code) ? CodeTextOr(kQY3Alarms, code, QString()) : QString();
}

QString FGetQY3AlarmMsg(double flag)
{
    return CodeTextOr(kQY3Alarms, flagOf(flag), QString());
}

QString FGetQY3HWErrMsg(qint32 code)
{
    return intText(kQY3HardwareErrors, code, "Unsupported Code - ");
}

QString FGetQY3ErrMsg(qint32 code)
{
    return intText(kQY3Errors, code, "Unsupported Code - ");
}

QString FGetQY4Ch1AlarmMsg(qint32 code)
{
    return intText(kQY4Ch1Alarms, code, "Unsupported Code - ");
}

QString FGetQY4Ch2AlarmMsg(qint32 code)
{
    return intText(kQY4Ch2Alarms, code, "Unsupported Code - ");
}

QString FGetW942AlarmMsg(qint32 bits)
{
    return JoinedBitTexts(kW942AlarmBits, bits);
}

QString FGetW942SensorErrMsg(qint32 bits)
{
    if (bits <= 0)
        return QString();
    const QString decoded = JoinedBitTexts(kW942SensorBits, bits);
    return decoded.isEmpty() ? QStringLiteral("Unsupported Err Code -  ") + QString::number(bits) : decoded;
}

QString FGetW942ModeMsg(const QString &value)
{
    double number = 0;
    if (!TextToNumber(value, &number))
        throw std::invalid_argument("Type mismatch");
    return w942Modes(CheckedInt16(number), value);
}

QString FGetW942ModeMsg(double value)
{
    return w942Modes(CheckedInt16(value), NumberText(value));
}

QString FGetW942ER2Msg(qint32 code)
{
    return intText(kW942ER2Errors, code, "Unsupported ER2 Code - ");
}

QString FGetW942InputTypeMsg(qint32 code)
{
    return intText(kW942InputTypes, code, "Unsupported Input Code - ");
}

QString FGetP1460AlarmMsg(const QString &flag)
{
    qint32 code = 0;
    return WholeCodeOf(flag, &code) ? CodeTextOr(kP1460Alarms, code, QString()) : QString();
}

QString FGetP1460AlarmMsg(double flag)
{
    return CodeTextOr(kP1460Alarms, flagOf(flag), QString());
}

QString FGetY750ErrMsg(qint32 code)
{
    return intText(kY750Errors, code, "Unsupporteed error code >>> ");
}

QString FGetY750ModeMsg(const QString &mode)
{
    return TextFieldCodeText(kY750Modes, mode, QStringLiteral("Unsupported Code -"));
}

QString FGetT4800ErrMsg(qint32 code)
{
    return intText(kT4800Errors, code, "Unsupported Code - ");
}

qint16 FGetT4800RunState(qint32 statusWord)
{
    // Only the low byte is a run-state report; bit 15 or a high byte marks a word the controller
    // did not mean as one.
    if (statusWord < 0 || statusWord > 255)
        return -255;
    return static_cast<qint16>(statusWord & 7);
}
