#include "link/drivers/gpib/GpibSession.h"

#include <QLoggingCategory>
#include <QTimer>

#include "platform/GpibBoardThread.h"
#include "platform/GpibLayer.h"
#include "core/GpibGlobals.h"
#include "link/PortForm.h"
#include "core/texts/PortCodeTexts.h"

Q_LOGGING_CATEGORY(lcGpibDriver, "mervane.link.gpib")

namespace
{

// Beyond the longest bus time-out, how long a call may take before the bus counts as not answering.
constexpr int kCallMarginMs = 10000;
// The time-out of one read slice (T100ms): how long a device that has nothing to say holds the board
// before the next chamber's call gets it.
constexpr int kSliceTmoCode = 9;

bool TimedOut(const GpibCall &c)
{
    return (c.sta & IbstaERR) && c.err == EABO;
}

} // namespace

// One exchange in progress.
struct GpibSession::Run {
    QStringList fields;
    Steps steps;
    Done done;
    QByteArray got; // the bytes read so far
    QElapsedTimer reading; // since the read began
    bool ended = false;

    void finish(const End &end)
    {
        if (ended)
            return;
        ended = true;
        done(end);
    }
    void reply(const QString &text) { finish(End { End::Reply, text }); }
};

GpibSession::GpibSession(QObject *context)
    : m_context(context)
{
}

GpibSession::~GpibSession() = default;

int GpibSession::DeviceTimeOutMs() const
{
    return GpibTimeoutMs(m_model->gpib.tmoCode);
}

int GpibSession::CallBoundMs() const
{
    return qMax(GpibTimeoutMs(T10s), DeviceTimeOutMs()) + kCallMarginMs;
}

qint32 GpibSession::PInitGPIBDevice(bool firstOpen, int board, int pad)
{
    // The calls below register the layer's per-thread status words; the main window releases them
    // when it unloads.
    PMarkGpibGlobalsRegistered([] {
        if (GpibGlobalsRegistered())
            UnregisterGpibGlobalsForThread();
    });
    m_board = board;
    m_listenAddress = FGetGPIBListenAddr(pad);
    m_ud = -1;
    const GpibModel m = *m_model;
    // The set-up is bus work only, without pauses: it runs as one call on the board's thread. The
    // steps go in order; the first that fails ends the set-up with its code.
    const GpibBoardResult r = GpibRunOnBoard(
        m_board,
        [firstOpen, board, pad, m](GpibBoardResult &out) {
            bool failed = false;
            const auto step = [&](const std::function<void()> &call) {
                if (failed)
                    return;
                call();
                failed = FGPIBErrCode(ThreadIbsta(), ThreadIberr()) != 0;
            };
            if (firstOpen) {
                // No automatic serial polls, normal bus timing, a 10 s board time-out, remote enable, and
                // an interface clear that takes every device on the card out of whatever it was doing.
                step([&] { ibconfig(board, IbcAUTOPOLL, 0); });
                step([&] { ibconfig(board, IbcTIMING, 1); });
                step([&] { ibconfig(board, IbcTMO, T10s); });
                step([&] { ibsre(board, 1); });
                step([&] { SendIFC(board); });
            }
            int ud = -1;
            step([&] { ud = ibdev(board, pad, 0, m.gpib.tmoCode, 1, m.gpib.terminator); });
            // The answers are not used; a descriptor the library cannot describe is not usable either.
            int value = 0;
            step([&] { ibask(ud, IbaPAD, &value); });
            int boardIndex = 0;
            step([&] { ibask(ud, IbaBNA, &boardIndex); });
            step([&] { ibask(boardIndex, IbaPAD, &value); });
            // Reads end at the terminator.
            step([&] { ibconfig(ud, IbcEOSchar, m.gpib.terminator); });
            step([&] { ibconfig(ud, IbcEOSrd, 1); });
            step([&] { ibconfig(ud, IbcEOSwrt, m.gpib.eosWrite ? 1 : 0); });
            step([&] { ibclr(ud); });
            out.value = ud;
        },
        CallBoundMs());
    const qint32 code = FGPIBErrCode(r.status.sta, r.status.err);
    const int ud = r.value;
    if (ud >= 0)
        m_ud = ud;
    qCDebug(lcGpibDriver) << "set-up board" << board << "address" << pad << "descriptor" << ud << "code"
                          << code;
    return code;
}

void GpibSession::Post(std::function<void(GpibBoardResult &)> call,
    std::function<void(const GpibBoardResult &)> then, const std::shared_ptr<Run> &run)
{
    GpibPostToBoard(
        m_board, m_context, std::move(call),
        [then = std::move(then), run](const GpibBoardResult &r, std::exception_ptr failure) {
            if (failure) {
                QString what = QStringLiteral("bus call failed");
                try {
                    std::rethrow_exception(failure);
                } catch (const std::exception &e) {
                    what = QString::fromLocal8Bit(e.what());
                } catch (...) {
                }
                qCWarning(lcGpibDriver) << "bus call failed:" << what;
                if (run) {
                    run->finish(End { End::Failed, what });
                    return;
                }
            }
            if (then)
                then(r);
        },
        CallBoundMs());
}

void GpibSession::Pause(const std::shared_ptr<Run> &run, int ms, std::function<void()> next)
{
    const auto go = [run, next = std::move(next)] {
        if (run->steps.stopped && run->steps.stopped())
            run->finish(End { End::Stopped, {} });
        else
            next();
    };
    if (ms <= 0)
        go();
    else
        // The controller needs the whole pause; a coarse timer may end it a little early.
        QTimer::singleShot(ms, Qt::PreciseTimer, m_context, go);
}

void GpibSession::Exchange(const QStringList &fields, const QByteArray &frame, const Steps &steps, Done done)
{
    auto run = std::make_shared<Run>();
    run->fields = fields;
    run->steps = steps;
    run->done = std::move(done);
    if (m_ud < 0) {
        run->reply(PortErrorReply(20022, QStringLiteral("No Desc")));
        return;
    }
    qCDebug(lcGpibDriver) << "write" << frame;
    Post([ud = m_ud, frame](
             GpibBoardResult &) { ibwrt(ud, frame.constData(), long(frame.size())); },
        [this, run](const GpibBoardResult &r) {
            // The status words are looked at after the pause, as the controller has had its time by
            // then.
            const GpibCall written = r.status;
            Pause(run, run->steps.afterWriteMs ? run->steps.afterWriteMs() : 0, [this, run, written] {
                if (const qint32 code = FGPIBErrCode(written.sta, written.err)) {
                    run->reply(PortErrorReply(code, QStringLiteral("No Desc")));
                    return;
                }
                if (FGpibWriteOnly(*m_model, run->fields)) {
                    run->reply(QString());
                    return;
                }
                run->reading.start();
                ReadSlice(run);
            });
        },
        run);
}

void GpibSession::ReadSlice(const std::shared_ptr<Run> &run)
{
    const int want = m_model->gpib.bufferSize - int(run->got.size());
    Post(
        [ud = m_ud, want, tmo = m_model->gpib.tmoCode](GpibBoardResult &out) {
            ibconfig(ud, IbcTMO, kSliceTmoCode);
            out.data = QByteArray(qMax(0, want), ' ');
            ibrd(ud, out.data.data(), long(out.data.size()));
            out.status = GpibCall { ThreadIbsta(), ThreadIberr(), ThreadIbcntl() };
            out.statusSet = true;
            ibconfig(ud, IbcTMO, tmo);
        },
        [this, run](const GpibBoardResult &r) {
            run->got += r.data.left(int(qBound(0L, r.status.cnt, long(r.data.size()))));
            // Nothing yet, or not all of it: the device has the rest of its time-out, and the other
            // devices on the board get their turn before the next slice.
            if (TimedOut(r.status) && run->reading.elapsed() < DeviceTimeOutMs()
                && run->got.size() < m_model->gpib.bufferSize && !(run->steps.stopped && run->steps.stopped())
                && !(run->steps.giveUp && run->steps.giveUp())) {
                ReadSlice(run);
                return;
            }
            ReadDone(run, r.status);
        },
        run);
}

void GpibSession::ReadDone(const std::shared_ptr<Run> &run, const GpibCall &status)
{
    Pause(run, run->steps.afterReadMs ? run->steps.afterReadMs() : 0, [this, run, status] {
        if (const qint32 code = FGPIBErrCode(status.sta, status.err)) {
            PRecoverRead([run, code] { run->reply(PortErrorReply(code, QStringLiteral("No Desc"))); });
            return;
        }
        qCDebug(lcGpibDriver) << "read" << run->got;
        const QString reply = FGpibAnswerReply(*m_model, run->fields, run->got);
        if (reply.startsWith(QLatin1String("Error:90103:")))
            PClearDevice([run, reply] { run->reply(reply); });
        else
            run->reply(reply);
    });
}

void GpibSession::Drain(int guardMs, const std::function<bool()> &stopped, std::function<void()> then)
{
    if (m_ud < 0) {
        if (then)
            then();
        return;
    }
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    DrainSlice(since, guardMs, stopped, std::move(then));
}

void GpibSession::DrainSlice(std::shared_ptr<QElapsedTimer> since, int guardMs, std::function<bool()> stopped,
    std::function<void()> then)
{
    if (since->elapsed() >= guardMs || (stopped && stopped()) || m_ud < 0) {
        // Whatever the device still holds goes as well.
        Clear(std::move(then));
        return;
    }
    Post(
        [ud = m_ud, size = m_model->gpib.bufferSize, tmo = m_model->gpib.tmoCode](GpibBoardResult &out) {
            ibconfig(ud, IbcTMO, kSliceTmoCode);
            out.data = QByteArray(size, ' ');
            ibrd(ud, out.data.data(), long(out.data.size()));
            out.status = GpibCall { ThreadIbsta(), ThreadIberr(), ThreadIbcntl() };
            out.statusSet = true;
            ibconfig(ud, IbcTMO, tmo);
        },
        [this, since, guardMs, stopped, then](const GpibBoardResult &r) {
            if (r.status.cnt > 0)
                qCDebug(lcGpibDriver) << "late answer dropped:" << r.data.left(int(r.status.cnt));
            else if (!TimedOut(r.status) && (r.status.sta & IbstaERR)) {
                // The read itself fails: nothing can be drained; the guard is waited out on a timer.
                const int left = int(qMax<qint64>(0, guardMs - since->elapsed()));
                QTimer::singleShot(left, Qt::PreciseTimer, m_context,
                    [this, since, guardMs, stopped, then] { DrainSlice(since, guardMs, stopped, then); });
                return;
            }
            DrainSlice(since, guardMs, stopped, then);
        });
}

void GpibSession::Clear(std::function<void()> then)
{
    Post([ud = m_ud](GpibBoardResult &) { ibclr(ud); },
        [then = std::move(then)](const GpibBoardResult &) {
            if (then)
                then();
        });
}

void GpibSession::PEndCommand(std::function<void()> then)
{
    if (m_ud < 0) {
        if (then)
            then();
        return;
    }
    if (m_model->gpib.endCommand == GpibEndStep::AddressListen) {
        Post([board = m_board, listen = char(m_listenAddress)](GpibBoardResult &) { ibcmd(board, &listen, 1); },
            [then = std::move(then)](const GpibBoardResult &) {
                if (then)
                    then();
            });
    } else {
        Clear(std::move(then));
    }
}

void GpibSession::PClearDevice(std::function<void()> then)
{
    if (m_ud >= 0 && m_model->gpib.clearWhenUnterminated)
        Clear(std::move(then));
    else if (then)
        then();
}

void GpibSession::PRecoverRead(std::function<void()> then)
{
    if (m_ud < 0) {
        if (then)
            then();
        return;
    }
    switch (m_model->gpib.recoverRead) {
    case GpibRecovery::ErrorQuery:
        // The controller holds the failure in its error queue until it is read and cleared.
        Post(
            [ud = m_ud](GpibBoardResult &) {
                ibwrt(ud, "E?\r", 3);
                char none = 0;
                ibrd(ud, &none, 0);
                ibwrt(ud, "*CLS\r", 5);
                ibclr(ud);
            },
            [then = std::move(then)](const GpibBoardResult &) {
                if (then)
                    then();
            });
        return;
    case GpibRecovery::ClearDevice:
        Clear(std::move(then));
        return;
    case GpibRecovery::Nothing:
        break;
    }
    if (then)
        then();
}

void GpibSession::PDeviceOffline(std::function<void()> then)
{
    const int ud = m_ud;
    m_ud = -1;
    if (ud >= 0 && m_model->gpib.offlineAtClose)
        Post([ud](GpibBoardResult &) { ibonl(ud, 0); },
            [then = std::move(then)](const GpibBoardResult &) {
                if (then)
                    then();
            });
    else if (then)
        then();
}
