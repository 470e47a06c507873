#include "StringResources.h"

#include <array>

namespace {
struct Row {
    int id;
    const char *text;
};
// Ids as the windows and the alarm texts refer to them.
constexpr std::array kStrings{
    Row{100, "Mervane32 Dravik Environmental"},
    Row{102, "MV32 Alarm"},
    Row{103, "MV32"},
    Row{104, "About Mervane32"},
};
} // namespace

QString LoadResString(int id)
{
    for (const Row &r : kStrings)
        if (r.id == id)
            return QString::fromUtf8(r.text);
    return QString();
}
