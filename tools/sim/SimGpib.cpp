#include "SimGpib.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

namespace
{

// Status bits and error numbers of the GPIB library, written down here on their own so that a slip in
// the program's copy is not repeated by its peer.
constexpr int kERR = 0x8000;
constexpr int kTIMO = 0x4000;
constexpr int kEND = 0x2000;
constexpr int kCMPL = 0x0100;
constexpr int kEDVR = 0;
constexpr int kENOL = 2;
constexpr int kEARG = 4;
constexpr int kEABO = 6;
constexpr int kENEB = 7;

int TimeoutMs(int code)
{
    static const int ms[]
        = { 0, 1, 1, 1, 1, 1, 3, 10, 30, 100, 300, 1000, 3000, 10000, 30000, 100000, 300000, 1000000 };
    return code >= 0 && code < int(sizeof ms / sizeof ms[0]) ? ms[code] : 10000;
}

// The end of a controller's answers on the bus: the Tavrel 5 ends with a carriage return.
QByteArray Terminator(int model)
{
    return model == 3 ? QByteArray("\r") : QByteArray("\n");
}

QString Escaped(const QByteArray &bytes)
{
    return SimEscape(bytes);
}

} // namespace

SimGpibBus::SimGpibBus(SimController &controller, SimFaults &faults)
    : m_controller(controller)
    , m_faults(faults)
{
    m_clock.start();
}

SimGpibBus::~SimGpibBus() = default;

bool SimGpibBus::addDevice(const QString &definition)
{
    QString rest = definition;
    int board = 0;
    bool ok = true;
    if (rest.contains(u':')) {
        board = rest.section(u':', 0, 0).toInt(&ok);
        rest = rest.section(u':', 1);
    }
    bool okPad = false, okModel = false;
    const int pad = rest.section(u'=', 0, 0).toInt(&okPad);
    const int model = rest.section(u'=', 1).toInt(&okModel);
    if (!ok || !okPad || !okModel || pad < 1 || pad > 30)
        return false;
    m_boards.insert(board);
    m_devices[key(board, pad)].model = model;
    return true;
}

bool SimGpibBus::listen(const QString &path, QString *error)
{
    if (m_boards.isEmpty())
        m_boards.insert(0);
    QFile::remove(path);
    m_server = new QLocalServer(this);
    if (!m_server->listen(path)) {
        *error = m_server->errorString();
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *s = m_server->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            auto buffer = std::make_shared<QByteArray>();
            connect(s, &QLocalSocket::readyRead, this, [this, s, buffer] {
                *buffer += s->readAll();
                qsizetype nl;
                while ((nl = buffer->indexOf('\n')) >= 0) {
                    const QByteArray line = buffer->left(nl).trimmed();
                    buffer->remove(0, nl + 1);
                    if (!line.isEmpty())
                        request(s, line);
                }
            });
        }
    });
    return true;
}

void SimGpibBus::request(QLocalSocket *s, const QByteArray &line)
{
    const QList<QByteArray> f = line.split(' ');
    if (f.size() < 2)
        return;
    bool deferred = false;
    const Answer a = call(QString::fromLatin1(f.at(1)).toLower(), f.mid(2), s, f.at(0), &deferred);
    if (!deferred)
        reply(s, f.at(0), a);
}

void SimGpibBus::reply(QPointer<QLocalSocket> s, const QByteArray &seq, const Answer &a)
{
    if (!s)
        return;
    QByteArray line = seq + ' ' + QByteArray::number(a.sta) + ' ' + QByteArray::number(a.err) + ' '
        + QByteArray::number(qlonglong(a.cnt));
    if (!a.extra.isEmpty())
        line += ' ' + a.extra.toLatin1();
    s->write(line + '\n');
    s->flush();
}

SimGpibBus::Device *SimGpibBus::deviceOf(const Descriptor &d)
{
    const auto it = m_devices.find(key(d.board, d.pad));
    return it == m_devices.end() ? nullptr : &*it;
}

SimGpibBus::Answer SimGpibBus::call(
    const QString &op, const QList<QByteArray> &args, QLocalSocket *s, const QByteArray &seq, bool *deferred)
{
    const auto fail = [](int err, int extraBits = 0) {
        return Answer { kERR | kCMPL | extraBits, err, 0, {} };
    };
    const Answer ok { kCMPL, 0, 0, {} };
    const auto arg = [&](int i) { return i < args.size() ? args.at(i).toInt() : 0; };
    const QByteArray data = args.value(1) == "-" ? QByteArray() : QByteArray::fromHex(args.value(1));
    const auto forced = m_faults.gpibFail.constFind(op);

    if (op == QLatin1String("dev")) {
        const int board = arg(0), pad = arg(1);
        if (forced != m_faults.gpibFail.constEnd())
            return fail(*forced);
        if (!m_boards.contains(board))
            return fail(kENEB);
        if (pad < 0 || pad > 30)
            return fail(kEARG);
        const int ud = m_nextUd++;
        Descriptor d;
        d.board = board;
        d.pad = pad;
        d.tmo = arg(3);
        d.eosChar = arg(5) & 0xFF;
        m_uds.insert(ud, d);
        SimSay(QStringLiteral("DEV %1 %2 -> %3").arg(board).arg(pad).arg(ud));
        return Answer { kCMPL, 0, 0, QString::number(ud) };
    }
    if (op == QLatin1String("ifc") || op == QLatin1String("sre")) {
        const int board = arg(0);
        SimSay(op == QLatin1String("ifc") ? QStringLiteral("IFC %1").arg(board)
                                          : QStringLiteral("SRE %1 %2").arg(board).arg(arg(1)));
        if (forced != m_faults.gpibFail.constEnd())
            return fail(*forced);
        return m_boards.contains(board) ? ok : fail(kENEB);
    }

    // The rest name a descriptor: a board index or a handed-out device descriptor.
    const int ud = arg(0);
    Descriptor boardUd;
    Descriptor *d = nullptr;
    if (m_uds.contains(ud)) {
        d = &m_uds[ud];
    } else if (m_boards.contains(ud)) {
        boardUd.board = ud;
        d = &boardUd;
    }
    if (op == QLatin1String("config"))
        SimSay(QStringLiteral("CONFIG %1 %2 %3").arg(ud).arg(arg(1)).arg(arg(2)));
    else if (op == QLatin1String("ask"))
        SimSay(QStringLiteral("ASK %1 %2").arg(ud).arg(arg(1)));
    else if (op == QLatin1String("clr"))
        SimSay(QStringLiteral("CLR %1").arg(d ? d->pad : -1));
    else if (op == QLatin1String("cmd"))
        SimSay(QStringLiteral("CMD %1 %2").arg(ud).arg(Escaped(data)));
    else if (op == QLatin1String("onl"))
        SimSay(QStringLiteral("ONL %1 %2").arg(d ? d->pad : -1).arg(arg(1)));
    if (forced != m_faults.gpibFail.constEnd())
        return fail(*forced);
    if (!d)
        return fail(ud < 16 ? kENEB : kEDVR); // below 16 it names a board

    if (op == QLatin1String("config")) {
        const int option = arg(1), value = arg(2);
        if (option == 3)
            d->tmo = value;
        else if (option == 12)
            d->eosRead = value != 0;
        else if (option == 15)
            d->eosChar = value & 0xFF;
        return ok;
    }
    if (op == QLatin1String("ask")) {
        const int option = arg(1);
        if (option == 1)
            return Answer { kCMPL, 0, 0, QString::number(qMax(0, d->pad)) };
        if (option == 0x200)
            return Answer { kCMPL, 0, 0, QString::number(d->board) };
        return fail(kEARG);
    }
    if (op == QLatin1String("cmd"))
        return ok;
    if (op == QLatin1String("onl")) {
        if (d->pad >= 0 && arg(1) == 0)
            m_uds.remove(ud);
        return ok;
    }
    Device *dev = d->pad >= 0 ? deviceOf(*d) : nullptr;
    if (op == QLatin1String("clr")) {
        if (d->pad < 0)
            return ok;
        if (!dev)
            return fail(kENOL);
        dev->input.clear();
        dev->output.clear();
        return ok;
    }
    if (op == QLatin1String("wrt")) {
        if (!dev)
            return fail(kENOL);
        written(*d, *dev, data);
        return Answer { kCMPL | kEND, 0, long(data.size()), {} };
    }
    if (op == QLatin1String("rd"))
        return read(ud, arg(1), s, seq, deferred);
    return fail(kEARG);
}

void SimGpibBus::written(Descriptor &d, Device &dev, const QByteArray &bytes)
{
    dev.input += bytes;
    qsizetype cr;
    while ((cr = dev.input.indexOf('\r')) >= 0) {
        const QByteArray line = dev.input.left(cr + 1);
        dev.input.remove(0, cr + 1);
        SimSay(QStringLiteral("RX %1 %2").arg(d.pad).arg(Escaped(line)));
        const QString command = QString::fromLatin1(line).remove(u'\r').remove(u'\n');
        bool found = false;
        int station = -1;
        const QString answer = m_controller.answer(command, d.pad, &found, &station, SimDevice::Line::Gpib);
        // A new command ends whatever the device still had to say.
        dev.output.clear();
        if (m_faults.silent || m_controller.silentStations.contains(station))
            continue;
        QByteArray text;
        if (m_faults.garbage)
            text = QByteArray("\x15#~?@!", 6);
        else if (m_controller.errorReply)
            text = QStringLiteral("ER%1").arg(m_controller.errorReply, 2, 10, QLatin1Char('0')).toLatin1();
        else if (found)
            text = answer.toLatin1();
        else
            continue;
        text += m_faults.noTerm ? QByteArray() : Terminator(dev.model);
        const qint64 at = now() + m_faults.delayMs + m_controller.stationDelayMs.value(station, 0);
        if (m_gateway) {
            dev.coming.append({ at, text });
            continue;
        }
        dev.output = text;
        dev.readyAtMs = at;
    }
}

qint64 SimGpibBus::arrive(Device &dev)
{
    qint64 next = -1;
    for (qsizetype i = 0; i < dev.coming.size();) {
        if (dev.coming.at(i).first <= now()) {
            dev.output += dev.coming.at(i).second;
            dev.readyAtMs = 0;
            dev.coming.removeAt(i);
        } else {
            next = next < 0 ? dev.coming.at(i).first : qMin(next, dev.coming.at(i).first);
            ++i;
        }
    }
    return next;
}

SimGpibBus::Answer SimGpibBus::take(Descriptor &d, Device &dev, long count)
{
    qsizetype n = qMin<qsizetype>(dev.output.size(), qMax(0L, count));
    bool end = n == dev.output.size(); // the device sends EOI with its last byte
    if (d.eosRead) {
        const qsizetype eos = dev.output.left(n).indexOf(char(d.eosChar));
        if (eos >= 0) {
            n = eos + 1;
            end = true;
        }
    }
    const QByteArray got = dev.output.left(n);
    dev.output.remove(0, n);
    SimSay(QStringLiteral("TX %1 %2").arg(d.pad).arg(Escaped(got)));
    return Answer { kCMPL | (end ? kEND : 0), 0, long(got.size()),
        got.isEmpty() ? QStringLiteral("-") : QString::fromLatin1(got.toHex()) };
}

SimGpibBus::Answer SimGpibBus::read(
    int ud, long count, QLocalSocket *s, const QByteArray &seq, bool *deferred)
{
    Descriptor &d = m_uds[ud];
    Device *dev = d.pad >= 0 ? deviceOf(d) : nullptr;
    const int tmoMs = TimeoutMs(d.tmo);
    qint64 readyIn = dev && !dev->output.isEmpty() ? qMax<qint64>(0, dev->readyAtMs - now()) : -1;
    if (dev && m_gateway) {
        const qint64 next = arrive(*dev);
        readyIn = !dev->output.isEmpty() ? 0 : next < 0 ? -1 : next - now();
    }
    // A read of nothing ends at once, whatever the device has to say.
    if (readyIn == 0 || (dev && count <= 0))
        return take(d, *dev, count);
    // Nobody talks within the time-out: the read ends aborted when it runs out.
    *deferred = true;
    QPointer<QLocalSocket> socket(s);
    const int pad = d.pad, board = d.board;
    if (readyIn < 0 || readyIn > tmoMs || tmoMs == 0) {
        QTimer::singleShot(tmoMs, this, [this, socket, seq] {
            SimSay(QStringLiteral("TIMEOUT"));
            reply(socket, seq, Answer { kERR | kTIMO | kCMPL, kEABO, 0, {} });
        });
        return {};
    }
    QTimer::singleShot(int(readyIn), this, [this, socket, seq, ud, count, pad, board] {
        Device *dev = m_devices.contains(key(board, pad)) ? &m_devices[key(board, pad)] : nullptr;
        if (dev && m_gateway)
            arrive(*dev);
        if (!m_uds.contains(ud) || !dev || dev->output.isEmpty()) {
            reply(socket, seq, Answer { kERR | kTIMO | kCMPL, kEABO, 0, {} });
            return;
        }
        reply(socket, seq, take(m_uds[ud], *dev, count));
    });
    return {};
}
