#include "logging/ValueText.h"

#include <cmath>
#include <limits>

#include "platform/TextRules.h"

std::optional<float> SingleOfText(const QString &text, RuntimeError *error)
{
    double v = 0;
    if (!TextToNumber(text, &v)) {
        if (error)
            *error = kTypeMismatch;
        return std::nullopt;
    }
    if (!std::isfinite(v) || std::abs(v) > std::numeric_limits<float>::max()) {
        if (error)
            *error = kOverflow;
        return std::nullopt;
    }
    return static_cast<float>(v);
}
