#pragma once
// The ASCII line exchange of the TCP/IP, serial and shared drivers: a command goes out as one line
// ended by a carriage return (behind a shared device framed with the controller's station), and an
// answer line comes back with the values the command announced. Pure text work, no device.
#include <QByteArray>
#include <QString>
#include <QStringList>

// The line of one command text: the text and a carriage return.
QByteArray FLineFrame(const QString &command);

// The shared-port frame of one command: "C " + station + ";" + command text + carriage return; the
// device in front of the controllers passes it to the one with that station. station is written as
// given (the RS-232 driver passes the command's field unchanged, "03" included; the TCP/IP and GPIB
// drivers its numeric value). The answer carries nothing that names its station.
QByteArray FSharedFrame(const QString &station, const QString &command);

// An answer line without its carriage returns, line feeds and ":" (the window splits replies on ":").
QString FCleanAnswerLine(const QString &line);

// The reply to an answer line (cleaned) for the command fields (station, command text, number of
// values, tag): "OK:" + tag + ":" + values when the line holds as many values as announced (separated
// by ";"), else "Error:90104:" + the line. With commaChecks (a model whose answers are checked so, the
// Y750) the values are separated by "," and a line holding "TIMEOUT" or the wrong count gives
// "Error:80210:CONTOLLER_TIMEOUT" or "Error:80201:COMMAND_FORMAT".
QString FAnswerReply(const QString &valueText, const QStringList &fields, bool commaChecks);
