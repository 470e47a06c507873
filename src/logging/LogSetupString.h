#pragma once
// A chamber's log set-up as its record keeps it (the LogSetup field): the logging interval in tenths
// of a minute, the eight logged-variable boxes (0 off, 1 on), then ";" and the record count at the
// time of saving, which nothing reads back: "25,1,1,0,0,0,0,0,0;17" is 2.5 minutes, the first two
// variables, saved at 17 records. A new chamber starts with "10,0,0,0,0,0,0,0,0;0".
#include <QString>

#include <array>

// The logging intervals the key pad accepts, in minutes.
inline constexpr double kLogIntervalMinMinutes = 0.1;
inline constexpr double kLogIntervalMaxMinutes = 100.0;

struct LogSetupFields {
    QString intervalText; // minutes with one decimal, as the logging page shows it: "2.5"
    std::array<int, 8> boxes {}; // the values of the eight variable boxes
};

// Missing fields read as 0 (a set-up that was never complete logs nothing every 0.0 minutes until it
// is set). A positive interval outside the key pad's range reads as its nearer bound.
LogSetupFields FParseLogSetup(const QString &logSetup);
// intervalText is the page's minutes text; countText the record count as shown.
QString FFormatLogSetup(
    const QString &intervalText, const std::array<int, 8> &boxes, const QString &countText);
// The interval of the logging timer in one-second ticks: the minutes (single precision) x 60, rounded,
// bounded to the 32-bit range.
qint32 FLogIntervalTicks(const QString &intervalText);
