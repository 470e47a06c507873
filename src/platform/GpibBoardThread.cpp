#include "platform/GpibBoardThread.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMutex>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <exception>
#include <map>
#include <memory>

#include "platform/YieldingWait.h"

Q_DECLARE_LOGGING_CATEGORY(lcGpib)

namespace
{

// How long stopping waits for a board's running call.
constexpr unsigned long kStopWaitMs = 15000;

struct Job {
    std::function<void(GpibBoardResult &)> call;
    GpibBoardResult result;
    std::exception_ptr failure; // what the call threw, thrown again on the caller's thread
    std::atomic<bool> done { false };
    QThread *caller = nullptr;
};

// A board's thread and an object living in it that takes the calls.
struct Board {
    std::unique_ptr<QThread> thread;
    std::unique_ptr<QObject> context;
};

QMutex g_boardsLock;
std::map<int, Board> &Boards()
{
    static std::map<int, Board> boards;
    return boards;
}

QObject *BoardContext(int board)
{
    QMutexLocker lock(&g_boardsLock);
    Board &b = Boards()[board];
    if (!b.thread) {
        static bool hooked = false;
        if (!hooked && QCoreApplication::instance()) {
            hooked = true;
            qAddPostRoutine([] { GpibStopBoardThreads(); });
        }
        b.thread = std::make_unique<QThread>();
        b.thread->setObjectName(QStringLiteral("GPIB%1").arg(board));
        b.context = std::make_unique<QObject>();
        b.context->moveToThread(b.thread.get());
        b.thread->start();
    }
    return b.context.get();
}

} // namespace

GpibBoardResult GpibRunOnBoard(int board, std::function<void(GpibBoardResult &)> call, int boundMs)
{
    auto job = std::make_shared<Job>();
    job->call = std::move(call);
    job->caller = QThread::currentThread();
    QMetaObject::invokeMethod(
        BoardContext(board),
        [job] {
            try {
                job->call(job->result);
            } catch (...) {
                job->failure = std::current_exception();
            }
            if (!job->result.statusSet)
                job->result.status = GpibCall { ThreadIbsta(), ThreadIberr(), ThreadIbcntl() };
            job->done.store(true, std::memory_order_release);
            // The caller is waiting for events: this one ends its wait.
            if (QAbstractEventDispatcher *d = QAbstractEventDispatcher::instance(job->caller))
                d->wakeUp();
        },
        Qt::QueuedConnection);
    if (!YieldUntil([&] { return job->done.load(std::memory_order_acquire); }, boundMs)) {
        qCWarning(lcGpib) << "board" << board << "call not back after" << boundMs << "ms";
        GpibBoardResult late;
        late.status = GpibCall { IbstaERR, EABO, 0 };
        return late;
    }
    if (job->failure)
        std::rethrow_exception(job->failure);
    return job->result;
}

namespace
{

struct PostedJob {
    std::function<void(GpibBoardResult &)> call;
    std::function<void(const GpibBoardResult &, std::exception_ptr)> done;
    QPointer<QObject> context;
    // Set by whichever comes first, the result or the bound; the other is dropped.
    std::atomic<bool> handedOver { false };
    QPointer<QTimer> bound; // gone with the context
};

void HandOver(const std::shared_ptr<PostedJob> &job, const GpibBoardResult &result, std::exception_ptr failure)
{
    if (job->handedOver.exchange(true))
        return;
    if (job->bound)
        job->bound->deleteLater();
    if (job->context)
        job->done(result, failure);
}

} // namespace

void GpibPostToBoard(int board, QObject *context, std::function<void(GpibBoardResult &)> call,
    std::function<void(const GpibBoardResult &, std::exception_ptr failure)> done, int boundMs)
{
    auto job = std::make_shared<PostedJob>();
    job->call = std::move(call);
    job->done = std::move(done);
    job->context = context;
    // The bound lives with the context: a driver that goes takes its bound along.
    job->bound = new QTimer(context);
    job->bound->setSingleShot(true);
    QObject::connect(job->bound, &QTimer::timeout, context, [job, board, boundMs] {
        qCWarning(lcGpib) << "board" << board << "call not back after" << boundMs << "ms";
        GpibBoardResult late;
        late.status = GpibCall { IbstaERR, EABO, 0 };
        HandOver(job, late, nullptr);
    });
    job->bound->start(qMax(1, boundMs));
    // The result comes back through the application object, which lives as long as the GUI thread;
    // the context is looked at there, on its own thread.
    QObject *home = QCoreApplication::instance();
    QMetaObject::invokeMethod(
        BoardContext(board),
        [job, home] {
            GpibBoardResult result;
            std::exception_ptr failure;
            try {
                job->call(result);
            } catch (...) {
                failure = std::current_exception();
            }
            if (!result.statusSet)
                result.status = GpibCall { ThreadIbsta(), ThreadIberr(), ThreadIbcntl() };
            if (home)
                QMetaObject::invokeMethod(
                    home, [job, result, failure] { HandOver(job, result, failure); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void GpibStopBoardThreads()
{
    std::map<int, Board> boards;
    {
        QMutexLocker lock(&g_boardsLock);
        boards.swap(Boards());
    }
    for (auto &[n, b] : boards) {
        b.thread->quit();
        if (!b.thread->wait(kStopWaitMs)) {
            // A call that never returns: the thread is left to the end of the process.
            qCWarning(lcGpib) << "board" << n << "thread did not end";
            (void)b.context.release();
            (void)b.thread.release();
            continue;
        }
        // The context belongs to the ended thread; it is deleted here, where nothing runs in it.
        b.context.reset();
    }
}
