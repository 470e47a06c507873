#pragma once
// The text work of the alert server: taking an alert string apart into its 21 values, the readable
// message built from them, the history key fields, the time stamp of queue and history rows, and the
// name tables of categories, priority levels, report periods and weekdays. No state.
#include <QDateTime>
#include <QString>
#include <QStringList>

class AlertLog;

// The number of values an alert string carries (0 alert id ... 20 alarm time).
inline constexpr int kAlertValues = 21;

// The fields of an alert that travel with each of its queued sends (joined into the HistDataString).
struct AlertKeyFields {
    QString alertId; // value 0
    QString chamberName; // value 2
    QString errorMessage; // value 10
    QString categoryName; // FCategoryName of value 19
    QString alarmTime; // value 20
};

// The values of an alert string: split at every "|", then each section at every ";", each value
// trimmed of blanks. The reader only counts values; "|" and ";" between two values read alike.
QStringList AlertValues(const QString &alertString);

// The message text of an alert string (27 lines, each ended by CR LF) and its key fields. A string of
// more than 21 values, or a category value beyond 16 bits, gives an empty text and two log lines
// (" (SplitString)" and " (FormatErrMsg)"); key fields read before the failure keep their values.
QString FormatErrMsg(const QString &alertString, AlertKeyFields &keys, AlertLog *log);

// The 27 message lines of 21 values, without line ends.
QStringList AddErrLables(const QStringList &values);

// A category value or cell read as a number: its leading decimal number (0 when none), rounded half
// to even, as a 16-bit signed integer. Throws std::overflow_error when it does not fit.
qint16 CategoryCodeOf(const QString &text);

// "mm/dd/yyyy", two blanks, "hh:mm:ss" on the 24-hour clock.
QString FTimeStamp(const QDateTime &when);
// Reads an FTimeStamp text (or a stored 'yyyy-mm-dd hh:nn:ss') back; invalid when it is neither.
QDateTime ParseTimeStamp(const QString &text);

// The category name of a code 0-7 or 5000-5007; empty for any other code.
QString FCategoryName(int code);
// 0-7 for the eight names (exact); 0 for anything else.
int FCategoryIndex(const QString &name);
// "High", "Mid", "Low", "Ignore" for 0-3; empty otherwise.
QString FPriorityName(int level);
// "None", "Minute", "Hourly", "Daily", "Weekly" for -1..3; empty otherwise.
QString FPeriodName(int code);
// "Sunday" .. "Saturday", "Daily" for 0..7; empty otherwise.
QString FWeekdayName(int day);
// 0..7 for the eight names (exact); 0 for anything else.
int FWeekdayIndex(const QString &name);

// The eight category names in category order.
const QStringList &AlertCategoryNames();
