#pragma once
// The routines every profile compiler shares: reading a step field, the range tests with the not-set
// rule, the Celsius-to-Fahrenheit text, the split of a range option, the numeric field test, the
// register number, the profile name for a controller's name registers and the compile message.
//
// A profile carries -1000 for a value that is not set. The range tests let any value of -1000 or below
// pass as 0 (FCheckLngRange only exactly -1000). Conversions that the controller's 16-bit or 32-bit
// fields cannot hold throw std::overflow_error: the compile then ends on its run-time failure path
// instead of sending a wrapped value.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The -1000 of the profile text and the -10000 that FParseStepValue gives for it.
inline constexpr qint16 kNotSet = -1000;
inline constexpr float kNotSetValue = -10000.0f;

// A range option split into its two limits.
struct RangePair {
    qint16 lo = -1;
    qint16 hi = -1;
};

// The integer value of a field: its leading number, rounded half to even; throws when it does not fit.
qint16 FieldInt(const QString &field);
qint32 FieldLong(const QString &field);

// 9 / 5 x value + 32 in the number format "##.0" (25 gives "77.0", -17.5 gives ".5").
QString FConvertCtoF(float celsius);
// The tests: a value of -1000 or below passes as 0; else inside low..high passes unchanged; else fails
// with 0.
float FCheckSngRange(float value, float low, float high, bool &ok);
qint16 FCheckIntRange(qint16 value, qint16 low, qint16 high, bool &ok);
// As above, but only exactly -1000 counts as not set.
qint32 FCheckLngRange(qint32 value, qint16 low, qint16 high, bool &ok);
// 0 and 1 pass; anything else (not set included) is 0.
qint16 FEventFlag(qint16 value);
// -1000 and below give 0.
qint16 FUnsetToZero(qint16 value);
qint32 FUnsetToZeroLng(qint32 value);
// The field's value as a single: kNotSetValue when not set; with roundFlag -1 rounded to one decimal
// through "##.0" (halves away from zero).
float FParseStepValue(const QString &text, int roundFlag);
// The decimal text of a x b + c + d in 32-bit arithmetic; throws on overflow.
QString FCalcRegister(qint32 a, qint32 b, qint32 c, qint32 d);
// A controller's ten-character profile name: upper case, only blanks, digits and A-Z kept, padded with
// blanks to ten (a longer text is kept whole); "PROFILE2  " when nothing is left.
QString FFormatProfileName(const QString &name);
// True when every character of every field is a blank, "+", "-", "." or a digit.
bool FCheckNumericFields(const QStringList &fields);
// "<low>|<high>": exactly two parts give their values; anything else -1 and -1. Throws when a limit
// does not fit 16 bits.
RangePair FSplitRange(const QString &range);

// The description of a step type for the compile messages: TypeDesc of the tblAProfileStepTypes row
// whose ProgID is the number of the text, "Not Available ..." when there is none. Throws on a database
// error or a row without a description.
QString FGetStepTypeDesc(const QSqlDatabase &db, const QString &stepType);
// The compile message: the message, CR LF, "Step Num = " number ", Step Type = " description, CR LF,
// "Min = " min ", Max = " max ", Actual = " actual, CR LF. errInfo holds the step number and type texts.
QString FBuildRangeErrMsg(const QSqlDatabase &db, const QString &message, const QString (&errInfo)[2],
    const QString &actual, const QString &minimum, const QString &maximum);

// The decimal text of a single-precision value (at most seven significant digits) and of a double.
QString SingleText(float value);
QString DoubleText(double value);
