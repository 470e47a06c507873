#pragma once
// The shared-port frame and the reading of its answer lines: pure text work, no device.
//
// Each command goes out as "C " + station + ";" + command text + carriage return; the device in front
// of the controllers passes it to the one with that station. The answer is one line per command,
// which carries nothing that names its station.
#include <QByteArray>
#include <QString>
#include <QStringList>

// The frame of one command. station is written as given (the RS-232 driver passes the command's
// field unchanged, "03" included; the TCP/IP and GPIB drivers its numeric value).
QByteArray FSharedFrame(const QString &station, const QString &command);

// An answer line without its carriage returns, line feeds and ":" (the window splits replies on ":").
QString FCleanAnswerLine(const QString &line);

// The reply to an answer line (cleaned) for the command fields (station, command text, number of
// values, tag): "OK:" + tag + ":" + values when the line holds as many values as announced (separated
// by ";"), else "Error:90104:" + the line. With yokogawaChecks the values are separated by "," and a
// line holding "TIMEOUT" or the wrong count gives "Error:80210:CONTOLLER_TIMEOUT" or
// "Error:80201:COMMAND_FORMAT".
QString FSharedAnswerReply(const QString &valueText, const QStringList &fields, bool yokogawaChecks);
