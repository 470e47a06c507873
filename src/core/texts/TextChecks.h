#pragma once
// Character checks and counts of key-pad and set-up entries. Each looks at the text character by
// character; an empty text passes every check.

#include <QString>
#include <QStringList>

// Digits "0"-"9", blanks and the character of code 0 (a fixed-length field's padding).
bool FCheckDigitStr(const QString &text);
// "0"-"9", "A"-"F", "a"-"f".
bool FCheckHexStr(const QString &text);
// "0"-"9", blank, "+", "-", "."; their order is not checked.
bool FCheckNumericStr(const QString &text);
// The number of digits "0"-"9".
qint32 FCountDigits(const QString &text);

// True when every element, blanks trimmed, is hexadecimal and at least one element is not empty;
// empty elements are passed over, so a list of only empty elements gives False.
bool FCheckHexArray(const QStringList &elements);

// True when the ","-separated list has at least two items and one of them reads as the number 1
// (leading number: "1", " 1" and "1.0" all count). The alarm monitor's program-alarm state list.
bool FCheckAlarmFlags(const QString &list);
