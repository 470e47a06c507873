#pragma once
// Numbers formatted for the chamber window's displays.

#include <QString>

// The value written by a controller's scale code: the value first becomes its general text (seven
// significant digits, as a single-precision value), which is then formatted:
//   -1          rounded half to even to a 16-bit integer (throws std::overflow_error outside
//               -32768..32767)
//   0, 1        the general text itself
//   10 .. 10000 "0.0", "0.00", "0.000", "0.0000" (rounded half away from zero)
//   below -1 or above 10000   "#": whole number, empty when it rounds to 0
//   any other code            empty text
QString FFormatByScale(qint32 scaleCode, float value);

// Minutes ":" seconds with at least two digits: 125 gives "2:05", 3600 "60:00"; both parts carry the
// sign of a negative count.
QString FSecsToMinSec(qint32 seconds);
