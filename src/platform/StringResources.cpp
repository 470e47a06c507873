#include "platform/StringResources.h"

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
    // The maker's web address, company name and tag lines for the About window's instruction face;
    // the lines end at the row whose text is "THE END".
    Row{1000, "https://www.dravik-environmental.example"},
    Row{1001, "Dravik Environmental"},
    Row{1002, "Environmental Test Chambers and Laboratory Controls"},
    Row{1003, "Temperature, Humidity, Altitude and Vibration Test Systems"},
    Row{1004, "Laboratory Automation Award Winner"},
    Row{1005, "THE END"},
};
} // namespace

QString LoadResString(int id)
{
    for (const Row &r : kStrings)
        if (r.id == id)
            return QString::fromUtf8(r.text);
    return QString();
}
