#include "platform/GpibLayer.h"

#include <QLoggingCategory>
#include <QMutex>

#include <atomic>
#include <cstring>

#include "platform/GpibBoardThread.h"

Q_LOGGING_CATEGORY(lcGpib, "mervane.platform.gpib")

namespace
{

// The calls run on the boards' threads (GpibBoardThread.h); the status words are kept per thread, as
// the library does, so one board's calls cannot disturb another's.
thread_local GpibCall t_status;
std::atomic<bool> g_registered { false };
// Guards the choice of the backend, which the first call of any board's thread may make.
QMutex g_backendLock;

std::unique_ptr<GpibBackend> &Backend()
{
    static std::unique_ptr<GpibBackend> backend;
    return backend;
}

GpibBackend &Current()
{
    QMutexLocker lock(&g_backendLock);
    auto &b = Backend();
    if (!b) {
        b = GpibMakeBackend();
        qCDebug(lcGpib) << "backend" << b->Name();
    }
    return *b;
}

// Every call goes through here: it registers the status words and keeps what the call reported.
template <typename F> int Run(F call)
{
    g_registered = true;
    GpibCall r;
    call(Current(), r);
    t_status = r;
    return r.sta;
}

class NoBoard : public GpibBackend
{
public:
    QString Name() const override { return QStringLiteral("none"); }
    int Dev(int, int, int, int, int, int, GpibCall &r) override
    {
        Fail(r);
        return -1;
    }
    void Config(int, int, int, GpibCall &r) override { Fail(r); }
    void Ask(int, int, int *, GpibCall &r) override { Fail(r); }
    void Clr(int, GpibCall &r) override { Fail(r); }
    void Cmd(int, const QByteArray &, GpibCall &r) override { Fail(r); }
    void Wrt(int, const QByteArray &, GpibCall &r) override { Fail(r); }
    QByteArray Rd(int, long, GpibCall &r) override
    {
        Fail(r);
        return {};
    }
    void Sre(int, int, GpibCall &r) override { Fail(r); }
    void Onl(int, int, GpibCall &r) override { Fail(r); }
    void IFC(int, GpibCall &r) override { Fail(r); }

private:
    static void Fail(GpibCall &r) { r = GpibCall { IbstaERR, ENEB, 0 }; }
};

} // namespace

int GpibTimeoutMs(int code)
{
    // TNONE, 10 us ... 1000 s; the sub-millisecond ones round up to 1 ms.
    static const int kMs[]
        = { 0, 1, 1, 1, 1, 1, 3, 10, 30, 100, 300, 1000, 3000, 10000, 30000, 100000, 300000, 1000000 };
    return code >= 0 && code < int(sizeof kMs / sizeof kMs[0]) ? kMs[code] : 0;
}

std::unique_ptr<GpibBackend> GpibNoBoardBackend()
{
    return std::make_unique<NoBoard>();
}

std::unique_ptr<GpibBackend> GpibMakeBackend()
{
    const QString choice = qEnvironmentVariable("MERVANE32_GPIB");
    if (choice.startsWith(QLatin1String("sim:")))
        return GpibSimBackend(choice.mid(4));
    if (auto lib = GpibLibraryBackend())
        return lib;
    return GpibNoBoardBackend();
}

void GpibUseBackend(std::unique_ptr<GpibBackend> backend)
{
    GpibStopBoardThreads();
    QMutexLocker lock(&g_backendLock);
    Backend() = std::move(backend);
}

QString GpibBackendName()
{
    return Current().Name();
}

int ibdev(int board, int pad, int sad, int tmo, int eot, int eos)
{
    int ud = -1;
    Run([&](GpibBackend &b, GpibCall &r) { ud = b.Dev(board, pad, sad, tmo, eot, eos, r); });
    return ud;
}

int ibconfig(int ud, int option, int value)
{
    return Run([&](GpibBackend &b, GpibCall &r) { b.Config(ud, option, value, r); });
}

int ibask(int ud, int option, int *value)
{
    return Run([&](GpibBackend &b, GpibCall &r) { b.Ask(ud, option, value, r); });
}

int ibclr(int ud)
{
    return Run([&](GpibBackend &b, GpibCall &r) { b.Clr(ud, r); });
}

int ibcmd(int ud, const void *buf, long count)
{
    const QByteArray bytes(static_cast<const char *>(buf), count > 0 ? count : 0);
    return Run([&](GpibBackend &b, GpibCall &r) { b.Cmd(ud, bytes, r); });
}

int ibwrt(int ud, const void *buf, long count)
{
    const QByteArray bytes(static_cast<const char *>(buf), count > 0 ? count : 0);
    return Run([&](GpibBackend &b, GpibCall &r) { b.Wrt(ud, bytes, r); });
}

int ibrd(int ud, void *buf, long count)
{
    return Run([&](GpibBackend &b, GpibCall &r) {
        const QByteArray got = b.Rd(ud, count, r);
        // A backend never hands over more than was asked for, whatever it claims.
        const long n = qMin<long>(qMin<long>(got.size(), count), qMax<long>(0, r.cnt));
        if (n > 0)
            std::memcpy(buf, got.constData(), size_t(n));
        r.cnt = qMax<long>(0, n);
    });
}

int ibsre(int ud, int v)
{
    return Run([&](GpibBackend &b, GpibCall &r) { b.Sre(ud, v, r); });
}

int ibonl(int ud, int v)
{
    return Run([&](GpibBackend &b, GpibCall &r) { b.Onl(ud, v, r); });
}

void SendIFC(int board)
{
    Run([&](GpibBackend &b, GpibCall &r) { b.IFC(board, r); });
}

int ThreadIbsta()
{
    return t_status.sta;
}

int ThreadIberr()
{
    return t_status.err;
}

long ThreadIbcntl()
{
    return t_status.cnt;
}

void RegisterGpibGlobalsForThread()
{
    g_registered = true;
}

bool GpibGlobalsRegistered()
{
    return g_registered;
}

void UnregisterGpibGlobalsForThread()
{
    g_registered = false;
    // No call may be running on a board's thread while the backend goes.
    GpibStopBoardThreads();
    QMutexLocker lock(&g_backendLock);
    Backend().reset();
}
