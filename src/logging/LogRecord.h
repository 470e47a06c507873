#pragma once
// One log row of a chamber, as the logging timer hands it to the data-log store: its values and the
// matching column names, both ","-separated and in the same order. First the eight fixed fields
// (CH1Act ... CH2DeHum) read from the panel values, then for a Tavrel 5 the eight sensors of each of
// its eight unit-under-test modules (S11 ... S88), then the columns of any extra source.
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "logging/LogFieldCodes.h"

class LogColumnSource;

// A module's values when it is not installed, or installed without a reading yet.
inline constexpr char kNoSensorValue[] = "-10000";

struct LogRecordInput {
    qint32 interfaceId = 0;
    LogFieldCodeList codes {};
    // The raw text of a data code's last value.
    std::function<QString(qint32 code)> dataText;
    // Per unit-under-test module 1..8 (index 0..7): installed, and its last accepted eight sensor
    // values ("" until one was accepted). Read only for a Tavrel 5.
    std::array<bool, 8> uutInstalled {};
    std::array<QString, 8> uutSensors;
    std::vector<LogColumnSource *> extraSources;
};

// Fills values and names. False (the row is not to be stored) when a fixed field's text is not a
// number or a source's counts differ, so that values and names never fall out of step.
bool FBuildLogRecord(const LogRecordInput &in, QString &values, QString &names);
