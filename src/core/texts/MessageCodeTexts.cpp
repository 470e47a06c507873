#include "core/texts/MessageCodeTexts.h"

#include "core/texts/CodeTable.h"

namespace
{

constexpr CodeTextRow kCategories[] = {
    { 5000, "Communication Error" },
    { 5001, "Controller Error" },
    { 5002, "Application Error" },
    { 5003, "Command Response Error" },
    { 5004, "Command Parse Error" },
    { 5005, "Chamber Alarm" },
    { 5006, "Program Alarm" },
    { 5007, "General Status" },
    { 5008, "Chamber Connected" },
    { 5009, "Chamber Status" },
    { 5010, "Quarlex Status" },
    { 5011, "Quarlex Connected" },
    { 5012, "Quarlex Disconnection" },
};

constexpr CodeTextRow kAlarmPoints[] = {
    { 1, "CH1 ALARM HIGH" },
    { 2, "CH1 ALARM LOW" },
    { 3, "CH2 ALARM HIGH" },
    { 4, "CH2 ALARM LOW" },
    { 5, "CH1 DEVIATION HIGH" },
    { 6, "CH1 DEVIATION LOW" },
    { 7, "CH2 DEVIATION HIGH" },
    { 8, "CH2 DEVIATION LOW" },
};

// The monitor has 24 points; those without a fixed meaning are named by their number.
constexpr qint32 kFirstSparePoint = 9;
constexpr qint32 kLastSparePoint = 24;

constexpr CodeTextRow kProfileErrors[] = {
    { 6000, "No Profile Step Data ..." },
    { 6001, "Profile Step Data Missing ..." },
    { 6002, "Profile Step Data Corruption ..." },
    { 6003, "Profile Invalid Step Type..." },
    { 6004, "Profile Step not Setup ..." },
    { 6005, "Profile Invalid Step Field ..." },
    { 6006, "Invalid Step 1 ..." },
    { 6007, "Jump Step out of limit ..." },
    { 6008, "Jump count out of limit ..." },
    { 6009, "Only one Jump Step allowed ..." },
    { 6010, "Only one Jump Step allowed ..." },
    { 6011, "Only one Wait Step allowed ..." },
    { 6012, "Only one Stop Step allowed ..." },
    { 6013, "AutoStart step must be the First Step of profile ..." },
    { 6014, "Channel 2 can not be turned off, not supported ..." },
    { 6015, "Wait Step Channel 1 Actual Required ..." },
    { 6016, "Wait Step Channel 2 Actual Required ..." },
};

} // namespace

QString FGetCategoryName(qint32 category)
{
    if (category <= 0)
        return QStringLiteral("Not a Valid Category...");
    return CodeTextOr(kCategories, category, QString());
}

QString FGetAlarmTypeName(qint32 point)
{
    if (point >= kFirstSparePoint && point <= kLastSparePoint)
        return QStringLiteral("SPARE #") + QString::number(point);
    return CodeTextOr(kAlarmPoints, point, QString());
}

QString FGetProfileErrMsg(qint32 code)
{
    return CodeTextOr(kProfileErrors, code, QStringLiteral("Not a Supported Code ..."));
}
