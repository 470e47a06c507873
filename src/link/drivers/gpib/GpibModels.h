#pragma once
// What the GPIB drivers know per controller model, and the pure steps of one exchange: the status
// words turned into a code, the bytes read turned into a reply text. No bus calls here.
#include <QByteArray>
#include <QString>
#include <QStringList>

// What ends a command on the bus.
enum class GpibEndStep {
    ClearDevice, // device clear
    AddressListen, // address the device to listen, so it is ready for the next command at once
};

// What follows a read that failed.
enum class GpibRecovery {
    ClearDevice,
    ErrorQuery, // "E?" and "*CLS" written, then a device clear: the controller keeps an error queue
    Nothing,
};

struct GpibModel {
    qint32 interfaceId;
    bool known; // false: the row for interface ids without GPIB settings
    char terminator; // the end-of-string character of the controller's answers
    int tmoCode; // device time-out code (T10s, T3s)
    bool eosWrite; // EOI sent with the terminator on writes
    int bufferSize; // longest answer read in one step
    int writePauseMs;
    int readPauseMs;
    int closeWaitMs; // kCloseWaitIsTimeOut: the chamber's time-out
    GpibEndStep endCommand;
    GpibRecovery recoverRead;
    bool clearWhenUnterminated; // device clear after an answer without terminator
    bool offlineAtClose; // the descriptor is taken offline when the driver closes
    bool checksValueCount; // answers checked against the expected number of values (Yokogawa)
};

constexpr int kCloseWaitIsTimeOut = -1;
constexpr qint32 kGpibYokogawa = 6;
constexpr qint32 kGpibTavrel5 = 3;

// The row of a controller interface id; ids outside 1 to 8 get a row with known false.
const GpibModel &FGpibModel(qint32 interfaceId);

// 0 when the call succeeded (ERR clear); else 20000 + iberr for the errors the library documents,
// and 20022 ("UnHandled Error") for any other error number.
qint32 FGPIBErrCode(int ibsta, int iberr);

// The reply to a command whose answer was read: fields are the command's four trimmed fields (station,
// command text, number of values, tag), read the bytes the read returned.
//   no terminator in read          "Error:90103:" + command text
//   Yokogawa, "TIMEOUT" in answer  "Error:80210:CONTOLLER_TIMEOUT"
//   Yokogawa, other value count    "Error:80201:COMMAND_FORMAT"
//   otherwise                      "OK:" + tag + ":" + answer (carriage returns, line feeds and ":"
//                                  removed; trimmed except on the Yokogawa)
QString FGpibAnswerReply(const GpibModel &model, const QStringList &fields, const QByteArray &read);

// True when a command's tag makes it a write that gets no answer read (never on the Yokogawa, whose
// writes are answered).
bool FGpibWriteOnly(const GpibModel &model, const QStringList &fields);
