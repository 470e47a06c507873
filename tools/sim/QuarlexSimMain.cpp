// mervane32-quarlexsim: the Quarlex multi-sensor box for the sensor-box client's tests and for trying
// the chamber window by hand.
//
//   mervane32-quarlexsim [--port N] [--slaves N] [--unit C|F] [--silent] [--slow MS] [--split N]
//                        [--garbage] [--drop-at N] [--value UNIT SENSOR TEXT] [--name UNIT SENSOR NAME]
//
// Prints "LISTENING <port>" once it serves (port 0 or none: a free one), "CONNECTED" and
// "DISCONNECTED" per client, "RX <command>" per command received and "DROP" when it drops the line.
// Standard input takes the same switches at run time, one a line, without the dashes ("silent on",
// "silent off", "value 0 3 OPEN", "unit F", "boxname LAB, ONE"); each is answered "ACK <line>" or
// "NAK <line>".
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

#include "QuarlexSim.h"
#include "SimTermination.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    SimTermination termination(app);
    QuarlexSim sim;
    quint16 port = 0;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (!args[i].startsWith(QLatin1String("--"))) {
            std::fprintf(stderr, "unexpected %s\n", qPrintable(args[i]));
            return 2;
        }
        QString line = args[i].mid(2);
        while (i + 1 < args.size() && !args[i + 1].startsWith(QLatin1String("--")))
            line += u' ' + args[++i];
        if (line.startsWith(QLatin1String("port "))) {
            port = quint16(line.mid(5).toUInt());
            continue;
        }
        if (!sim.control(line)) {
            std::fprintf(stderr, "bad --%s\n", qPrintable(line));
            return 2;
        }
    }
    if (!sim.listen(port)) {
        std::fprintf(stderr, "cannot listen on port %u\n", unsigned(port));
        return 1;
    }
    QTextStream out(stdout);
    out << "LISTENING " << sim.port() << '\n';
    out.flush();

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
        for (qsizetype nl; (nl = pending.indexOf('\n')) >= 0;) {
            const QString line = QString::fromLocal8Bit(pending.left(nl)).trimmed();
            pending.remove(0, nl + 1);
            if (line.isEmpty())
                continue;
            out << (sim.control(line) ? "ACK " : "NAK ") << line << '\n';
            out.flush();
        }
    });
    return app.exec();
}
