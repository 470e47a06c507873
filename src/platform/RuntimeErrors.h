#pragma once
// The old runtime's error numbers and texts, in one table. Code that replaces a conversion or an
// indexed control of that runtime raises these where the runtime raised them, so that the error paths
// built around them (a category 5002 chamber message with the number and the text, for one) report
// what an operator of the old program would have seen. Conversions that would be undefined in C++ (a
// double out of range for an integer, a division by zero) raise them instead.
#include <QString>

#include <stdexcept>

// The numbers this program raises or meets.
enum RuntimeErrorNumber : qint32 {
    rteInvalidCall = 5, // "Invalid procedure call or argument"
    rteOverflow = 6, // "Overflow"
    rteOutOfMemory = 7, // "Out of memory"
    rteSubscript = 9, // "Subscript out of range"
    rteDivisionByZero = 11, // "Division by zero"
    rteTypeMismatch = 13, // "Type mismatch"
    rteInternal = 51, // "Internal error"
    rteObjectNotSet = 91, // "Object variable or With block variable not set"
    rteInvalidNull = 94, // "Invalid use of Null"
    rteMissingControl = 340, // "Control array element '<index>' doesn't exist"
    rteInvalidProperty = 380, // "Invalid property value"
    rteNoSuchMember = 438, // "Object doesn't support this property or method"
    rteListIndex = 35600, // "Index out of bounds" (list views)
};

// The text of an error number; the control index goes into the text of 340. An unknown number gives
// "Application-defined or object-defined error".
QString FRuntimeErrorText(qint32 number, qint32 controlIndex = 0);

// One raised error: its number and the text the runtime gave it.
class RuntimeError : public std::runtime_error
{
public:
    RuntimeError(qint32 number, const QString &description);
    qint32 Number() const { return m_number; }
    QString Description() const { return m_description; }

private:
    qint32 m_number;
    QString m_description;
};

// Raises error number with its table text (controlIndex only for 340).
[[noreturn]] void RaiseRuntimeError(qint32 number, qint32 controlIndex = 0);

// Inside a catch block: the error being handled, as a RuntimeError. A RuntimeError is itself; the
// standard exceptions the conversions throw map onto the runtime's numbers (overflow 6, a division by
// zero 11, a range or index error 9, an invalid argument 13, an allocation failure 7); anything else
// is 51. Outside a catch block: 51.
RuntimeError FCaughtRuntimeError();

// The conversions of the runtime that fail instead of giving an undefined result.
// a / b; b of 0 raises 11 (0 / 0 as well: the runtime's "Overflow" for 0/0 is not relied on here).
double CheckedDivide(double a, double b);
// A double as a single-precision value; beyond the float range (or not finite) raises 6.
float CheckedSingle(double value);
