// mervane32-sim: a simulated chamber controller for the port-driver tests and benchmarks.
//
//   mervane32-sim --mode ascii-tcp [--listen PORT]
//   mervane32-sim --mode ascii-serial|modbus-rtu|pclink --device PATH [--settings 9600,N,8,1]
//   answers:  --reply 'COMMAND=>REPLY' (repeatable; COMMAND may end in *; REPLY may hold \r, \n and
//             \xNN)  --table FILE (one rule a line, # comments)  --reg N=V (Modbus holding / PC-LINK
//             D register, repeatable)  --station N (answer only this address)
//             --terminator crlf|cr|lf (ASCII reply end)
//   faults:   --silent --delay MS --split [--split-gap MS] --garbage --er CODE --wrong-address
//             --drop-at N (drop the connection at the N-th request)
//
// Prints "LISTENING <port>" or "READY <device>" once it serves, "RX ..."/"TX ..." per request and
// reply. Standard input takes the same switches at run time, one a line, without the dashes
// ("silent 1", "delay 200", "er 0", "reg 100 5", "reply PV?=>1", "drop", "clear"); each is answered
// "ACK <line>".
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTextStream>

#include <unistd.h>

#include "SimProtocols.h"
#include "SimServer.h"

namespace
{

bool AddRegister(SimController &c, const QString &text)
{
    const QStringList kv = text.split(u'=');
    bool okReg = false, okVal = false;
    const int reg = kv.value(0).toInt(&okReg);
    const int value = kv.value(1).toInt(&okVal);
    if (kv.size() != 2 || !okReg || !okVal)
        return false;
    c.registers[reg] = qint16(value);
    return true;
}

bool Switch(const QString &v)
{
    return v.isEmpty() || v == QLatin1String("1") || v.compare(QLatin1String("on"), Qt::CaseInsensitive) == 0;
}

// One run-time control line; false when it is not understood.
bool Control(const QString &line, SimController &c, SimFaults &f, SimServer &server)
{
    const QString name = line.section(u' ', 0, 0);
    const QString value = line.section(u' ', 1).trimmed();
    if (name == QLatin1String("silent"))
        f.silent = Switch(value);
    else if (name == QLatin1String("delay"))
        f.delayMs = value.toInt();
    else if (name == QLatin1String("split"))
        f.split = Switch(value);
    else if (name == QLatin1String("garbage"))
        f.garbage = Switch(value);
    else if (name == QLatin1String("er"))
        c.errorReply = value.toInt();
    else if (name == QLatin1String("wrong-address"))
        c.wrongAddress = Switch(value);
    else if (name == QLatin1String("drop-at"))
        f.dropAt = value.toInt();
    else if (name == QLatin1String("drop"))
        server.dropAll();
    else if (name == QLatin1String("reopen"))
        return server.reopenSerial();
    else if (name == QLatin1String("reg"))
        return AddRegister(c, value.section(u' ', 0, 0) + u'=' + value.section(u' ', 1, 1));
    else if (name == QLatin1String("reply"))
        return c.addReply(value);
    else if (name == QLatin1String("clear")) {
        f = SimFaults {};
        c.errorReply = 0;
        c.wrongAddress = false;
    } else
        return false;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Simulated chamber controller"));
    p.addHelpOption();
    const QCommandLineOption mode(QStringLiteral("mode"),
        QStringLiteral("ascii-tcp, ascii-serial, modbus-rtu or pclink"), QStringLiteral("mode"));
    const QCommandLineOption listen(QStringLiteral("listen"), QStringLiteral("TCP port (0: any free)"),
        QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption device(
        QStringLiteral("device"), QStringLiteral("serial device"), QStringLiteral("path"));
    const QCommandLineOption settings(QStringLiteral("settings"), QStringLiteral("baud,parity,data,stop"),
        QStringLiteral("text"), QStringLiteral("9600,N,8,1"));
    const QCommandLineOption reply(
        QStringLiteral("reply"), QStringLiteral("COMMAND=>REPLY"), QStringLiteral("rule"));
    const QCommandLineOption table(
        QStringLiteral("table"), QStringLiteral("file of reply rules"), QStringLiteral("file"));
    const QCommandLineOption reg(
        QStringLiteral("reg"), QStringLiteral("register N=V"), QStringLiteral("N=V"));
    const QCommandLineOption station(QStringLiteral("station"), QStringLiteral("answer only this address"),
        QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption terminator(QStringLiteral("terminator"), QStringLiteral("crlf, cr or lf"),
        QStringLiteral("end"), QStringLiteral("crlf"));
    const QCommandLineOption silent(QStringLiteral("silent"), QStringLiteral("never answer"));
    const QCommandLineOption delay(QStringLiteral("delay"), QStringLiteral("ms before each reply"),
        QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption split(QStringLiteral("split"), QStringLiteral("send each reply in two packets"));
    const QCommandLineOption splitGap(QStringLiteral("split-gap"), QStringLiteral("ms between the packets"),
        QStringLiteral("ms"), QStringLiteral("60"));
    const QCommandLineOption garbage(QStringLiteral("garbage"), QStringLiteral("answer with garbage"));
    const QCommandLineOption er(QStringLiteral("er"), QStringLiteral("answer with this error code"),
        QStringLiteral("code"), QStringLiteral("0"));
    const QCommandLineOption wrongAddress(
        QStringLiteral("wrong-address"), QStringLiteral("answer for another address"));
    const QCommandLineOption dropAt(QStringLiteral("drop-at"),
        QStringLiteral("drop the connection at request N"), QStringLiteral("n"), QStringLiteral("0"));
    p.addOptions({ mode, listen, device, settings, reply, table, reg, station, terminator, silent, delay,
        split, splitGap, garbage, er, wrongAddress, dropAt });
    p.process(app);

    const QString m = p.value(mode);
    const SimProtocol::Kind kind = m == QLatin1String("modbus-rtu") ? SimProtocol::ModbusRtu
        : m == QLatin1String("pclink")                              ? SimProtocol::PcLink
                                                                    : SimProtocol::Ascii;
    if (m != QLatin1String("ascii-tcp") && m != QLatin1String("ascii-serial") && kind == SimProtocol::Ascii) {
        std::fprintf(stderr, "unknown --mode '%s'\n", qPrintable(m));
        return 2;
    }

    SimController controller;
    SimFaults faults;
    for (const QString &rule : p.values(reply))
        if (!controller.addReply(rule)) {
            std::fprintf(stderr, "bad --reply '%s' (COMMAND=>REPLY)\n", qPrintable(rule));
            return 2;
        }
    for (const QString &file : p.values(table)) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(file));
            return 2;
        }
        QTextStream in(&f);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            if (!line.trimmed().isEmpty() && !line.startsWith(u'#'))
                controller.addReply(line);
        }
    }
    for (const QString &r : p.values(reg))
        if (!AddRegister(controller, r)) {
            std::fprintf(stderr, "bad --reg '%s' (N=V)\n", qPrintable(r));
            return 2;
        }
    controller.station = p.value(station).toInt();
    const QString end = p.value(terminator);
    controller.terminator = end == QLatin1String("cr") ? "\r" : end == QLatin1String("lf") ? "\n" : "\r\n";
    controller.errorReply = p.value(er).toInt();
    controller.wrongAddress = p.isSet(wrongAddress);
    faults.silent = p.isSet(silent);
    faults.delayMs = p.value(delay).toInt();
    faults.split = p.isSet(split);
    faults.splitGapMs = p.value(splitGap).toInt();
    faults.garbage = p.isSet(garbage);
    faults.dropAt = p.value(dropAt).toInt();

    SimServer server(kind, controller, faults);
    if (m == QLatin1String("ascii-tcp")) {
        const quint16 port = server.listenTcp(static_cast<quint16>(p.value(listen).toUInt()));
        if (!port) {
            std::fprintf(stderr, "cannot listen\n");
            return 1;
        }
        SimSay(QStringLiteral("LISTENING %1").arg(port));
    } else {
        QString error;
        if (!server.openSerial(p.value(device), p.value(settings), &error)) {
            std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(p.value(device)), qPrintable(error));
            return 1;
        }
        SimSay(QStringLiteral("READY ") + p.value(device));
    }

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buf[512];
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n <= 0) {
            input.setEnabled(false); // standard input closed: run on until terminated
            return;
        }
        pending.append(buf, n);
        qsizetype nl;
        while ((nl = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromLocal8Bit(pending.left(nl)).trimmed();
            pending.remove(0, nl + 1);
            if (line.isEmpty())
                continue;
            SimSay(
                (Control(line, controller, faults, server) ? QStringLiteral("ACK ") : QStringLiteral("NAK "))
                + line);
        }
    });
    return app.exec();
}
