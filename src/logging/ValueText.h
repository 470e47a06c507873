#pragma once
// The reading of a data label's text as a single-precision number, as the chart and the log row take
// it: the whole text must be a number (blanks around it allowed) that fits a single.
#include <QString>

#include <optional>

// An old-runtime error number with its text.
struct RuntimeError {
    qint32 number;
    const char *description;
};
inline constexpr RuntimeError kTypeMismatch { 13, "Type mismatch" };
inline constexpr RuntimeError kOverflow { 6, "Overflow" };

// The value, or nothing with the error that converting it raises (type mismatch for a text that is
// not a number, overflow for one too large for a single).
std::optional<float> SingleOfText(const QString &text, RuntimeError *error = nullptr);
