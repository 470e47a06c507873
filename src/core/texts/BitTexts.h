#pragma once
// Numbers as texts of bits and back: controller status words shown bit by bit, auxiliary output
// groups, alarm words. A bit text holds "0" and "1", optionally with "," between neighbouring bits.
//
// The bits come from the value rounded to a 32-bit integer, halves to even; a negative value gives
// its two's-complement bits. A value outside the 32-bit range throws std::overflow_error, for the
// caller's error handling. Order: -1 puts the most significant bit first, 0 bit 0 first; any other
// order gives an empty text.

#include <QString>

// The sum of 2^i over the characters that are "1", the last character being bit 0; every other
// character (a comma too) is a 0 bit. Throws std::overflow_error above 2147483647.
qint32 FBinaryStrToLong(const QString &bits);

// Most significant bit first. Width by value: 8 bits below 256 (and for negative values), 16 up to
// 65535, 24 above; a fraction between 15 and 16 or 255 and 256 gives a single bit.
QString FDecToBinaryStr(double value, bool commas);

// Bits 31 down to 0; a bit whose weight exceeds the value is 0, so a negative value gives 32 zeros.
QString FDecToBinaryStr32(double value, bool commas);

// As FDecToBinaryStr, in the given order.
QString FDecToBinaryStrOrd(double value, qint32 order, bool commas);

// In the given order, width by value: 1 bit below 0, 4 up to 15, 8 up to 255, 16 up to 65535, 24
// above; a fraction between two of these ranges gives a single bit.
QString FDecToBinaryStrOrd4(double value, qint32 order, bool commas);

// 16 bits in the given order.
QString FDecToBinaryStr16(double value, qint32 order, bool commas);
