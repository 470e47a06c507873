#pragma once
// One controller on the GPIB bus as both GPIB drivers use it: the card set-up, the device descriptor,
// the write-then-read exchange of one command and the bus steps around it, with the controller
// model's settings.
//
// An exchange is a chain of steps, each one an event of its own: a bus call is posted to the board's
// GPIB thread and the chain goes on when its result comes back; a pause is a timer. Nothing waits
// inside anything else, so the chambers on one board take turns on the board's thread in the order
// their calls come, and the GUI thread never waits for the bus.
//
// A read is made in short slices until the model's device time-out has passed in all: a device that
// does not answer still gets its whole time-out, but holds the board for one slice at a time, and the
// other devices' calls are served in between.
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>

#include "link/drivers/gpib/GpibModels.h"
#include "platform/GpibBoardThread.h"

class GpibSession
{
public:
    // The driver's side of an exchange: the lengths of its pauses (asked when each pause begins) and
    // whether it has begun to close, which ends the exchange without another bus call.
    struct Steps {
        std::function<int()> afterWriteMs;
        std::function<int()> afterReadMs;
        std::function<bool()> stopped;
        // Asked between read slices: the chamber has let go of the port, so a device that has not
        // answered yet is not waited for any longer (the read ends as if its time-out had passed).
        std::function<bool()> giveUp;
    };
    // How an exchange ended.
    struct End {
        enum Kind { Reply, Stopped, Failed } kind = Reply;
        QString text; // Reply: the reply (empty for a write that went out); Failed: what broke down
    };
    using Done = std::function<void(const End &)>;

    // context: the driver; the steps' events are its own and end with it.
    explicit GpibSession(QObject *context);
    ~GpibSession();

    void setModel(qint32 interfaceId) { m_model = &FGpibModel(interfaceId); }
    const GpibModel &Model() const { return *m_model; }

    // Sets up the card (when firstOpen) and opens the device; 0 or the code of the first call that
    // failed. Runs at load, which needs its verdict at once: it waits, yielding, for the one call.
    qint32 PInitGPIBDevice(bool firstOpen, int board, int pad);
    bool HasDevice() const { return m_ud >= 0; }
    int Board() const { return m_board; }
    // The model's device time-out, the longest a read waits for an answer in all.
    int DeviceTimeOutMs() const;

    // One command: written as frame (the command text or its shared-port frame, with the carriage
    // return), then, unless it is a write that gets no answer, read. done gets the reply text (empty
    // for a write that went out), Stopped when the driver began to close, or Failed.
    void Exchange(const QStringList &fields, const QByteArray &frame, const Steps &steps, Done done);

    // Reads and drops whatever the device says until guardMs have passed (the read slices keep the
    // board free for others meanwhile), then clears the device; then runs then. An answer that comes
    // late to a command that timed out is thus taken by nobody.
    void Drain(int guardMs, const std::function<bool()> &stopped, std::function<void()> then);

    // The bus steps (nothing without a device); then runs once the step is done.
    void PEndCommand(std::function<void()> then = {});
    void PClearDevice(std::function<void()> then = {});
    void PRecoverRead(std::function<void()> then = {});
    // Takes the device offline and forgets it (the Tavrel 5 stays online, but is forgotten as well).
    void PDeviceOffline(std::function<void()> then = {});

private:
    struct Run;
    // Posts bus calls to the board's thread; then gets their result as an event of the context.
    // A call that throws ends the run as Failed (without a run: then is called as if it went well).
    void Post(std::function<void(GpibBoardResult &)> call, std::function<void(const GpibBoardResult &)> then,
        const std::shared_ptr<Run> &run = {});
    void Pause(const std::shared_ptr<Run> &run, int ms, std::function<void()> next);
    void ReadSlice(const std::shared_ptr<Run> &run);
    void ReadDone(const std::shared_ptr<Run> &run, const GpibCall &status);
    void DrainSlice(std::shared_ptr<QElapsedTimer> since, int guardMs, std::function<bool()> stopped,
        std::function<void()> then);
    int CallBoundMs() const;
    void Clear(std::function<void()> then);

    QObject *m_context;
    const GpibModel *m_model = &FGpibModel(0);
    int m_board = 0;
    int m_listenAddress = 0;
    int m_ud = -1;
};
