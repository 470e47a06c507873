#pragma once
// Readable QString values in test failure messages, with CR and LF shown as \r and \n. Every test
// source sees this one printer (the build force-includes it), so gtest never mixes two printers for
// QString in one test program.
#include <QString>

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"'
        << QString(s).replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n")).toStdString()
        << '"';
}
