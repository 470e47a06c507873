// mervane32-sim: a simulated chamber controller for the port-driver tests and benchmarks.
//
//   mervane32-sim --mode ascii-tcp|modbus-tcp [--listen PORT]
//   mervane32-sim --mode gpib --socket PATH [--gpib-board N] --gpib-device [BOARD:]PAD=MODEL
//             [--listen PORT] (the same controllers also over TCP/IP, ASCII)
//   mervane32-sim --mode ascii-serial|modbus-rtu|pclink --device PATH [--settings 9600,N,8,1]
//   answers:  --reply 'COMMAND=>REPLY' (repeatable; COMMAND may end in *; REPLY may hold \r, \n and
//             \xNN)  --table FILE (one rule a line, # comments)  --reg N=V (Modbus holding / PC-LINK
//             D register, repeatable)  --station N (answer only this address)
//             --terminator crlf|cr|lf (ASCII reply end)
//   faults:   --silent --delay MS --split [--split-gap MS] --garbage --er CODE --wrong-address
//             --drop-at N (drop the connection at the N-th request)
//   shared ports (commands framed "C <station>;<command>"; a rule "N@COMMAND=>REPLY" is for station
//             N, or GPIB address N, only; "$S" in a reply is that number):
//             --stations 1,2,3 (only these answer)  --silent-station N  --station-delay N=MS
//   GPIB:     --no-term (answers without terminator)  --gpib-fail OP=ERR (every call of OP: dev,
//             config, ask, clr, cmd, wrt, rd, sre, onl, ifc fails with that error number)
//             --gpib-gateway (a device is a gateway to the stations behind it: an answer comes into
//             its output when the station gives it, and a new command or a clear does not stop an
//             answer still on its way)
//   models:   --db FILE (an AppSysDBA.mde made by mervane32-initdb) --model ID[@ADDRESS] (repeatable:
//             a controller of model ID playing the model's shipped command rows, at a station or GPIB
//             address, or at every address) --all-rows (also the rows kept out of the loaded set)
//             --rate UNITS_PER_S (how fast readings follow set points, default 1) --time-scale F
//             (profile seconds per second, default 1) --step-seconds S (length of a step without a
//             time, default 60) --ch2 humidity|temperature|pressure (what channel 2 measures)
//             A model's controller is described in tools/sim/README.md.
//
// Prints "LISTENING <port>" or "READY <device>" once it serves, "RX ..."/"TX ..." per request and
// reply. Standard input takes the same switches at run time, one a line, without the dashes
// ("silent 1", "delay 200", "er 0", "reg 100 5", "reply PV?=>1", "drop", "clear", "silent-station 2 1",
// "station-delay 2 500", "no-term 1", "gpib-fail rd 6", "gpib-fail rd -1"); each is answered
// "ACK <line>". For the model controllers also "state [ADDRESS]" (prints "STATE <address> ..."),
// "profile [ADDRESS]" (prints "PROFILE <address> ..." lines and "PROFILE <address> END"), "run
// [ADDRESS]" (runs the received profile), "pv ADDRESS CHANNEL VALUE" (sets a reading); every write a
// controller applies is printed "WRITE <address> <key> <value>".
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>

#include <unistd.h>

#include <memory>
#include <vector>

#include "SimGpib.h"
#include "SimProtocols.h"
#include "SimRows.h"
#include "SimServer.h"
#include "SimTermination.h"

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

// The switches of shared ports and the GPIB bus, from the command line ("N=V") or at run time ("N V").
bool SharedControl(
    const QString &name, const QString &key, const QString &value, SimController &c, SimFaults &f)
{
    bool okKey = false, okValue = false;
    const int n = key.toInt(&okKey);
    const int v = value.toInt(&okValue);
    if (name == QLatin1String("gpib-fail")) {
        if (!okValue || key.isEmpty())
            return false;
        if (v < 0)
            f.gpibFail.remove(key.toLower());
        else
            f.gpibFail[key.toLower()] = v;
        return true;
    }
    if (!okKey)
        return false;
    if (name == QLatin1String("silent-station")) {
        if (value.isEmpty() || Switch(value))
            c.silentStations.insert(n);
        else
            c.silentStations.remove(n);
        return true;
    }
    if (name == QLatin1String("station-delay") && okValue) {
        c.stationDelayMs[n] = v;
        return true;
    }
    return false;
}

// The controllers named by an address argument (empty: all of them).
QList<int> Addresses(const SimController &c, const QString &arg)
{
    if (arg.isEmpty())
        return c.devices.keys();
    return c.devices.contains(arg.toInt()) ? QList<int> { arg.toInt() } : QList<int> {};
}

// The run-time controls of the model controllers; false when the line is not one of them or names
// no controller.
bool ModelControl(const QString &name, const QString &value, SimController &c)
{
    const QList<int> addresses = Addresses(c, value.section(u' ', 0, 0));
    if (name == QLatin1String("state") || name == QLatin1String("profile") || name == QLatin1String("run")) {
        for (int a : addresses) {
            SimChamber &ch = c.devices.value(a)->chamber();
            if (name == QLatin1String("state"))
                SimSay(QStringLiteral("STATE %1 ").arg(a) + ch.stateLine());
            else if (name == QLatin1String("run"))
                ch.start();
            else {
                for (const QString &l : ch.profileLines())
                    SimSay(QStringLiteral("PROFILE %1 ").arg(a) + l);
                SimSay(QStringLiteral("PROFILE %1 END").arg(a));
            }
        }
        return !addresses.isEmpty();
    }
    if (name == QLatin1String("pv")) {
        const int channel = value.section(u' ', 1, 1).toInt();
        bool ok = false;
        const double v = value.section(u' ', 2, 2).toDouble(&ok);
        if (addresses.size() != 1 || !ok || channel < 1 || channel > 2)
            return false;
        c.devices.value(addresses.first())->chamber().ch[channel - 1].pv = v;
        return true;
    }
    return false;
}

// One run-time control line; false when it is not understood.
bool Control(const QString &line, SimController &c, SimFaults &f, SimServer &server)
{
    const QString name = line.section(u' ', 0, 0);
    const QString value = line.section(u' ', 1).trimmed();
    if (name == QLatin1String("state") || name == QLatin1String("profile") || name == QLatin1String("run")
        || name == QLatin1String("pv"))
        return ModelControl(name, value, c);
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
    else if (name == QLatin1String("no-term"))
        f.noTerm = Switch(value);
    else if (name == QLatin1String("silent-station") || name == QLatin1String("station-delay")
        || name == QLatin1String("gpib-fail"))
        return SharedControl(name, value.section(u' ', 0, 0), value.section(u' ', 1, 1), c, f);
    else if (name == QLatin1String("clear")) {
        f = SimFaults {};
        c.errorReply = 0;
        c.wrongAddress = false;
        c.silentStations.clear();
        c.stationDelayMs.clear();
    } else
        return false;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    SimTermination termination(app);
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
    const QCommandLineOption socket(
        QStringLiteral("socket"), QStringLiteral("GPIB bus socket"), QStringLiteral("path"));
    const QCommandLineOption gpibBoard(
        QStringLiteral("gpib-board"), QStringLiteral("GPIB board index"), QStringLiteral("n"));
    const QCommandLineOption gpibDevice(
        QStringLiteral("gpib-device"), QStringLiteral("[BOARD:]PAD=MODEL"), QStringLiteral("device"));
    const QCommandLineOption noTerm(
        QStringLiteral("no-term"), QStringLiteral("GPIB answers without terminator"));
    const QCommandLineOption gpibFail(
        QStringLiteral("gpib-fail"), QStringLiteral("OP=ERR"), QStringLiteral("rule"));
    const QCommandLineOption gpibGateway(
        QStringLiteral("gpib-gateway"), QStringLiteral("GPIB devices are gateways to their stations"));
    const QCommandLineOption stations(
        QStringLiteral("stations"), QStringLiteral("stations that answer"), QStringLiteral("list"));
    const QCommandLineOption silentStation(
        QStringLiteral("silent-station"), QStringLiteral("station that never answers"), QStringLiteral("n"));
    const QCommandLineOption stationDelay(
        QStringLiteral("station-delay"), QStringLiteral("N=MS"), QStringLiteral("rule"));
    const QCommandLineOption db(QStringLiteral("db"),
        QStringLiteral("configuration database with the command rows"), QStringLiteral("file"));
    const QCommandLineOption model(
        QStringLiteral("model"), QStringLiteral("controller model ID[@ADDRESS]"), QStringLiteral("model"));
    const QCommandLineOption allRows(
        QStringLiteral("all-rows"), QStringLiteral("also the kept command rows"));
    const QCommandLineOption rate(QStringLiteral("rate"),
        QStringLiteral("units per second toward the set point"), QStringLiteral("rate"), QStringLiteral("1"));
    const QCommandLineOption timeScale(QStringLiteral("time-scale"),
        QStringLiteral("profile seconds per second"), QStringLiteral("factor"), QStringLiteral("1"));
    const QCommandLineOption stepSeconds(QStringLiteral("step-seconds"),
        QStringLiteral("length of a step without a time"), QStringLiteral("s"), QStringLiteral("60"));
    const QCommandLineOption ch2(QStringLiteral("ch2"), QStringLiteral("humidity, temperature or pressure"),
        QStringLiteral("kind"), QStringLiteral("humidity"));
    p.addOptions({ mode, listen, device, settings, reply, table, reg, station, terminator, silent, delay,
        split, splitGap, garbage, er, wrongAddress, dropAt, socket, gpibBoard, gpibDevice, noTerm, gpibFail,
        gpibGateway, stations, silentStation, stationDelay, db, model, allRows, rate, timeScale, stepSeconds, ch2 });
    p.process(app);

    const QString m = p.value(mode);
    const SimProtocol::Kind kind = m == QLatin1String("modbus-rtu") ? SimProtocol::ModbusRtu
        : m == QLatin1String("pclink")                              ? SimProtocol::PcLink
        : m == QLatin1String("modbus-tcp")                          ? SimProtocol::ModbusTcp
                                                                    : SimProtocol::Ascii;
    const bool tcp = m == QLatin1String("ascii-tcp") || m == QLatin1String("modbus-tcp");
    const bool gpib = m == QLatin1String("gpib");
    if (!tcp && !gpib && m != QLatin1String("ascii-serial") && kind == SimProtocol::Ascii) {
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
    faults.noTerm = p.isSet(noTerm);
    for (const QString &s : p.value(stations).split(u',', Qt::SkipEmptyParts))
        controller.stations.insert(s.toInt());
    for (const QString &n : p.values(silentStation))
        SharedControl(QStringLiteral("silent-station"), n, QStringLiteral("1"), controller, faults);
    for (const QCommandLineOption *option : { &stationDelay, &gpibFail }) {
        const QString name = option->names().constFirst();
        for (const QString &rule : p.values(*option))
            if (!SharedControl(name, rule.section(u'=', 0, 0), rule.section(u'=', 1), controller, faults)) {
                std::fprintf(stderr, "bad --%s '%s' (N=V)\n", qPrintable(name), qPrintable(rule));
                return 2;
            }
    }

    // The GPIB bus answers by its own rules; the TCP/IP line served beside it by those of TCP/IP.
    controller.lineKind = tcp || gpib ? SimDevice::Line::Tcp : SimDevice::Line::Serial;
    std::vector<std::unique_ptr<SimDevice>> devices;
    SimChamber chamberSettings;
    chamberSettings.rate = p.value(rate).toDouble();
    chamberSettings.timeScale = p.value(timeScale).toDouble();
    chamberSettings.defaultStepSeconds = p.value(stepSeconds).toDouble();
    const QString ch2Text = p.value(ch2);
    chamberSettings.ch2Kind = ch2Text == QLatin1String("temperature") ? SimChamber::Channel2::Temperature
        : ch2Text == QLatin1String("pressure")                        ? SimChamber::Channel2::Pressure
                                                                      : SimChamber::Channel2::Humidity;
    if (chamberSettings.ch2Kind == SimChamber::Channel2::Humidity) {
        chamberSettings.ch[1].pv = chamberSettings.ch[1].sp = 45.0;
        chamberSettings.ch[1].low = 10.0;
        chamberSettings.ch[1].high = 98.0;
    } else if (chamberSettings.ch2Kind == SimChamber::Channel2::Pressure) {
        chamberSettings.ch[1].pv = chamberSettings.ch[1].sp = 760.0;
        chamberSettings.ch[1].low = 0.0;
        chamberSettings.ch[1].high = 760.0;
    }
    QStringList gpibPads, gpibDeviceDefs;
    for (const QString &d : p.values(gpibDevice))
        gpibPads << d.section(u'=', 0, 0);
    for (const QString &spec : p.values(model)) {
        bool okId = false, okAddress = true;
        const int id = spec.section(u'@', 0, 0).toInt(&okId);
        const int address = spec.contains(u'@') ? spec.section(u'@', 1).toInt(&okAddress) : 0;
        SimRows rows;
        QString error;
        if (!okId || !okAddress || !SimRows::Load(p.value(db), id, p.isSet(allRows), &rows, &error)) {
            std::fprintf(stderr, "bad --model '%s': %s\n", qPrintable(spec), qPrintable(error));
            return 2;
        }
        std::unique_ptr<SimDevice> d = SimDevice::Make(rows, chamberSettings);
        if (!d) {
            std::fprintf(stderr, "no simulated controller of model %d\n", id);
            return 2;
        }
        d->onWrite = [address](int key, const QString &value) {
            SimSay(QStringLiteral("WRITE %1 %2 %3").arg(address).arg(key).arg(value));
        };
        controller.devices.insert(address, d.get());
        devices.push_back(std::move(d));
        // A GPIB controller at an address needs a device on the bus there, with its model's terminator.
        if (gpib && address > 0 && !gpibPads.contains(QString::number(address))) {
            gpibPads << QString::number(address);
            gpibDeviceDefs << QStringLiteral("%1=%2").arg(address).arg(id);
        }
    }
    QElapsedTimer clock;
    clock.start();
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, &app, [&] {
        const double dt = clock.restart() / 1000.0;
        for (auto &d : devices)
            d->chamber().tick(dt);
    });
    ticker.start(100);

    SimGpibBus bus(controller, faults);
    bus.setGateway(p.isSet(gpibGateway));
    if (gpib) {
        for (const QString &b : p.values(gpibBoard))
            bus.addBoard(b.toInt());
        for (const QString &d : p.values(gpibDevice) + gpibDeviceDefs)
            if (!bus.addDevice(d)) {
                std::fprintf(stderr, "bad --gpib-device '%s' ([BOARD:]PAD=MODEL)\n", qPrintable(d));
                return 2;
            }
        QString error;
        if (!bus.listen(p.value(socket), &error)) {
            std::fprintf(stderr, "cannot serve %s: %s\n", qPrintable(p.value(socket)), qPrintable(error));
            return 1;
        }
        SimSay(QStringLiteral("READY ") + p.value(socket));
    }

    SimServer server(kind, controller, faults);
    if (gpib) {
        // Served above; with --listen the same controllers also answer ASCII over TCP/IP, so that a
        // model without GPIB can sit beside the bus's controllers in one simulator.
        if (p.isSet(listen)) {
            const quint16 port = server.listenTcp(static_cast<quint16>(p.value(listen).toUInt()));
            if (!port) {
                std::fprintf(stderr, "cannot listen\n");
                return 1;
            }
            SimSay(QStringLiteral("LISTENING %1").arg(port));
        }
    } else if (tcp) {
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
