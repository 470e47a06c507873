/*
 * Turns an alert string into its values, its 27-line message and its key fields, and maps
 * category, priority, period and weekday codes to names and back. AlertValues splits; splitString
 * pads the values to 21 cells, reads the key fields and passes the cells to AddErrLables, whose
 * lines FormatErrMsg joins. A string that is too long, or a category that overflows, throws inside
 * splitString, and FormatErrMsg turns that throw into two log lines and an empty text.
 */
#include "alertserver/engine/AlertText.h"

#include <stdexcept>

#include "alertserver/engine/AlertErrors.h"
#include "alertserver/engine/AlertLog.h"
#include "platform/TextRules.h"

const QStringList &AlertCategoryNames()
{
    // The position of each name is its category code: FCategoryName, FCategoryIndex and the Alarm
    // Setup labels all index this list, so inserting a name shifts every code after it.
    static const QStringList names = {
        QStringLiteral("COMM_ERROR"),
        QStringLiteral("CONTROLLER_ERROR"),
        QStringLiteral("APPLICATION_ERROR"),
        QStringLiteral("COMMAND_RESPONSE_ERROR"),
        QStringLiteral("COMMAND_PARSE_ERROR"),
        QStringLiteral("CHAMBER_ALARM"),
        QStringLiteral("PROGRAM_ALARM"),
        QStringLiteral("GENERAL_STATUS"),
    };
    return names;
}

QStringList AlertValues(const QString &alertString)
{
    QStringList values;
    // Empty parts are kept: "a|b;;c" gives a, b, an empty value and c, and an empty string gives
    // one empty value.
    for (const QString &section : alertString.split(u'|'))
        for (const QString &piece : section.split(u';'))
            values.append(TrimBlanks(piece));
    return values;
}

qint16 CategoryCodeOf(const QString &text)
{
    return CheckedInt16(Val(text));
}

namespace
{
// Takes the string apart into the 21 cells and fills the key fields as it goes; throws on a 22nd
// value or an oversized category.
QStringList splitString(const QString &alertString, AlertKeyFields &keys)
{
    const QStringList values = AlertValues(alertString);
    // Only more than 21 values is an error; fewer are padded with empty cells, so indexes 0 to 20
    // below always exist.
    if (values.size() > kAlertValues)
        throw AlertError(9, QStringLiteral("Subscript out of range"));
    QStringList cells = values;
    while (cells.size() < kAlertValues)
        cells.append(QString());
    keys.alertId = cells[0];
    keys.chamberName = cells[2];
    keys.errorMessage = cells[10];
    // The category is the first field that can throw, so after an overflow alertId, chamberName
    // and errorMessage are already filled but alarmTime is not.
    keys.categoryName = FCategoryName(CategoryCodeOf(cells[19]));
    keys.alarmTime = cells[20];
    return AddErrLables(cells);
}
} // namespace

QStringList AddErrLables(const QStringList &v)
{
    // Indexes past the end read as empty, so a list of fewer than 21 values given directly still
    // yields all 27 lines.
    const auto at = [&v](int i) { return i < v.size() ? v[i] : QString(); };
    const QString tab = QStringLiteral("\t");
    return {
        QStringLiteral("Chamber Notification"),
        QString(),
        QStringLiteral("Chamber Information:"),
        tab + QStringLiteral("Alert ID: ") + at(0),
        tab + QStringLiteral("Chamber ID: ") + at(1),
        tab + QStringLiteral("Chamber Name: ") + at(2),
        tab + QStringLiteral("Chamber Description: ") + at(3),
        tab + QStringLiteral("On / Off: ") + at(4),
        tab + QStringLiteral("Controller Name: ") + at(5),
        tab + QStringLiteral("Configuration: ") + at(6),
        tab + QStringLiteral("Status: ") + at(7),
        tab + QStringLiteral("Logging: ") + at(8),
        QStringLiteral("Alarm Information:"),
        tab + QStringLiteral("Error Code: ") + at(9),
        tab + QStringLiteral("Error Message: ") + at(10),
        tab + QStringLiteral("Alarm Category: ") + FCategoryName(CategoryCodeOf(at(19))),
        tab + QStringLiteral("Alarm Time: ") + at(20),
        QStringLiteral("Channel 1 Data:"),
        tab + QStringLiteral("CH1 Set Point: ") + at(11),
        tab + QStringLiteral("CH1 Actual: ") + at(12),
        tab + QStringLiteral("CH1 Heat PID: ") + at(13),
        tab + QStringLiteral("CH1 Cool PID: ") + at(14),
        QStringLiteral("Channel 2 Data:"),
        tab + QStringLiteral("CH2 Set Point: ") + at(15),
        tab + QStringLiteral("CH2 Actual: ") + at(16),
        tab + QStringLiteral("CH2 Heat/Humidify PID: ") + at(17),
        tab + QStringLiteral("CH2 Cool/Dehumidify PID: ") + at(18),
    };
}

QString FormatErrMsg(const QString &alertString, AlertKeyFields &keys, AlertLog *log)
{
    QStringList lines;
    try {
        lines = splitString(alertString, keys);
    } catch (...) {
        LogError(log, QStringLiteral("SplitString"));
        // The message is built from the lines that came back, and there are none.
        LogError(
            log, ErrorInfo { 9, QStringLiteral("Subscript out of range") }, QStringLiteral("FormatErrMsg"));
        return QString();
    }
    QString text;
    for (const QString &line : std::as_const(lines))
        text += line + QStringLiteral("\r\n");
    return text;
}

QString FTimeStamp(const QDateTime &when)
{
    return when.toString(QStringLiteral("MM/dd/yyyy  HH:mm:ss"));
}

QDateTime ParseTimeStamp(const QString &text)
{
    const QString t = text.trimmed();
    // The format must match exactly, with two blanks included; the second format is tried only
    // when the first gives an invalid value.
    QDateTime d = QDateTime::fromString(t, QStringLiteral("MM/dd/yyyy  HH:mm:ss"));
    if (!d.isValid())
        d = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return d;
}

QString FCategoryName(int code)
{
    // Codes 5000 to 5007 fold onto 0 to 7: 5003 becomes 3, which is COMMAND_RESPONSE_ERROR.
    if (code >= 5000 && code <= 5007)
        code -= 5000;
    return code >= 0 && code <= 7 ? AlertCategoryNames().at(code) : QString();
}

int FCategoryIndex(const QString &name)
{
    const int i = int(AlertCategoryNames().indexOf(name));
    // An unknown name gives 0, the same answer as COMM_ERROR.
    return i < 0 ? 0 : i;
}

QString FPriorityName(int level)
{
    static const char *const names[] = { "High", "Mid", "Low", "Ignore" };
    return level >= 0 && level <= 3 ? QString::fromLatin1(names[level]) : QString();
}

QString FPeriodName(int code)
{
    static const char *const names[] = { "None", "Minute", "Hourly", "Daily", "Weekly" };
    // The table is offset by one so that -1 reads None: code 2 reads names[3], which is Daily.
    return code >= -1 && code <= 3 ? QString::fromLatin1(names[code + 1]) : QString();
}

namespace
{
const QStringList &weekdays()
{
    static const QStringList names
        = { "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Daily" };
    return names;
}
} // namespace

QString FWeekdayName(int day)
{
    // Days 0 to 6 are Sunday to Saturday, and day 7 reads Daily.
    return day >= 0 && day <= 7 ? weekdays().at(day) : QString();
}

int FWeekdayIndex(const QString &name)
{
    const int i = int(weekdays().indexOf(name));
    // An unknown name gives 0, the same answer as Sunday.
    return i < 0 ? 0 : i;
}
