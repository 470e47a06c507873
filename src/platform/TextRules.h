#pragma once
// The numeric and text rules of the system, kept in one place: every subsystem that reads a number out
// of a text, rounds, formats or stamps a time uses these so that all of them agree byte for byte.

#include <QDateTime>
#include <QString>

// Leading-number value of a text: blanks (space, tab, CR, LF) are skipped anywhere, then an optional
// sign, digits with at most one decimal point and an optional exponent (E or D), or a "&H"/"&O"
// prefixed integer. Reading stops at the first character that does not fit. No number reads as 0.
double Val(const QString &text);

// Val() of a piece of a longer text, for hot paths (a data-log row holds hundreds of values): a plain
// decimal number (blanks around it, sign, digits, point, E exponent) is read in place without
// allocating; anything else goes through Val() itself, so both always agree.
double ValView(QStringView text);

// Val() narrowed to a whole number the way the old runtime's integer conversion does: rounded half to
// even, clamped to the 32-bit range.
qint32 ValLong(const QString &text);

// Round half to even ("banker's rounding"), as the old runtime's integer conversions and Round do.
double RoundHalfEven(double value, int digits = 0);
qint64 RoundHalfEvenToInt(double value);

// Format a number with a pattern of the old runtime: digit placeholders "0" and "#", ".", "," (thousands
// or scaling), "%", literal text in double quotes or after "\", and up to three sections
// "positive;negative;zero". Named patterns "Fixed", "Standard", "Percent", "General Number" and
// "Scientific" are accepted too. Rounds half away from zero, as that runtime's Format does.
QString FormatNumber(double value, const QString &pattern);

// 16-bit two's complement: a register word 0..65535 read as a signed value -32768..32767, and back.
qint16 ToSigned16(qint64 word);
quint16 ToUnsigned16(qint64 value);

// The 32-bit two's complement of a number as upper-case hexadecimal without prefix ("FFFFFFFF" for -1).
QString Hex32(qint64 value);

// The system's time stamp "mm/dd/yyyy hh:nn:ss AM/PM": 12-hour clock with two-digit hour.
QString FormatStamp(const QDateTime &when);
QString NowStamp();

// The part of a text before its first occurrence of sep, or the whole text (like splitting and
// taking element 0), and the n-th field of a separated list, empty when absent.
QString FieldAt(const QString &text, QChar sep, int index);

// The general text of a number, as the old runtime writes a number into a text: at most
// significantDigits significant digits (15 for a double, 7 for a single-precision value), no trailing
// zeros, a leading "0" before the point; scientific form "1.5E-05" / "1E+15" when the decimal
// exponent is below -4 or not below significantDigits. 0 is "0".
QString NumberText(double value, int significantDigits = 15);

// The old runtime's conversion of a whole text to a number (the one that fails, unlike Val): blanks
// around the number allowed, then an optional sign, digits with at most one point and an optional
// exponent (E or D), or a "&H"/"&O" integer. False when anything else is in the text or it is empty.
bool TextToNumber(const QString &text, double *value);

// Conversions to whole numbers that fail as the old runtime's did: rounded half to even, and a value
// outside the target range (or not finite) throws std::overflow_error. Used where a caller's error
// handling, not a silent clamp, has to deal with the bad value.
qint16 CheckedInt16(double value);
qint32 CheckedInt32(double value);

// The text without the blanks (spaces) at its start and end, as the old runtime's Trim: tabs and line
// ends stay.
QString TrimBlanks(const QString &text);

// NumberText() as the old runtime's Str writes it: one blank in front of a number that is not
// negative, and no "0" before the decimal point (" 500", "-200", " .5", "-.5", " 0").
QString PaddedNumberText(double value, int significantDigits = 15);
