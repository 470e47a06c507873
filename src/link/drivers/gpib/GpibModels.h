#pragma once
// What the GPIB drivers know per controller model, and the pure steps of one exchange: the status
// words turned into a code, the bytes read turned into a reply text. No bus calls here. A model's GPIB
// settings are its row of the controller-model table (core/ControllerModels.h).
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/ControllerModels.h"

using GpibModel = ControllerModel;

// The row of a controller interface id; ids outside the catalogue get a row whose GPIB settings are
// not known.
const GpibModel &FGpibModel(qint32 interfaceId);

// 0 when the call succeeded (ERR clear); else 20000 + iberr for the errors the library documents,
// and 20022 ("UnHandled Error") for any other error number.
qint32 FGPIBErrCode(int ibsta, int iberr);

// The reply to a command whose answer was read: fields are the command's four trimmed fields (station,
// command text, number of values, tag), read the bytes the read returned.
//   no terminator in read                  "Error:90103:" + command text
//   comma-checked model, "TIMEOUT" in it   "Error:80210:CONTOLLER_TIMEOUT"
//   comma-checked model, other value count "Error:80201:COMMAND_FORMAT"
//   otherwise                              "OK:" + tag + ":" + answer (carriage returns, line feeds
//                                          and ":" removed; trimmed except on a comma-checked model)
QString FGpibAnswerReply(const GpibModel &model, const QStringList &fields, const QByteArray &read);

// True when a command's tag makes it a write that gets no answer read (never on a comma-checked
// model, the Y750, whose writes are answered).
bool FGpibWriteOnly(const GpibModel &model, const QStringList &fields);
