#pragma once
// Which data codes hold a controller model's channel values: the eight fixed log fields (CH1Act,
// CH1Setp, CH1Heat, CH1Cool, CH2Act, CH2Setp, CH2Hum, CH2DeHum) in that order. The log row and the
// trend chart both read them. kNoValueCode stands where the model has no such value.
#include <QtGlobal>

#include <array>
#include <optional>

constexpr qint32 kNoValueCode = -255;

using LogFieldCodeList = std::array<qint32, 8>;

// The model's codes; nothing for the general controller (it has no panel values) and unknown ids.
std::optional<LogFieldCodeList> FLogFieldCodes(qint32 interfaceId);

// The positions of the plotted values in a LogFieldCodeList.
enum LogField { kCH1Act = 0, kCH1Setp = 1, kCH1Heat = 2, kCH1Cool = 3, kCH2Act = 4, kCH2Setp = 5 };
