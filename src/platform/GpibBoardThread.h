#pragma once
// The GPIB calls of the port drivers run on a worker thread of their board, one thread a board, so a
// device that does not answer holds up its own board's thread for the bus time-out and never the
// windows. The caller yields (its events, timers and other drivers keep running) until the call's
// result comes back as an event, which keeps each driver's steps in their order.
//
// A call runs the given function on the board's thread; the function makes the ib calls and may put
// what it wants to hand back in the result. The status words of its last ib call are taken on that
// thread and returned with the result.
#include <QByteArray>

#include <functional>

#include "platform/GpibLayer.h"

struct GpibBoardResult {
    GpibCall status; // the status words of the last ib call the function made
    int value = 0; // a descriptor or an asked value
    QByteArray data; // the bytes read
};

// Runs call on board's thread and waits, yielding, for its result. A call that has not come back
// within boundMs is reported as ERR with EABO (the bus did not answer in time); it still finishes on
// its thread, before the board's next call. What the call throws is thrown again here.
GpibBoardResult GpibRunOnBoard(int board, std::function<void(GpibBoardResult &)> call, int boundMs);

// Ends the board threads once their running calls are done (bounded); the next call starts them
// again. Runs by itself when the application object goes.
void GpibStopBoardThreads();
