// The simulated GPIB bus: each ib call is one line to the simulator's Unix socket,
//   "<seq> <OP> <args...>"            data bytes as hex
// and one line back,
//   "<seq> <ibsta> <iberr> <ibcnt> [<extra>]"   extra: the descriptor (DEV), the value (ASK), the
//                                                bytes read as hex (RD)
// The calls block, like the library's: the simulator answers a read when its device has talked or
// when the descriptor's time-out has run out. A simulator that does not answer at all ends the call
// here after the time-out and a margin, as a bus that hangs would.
#include <QHash>
#include <QList>
#include <QLoggingCategory>
#include <QMutex>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>

#include "platform/GpibLayer.h"

Q_DECLARE_LOGGING_CATEGORY(lcGpib)

namespace
{

// Beyond a call's own time-out, how long the simulator may take to answer before the bus counts as
// broken.
constexpr int kMarginMs = 5000;

class SimBus : public GpibBackend
{
public:
    explicit SimBus(const QString &path)
        : m_path(path)
    {
    }
    ~SimBus() override { Disconnect(); }

    QString Name() const override { return QStringLiteral("sim:") + m_path; }

    int Dev(int board, int pad, int sad, int tmo, int eot, int eos, GpibCall &r) override
    {
        QMutexLocker lock(&m_lock);
        const QList<QByteArray> extra = Call(
            QStringLiteral("DEV %1 %2 %3 %4 %5 %6").arg(board).arg(pad).arg(sad).arg(tmo).arg(eot).arg(eos),
            kMarginMs, r);
        if (r.sta & IbstaERR || extra.isEmpty())
            return -1;
        const int ud = extra.first().toInt();
        m_timeouts.insert(ud, tmo);
        return ud;
    }
    void Config(int ud, int option, int value, GpibCall &r) override
    {
        QMutexLocker lock(&m_lock);
        Call(QStringLiteral("CONFIG %1 %2 %3").arg(ud).arg(option).arg(value), kMarginMs, r);
        if (!(r.sta & IbstaERR) && option == IbcTMO)
            m_timeouts.insert(ud, value);
    }
    void Ask(int ud, int option, int *value, GpibCall &r) override
    {
        QMutexLocker lock(&m_lock);
        const QList<QByteArray> extra = Call(QStringLiteral("ASK %1 %2").arg(ud).arg(option), kMarginMs, r);
        if (value && !(r.sta & IbstaERR) && !extra.isEmpty())
            *value = extra.first().toInt();
    }
    void Clr(int ud, GpibCall &r) override
    {
        QMutexLocker lock(&m_lock);
        Call(QStringLiteral("CLR %1").arg(ud), IoBound(ud), r);
    }
    void Cmd(int ud, const QByteArray &bytes, GpibCall &r) override
    {
        QMutexLocker lock(&m_lock);
        Call(QStringLiteral("CMD %1 ").arg(ud) + Hex(bytes), IoBound(ud), r);
    }
    void Wrt(int ud, const QByteArray &bytes, GpibCall &r) override
    {
        QMutexLocker lock(&m_lock);
        Call(QStringLiteral("WRT %1 ").arg(ud) + Hex(bytes), IoBound(ud), r);
    }
    QByteArray Rd(int ud, long count, GpibCall &r) override
    {
        QMutexLocker lock(&m_lock);
        const QList<QByteArray> extra = Call(QStringLiteral("RD %1 %2").arg(ud).arg(count), IoBound(ud), r);
        QByteArray got
            = extra.isEmpty() || extra.first() == "-" ? QByteArray() : QByteArray::fromHex(extra.first());
        r.cnt = got.size();
        return got;
    }
    void Sre(int ud, int v, GpibCall &r) override
    {
        QMutexLocker lock(&m_lock);
        Call(QStringLiteral("SRE %1 %2").arg(ud).arg(v), kMarginMs, r);
    }
    void Onl(int ud, int v, GpibCall &r) override
    {
        QMutexLocker lock(&m_lock);
        Call(QStringLiteral("ONL %1 %2").arg(ud).arg(v), kMarginMs, r);
    }
    void IFC(int board, GpibCall &r) override
    {
        QMutexLocker lock(&m_lock);
        Call(QStringLiteral("IFC %1").arg(board), kMarginMs, r);
    }

private:
    static QString Hex(const QByteArray &bytes)
    {
        return bytes.isEmpty() ? QStringLiteral("-") : QString::fromLatin1(bytes.toHex());
    }

    int IoBound(int ud) const
    {
        const auto it = m_timeouts.constFind(ud);
        const int tmo = it == m_timeouts.constEnd() ? T10s : *it;
        return GpibTimeoutMs(tmo) + kMarginMs;
    }

    bool Connect()
    {
        if (m_fd >= 0)
            return true;
        const QByteArray path = m_path.toLocal8Bit();
        sockaddr_un addr {};
        if (path.isEmpty() || size_t(path.size()) >= sizeof addr.sun_path)
            return false;
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        if (::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
            qCDebug(lcGpib) << "sim bus" << m_path << "not reachable:" << std::strerror(errno);
            ::close(fd);
            return false;
        }
        m_fd = fd;
        m_in.clear();
        return true;
    }

    void Disconnect()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        m_in.clear();
    }

    bool SendLine(const QByteArray &line)
    {
        qsizetype done = 0;
        while (done < line.size()) {
            const ssize_t n = ::send(m_fd, line.constData() + done, size_t(line.size() - done), MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += n;
        }
        return true;
    }

    // The answer line to request seq, or an empty list when none came within boundMs. Lines of
    // earlier requests (answered after their caller gave up) are passed over.
    bool ReadAnswer(quint64 seq, int boundMs, QList<QByteArray> &fields)
    {
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::milliseconds(boundMs);
        for (;;) {
            qsizetype nl;
            while ((nl = m_in.indexOf('\n')) >= 0) {
                const QByteArray line = m_in.left(nl).trimmed();
                m_in.remove(0, nl + 1);
                fields = line.split(' ');
                if (!fields.isEmpty() && fields.first().toULongLong() == seq)
                    return true;
            }
            const auto left
                = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                return false;
            pollfd p { m_fd, POLLIN, 0 };
            const int ready = ::poll(&p, 1, int(left));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                return false;
            char buf[4096];
            const ssize_t n = ::recv(m_fd, buf, sizeof buf, 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            m_in.append(buf, n);
        }
    }

    // Runs one call; the fields after the status words are returned.
    QList<QByteArray> Call(const QString &request, int boundMs, GpibCall &r)
    {
        // A bus that cannot be reached is a system error of the driver; I/O that gets no answer at
        // all ends as an aborted transfer.
        const bool io = request.startsWith(QLatin1String("RD")) || request.startsWith(QLatin1String("WRT"))
            || request.startsWith(QLatin1String("CMD")) || request.startsWith(QLatin1String("CLR"));
        if (!Connect()) {
            r = GpibCall { IbstaERR, EDVR, 0 };
            return {};
        }
        const quint64 seq = ++m_seq;
        QList<QByteArray> fields;
        if (!SendLine(QByteArray::number(seq) + ' ' + request.toLatin1() + '\n')
            || !ReadAnswer(seq, boundMs, fields) || fields.size() < 4) {
            qCDebug(lcGpib) << "sim bus: no answer to" << request;
            Disconnect();
            r = GpibCall { IbstaERR | (io ? IbstaTIMO : 0), io ? EABO : EDVR, 0 };
            return {};
        }
        r.sta = fields.at(1).toInt();
        r.err = fields.at(2).toInt();
        r.cnt = fields.at(3).toLong();
        return fields.mid(4);
    }

    // One socket serves every board's thread: one call at a time.
    QMutex m_lock;
    QString m_path;
    int m_fd = -1;
    quint64 m_seq = 0;
    QByteArray m_in;
    QHash<int, int> m_timeouts;
};

} // namespace

std::unique_ptr<GpibBackend> GpibSimBackend(const QString &socketPath)
{
    return std::make_unique<SimBus>(socketPath);
}
