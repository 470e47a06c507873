#pragma once
// The GPIB calls of the port drivers run on a worker thread of their board, one thread a board, so a
// device that does not answer holds up its own board's thread for the bus time-out and never the
// windows. The caller yields (its events, timers and other drivers keep running) until the call's
// result comes back as an event, which keeps each driver's steps in their order.
//
// A call runs the given function on the board's thread; the function makes the ib calls and may put
// what it wants to hand back in the result. The status words of its last ib call are taken on that
// thread and returned with the result, unless the function set them itself (statusSet).
//
// The drivers' commands post their calls (GpibPostToBoard) and go on when the result comes back as
// an event: no driver waits inside another one's wait, and the calls of all chambers on a board take
// turns in the order they were posted.
#include <QByteArray>
#include <QObject>

#include <exception>
#include <functional>

#include "platform/GpibLayer.h"

struct GpibBoardResult {
    GpibCall status; // the status words of the last ib call the function made
    int value = 0; // a descriptor or an asked value
    QByteArray data; // the bytes read
    bool statusSet = false; // the function chose the status words to hand back
};

// Runs call on board's thread and waits, yielding, for its result. A call that has not come back
// within boundMs is reported as ERR with EABO (the bus did not answer in time); it still finishes on
// its thread, before the board's next call. What the call throws is thrown again here.
GpibBoardResult GpibRunOnBoard(int board, std::function<void(GpibBoardResult &)> call, int boundMs);

// Runs call on board's thread and hands its result to done on the GUI thread, as an event of its own
// (never inside the caller). A call that has not come back within boundMs is handed over as ERR with
// EABO and its late result is dropped. Nothing is handed over once context is gone. What the call
// throws is handed over as failure (the result is then empty).
void GpibPostToBoard(int board, QObject *context, std::function<void(GpibBoardResult &)> call,
    std::function<void(const GpibBoardResult &, std::exception_ptr failure)> done, int boundMs);

// Ends the board threads once their running calls are done (bounded); the next call starts them
// again. Runs by itself when the application object goes.
void GpibStopBoardThreads();
