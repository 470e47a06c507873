#pragma once
// Texts of the small numbers and bit words the supported controllers report: alarms, errors, modes,
// states and settings. The status decoders of each controller model show these in the chamber
// window's panels and messages; the key pad finds the unit of an input code here.
//
// Three kinds of input:
//  - a whole number (qint32) compared with the rows; the fallback is its prefix and the number;
//  - a reply field (QString) read as its leading number, which must equal a row exactly ("2.0"
//    matches 2, "2.5" nothing; a field without a number, the empty one included, reads as 0); the
//    fallback is its prefix and the field exactly as passed;
//  - either of the two (the overloads taking double write the number as text and read it back).
// All are pure and never throw, except FGetW942ModeMsg (see there).

#include <QString>

// Tavrel 3
QString FGetQY3AlarmMsg(const QString &flag); // 1..32 single flags; anything else empty
QString FGetQY3AlarmMsg(double flag);
QString FGetQY3HWErrMsg(qint32 code); // 1-17, "Unsupported Code - "
QString FGetQY3ErrMsg(qint32 code); // 1-8, 20-28, 30-33, 35-37, 39, 40, "Unsupported Code - "

// Tavrel 4
QString FGetQY4Ch1AlarmMsg(qint32 code); // 1, 2, 4 ... 32, "Unsupported Code - "
QString FGetQY4Ch2AlarmMsg(qint32 code);

// Watlow 942
QString FGetW942AlarmMsg(qint32 bits); // bits 0-3 joined by ", "; none set: empty
QString FGetW942SensorErrMsg(qint32 bits); // bits 0-7; 0 or less empty; no known bit: fallback
// Bits 0-4 of the value converted to a 16-bit integer, decoded only up to 34; nothing decoded gives
// "Unsupported Mode Code - " and the value as passed. The conversion fails as the old runtime's did:
// a text that is not a number throws std::invalid_argument, a value outside -32768..32767 (after
// rounding half to even) std::overflow_error; the decoder's own error handling deals with them.
QString FGetW942ModeMsg(const QString &value);
QString FGetW942ModeMsg(double value);
QString FGetW942ER2Msg(qint32 code); // 1-8, 20-33, 39, "Unsupported ER2 Code - "
QString FGetW942InputTypeMsg(qint32 code); // 0-13, "Unsupported Input Code - "

// Partlow MIC1460
QString FGetP1460AlarmMsg(const QString &flag); // 1, 2, 4; anything else empty
QString FGetP1460AlarmMsg(double flag);

// Yokogawa Pro750
QString FGetY750ErrMsg(qint32 code); // pattern and segment errors, "Unsupporteed error code >>> "
QString FGetY750ModeMsg(const QString &mode); // 0-2, "Unsupported Code -"

// Thermotron 4800
QString FGetT4800ErrMsg(qint32 code); // 1-29, "Unsupported Code - "
// The run state in bits 0-2 of the status word (0-7); a negative word or one above 255 gives -255.
qint16 FGetT4800RunState(qint32 statusWord);

// Watlow F4
QString FGetWF4Ch1AlarmMsg(const QString &state); // 1-11, "Channel 1 Unsupported Code - "
QString FGetWF4Ch2AlarmMsg(const QString &state); // 1-11, "Channel 2 Unsupported Code - "
QString FGetWF4ProfileStateMsg(const QString &state); // 0-3, "Unsupported Code -"
QString FGetWF4UnitTypeMsg(const QString &type); // 0-3, "UnSupported Type - "
QString FGetWF4SensorTypeMsg(const QString &type); // 0, 1, 2, 4, "UNK Type - "
QString FGetWF4AlarmTypeMsg(const QString &type); // 0-2, "UNK Type - "
QString FGetWF4InputSelMsg(const QString &input); // 0-2, "UNK Type - "
// The input type list 0-26; the number is rounded half to even after the range check (2.5 gives
// index 2, 26.2 the fallback "UNK Type - ").
QString FGetWF4InputTypeMsg(const QString &type);
QString FGetWF4InputErrMsg(const QString &code); // 1-6, "UNK Code - "

// Settings shared by several models, all with the fallback "UNK Type - "
QString FGetNoYesMsg(const QString &value); // 0-1
QString FGetAlarmSidesMsg(const QString &value); // 0-2
QString FGetAlarmOutputMsg(const QString &value); // 0-1
QString FGetAlarmLatchMsg(const QString &value); // 0-1
QString FGetOutputFuncMsg(const QString &value); // 0-2

// The engineering unit ("C", "F", "MA", "MV" or "V") of a controller input code, compared as text
// with blanks trimmed ("01127" is not 1127). True and unit set when known; False and unit untouched
// otherwise.
bool FGetInputCodeUnit(const QString &code, QString &unit);
