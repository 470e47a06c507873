// mervane32-faxsim: a scripted Class 2 / Class 2.0 fax modem for the fax layer's tests.
//
//   mervane32-faxsim --device PATH [--classes 0,1,2,2.0] [--dial OUTCOME] [--dial-ms MS]
//                    [--remote-id TEXT] [--params VR,BR,WD,LN,DF,EC,BF,ST] [--ppr N]
//                    [--hangup-code N] [--silent] [--no-xon] [--pages-dir DIR]
//   OUTCOME: connect (default), busy, no-answer, no-carrier, no-dialtone, hangup:N
//
// Prints "READY <device>" once it serves, then what FaxModemSim.h lists. Standard input takes the
// same switches at run time, one a line, without the dashes ("dial busy", "silent 1", "ppr 2"); each
// is answered "ACK <line>" (or "NAK <line>").
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

#include "FaxModemSim.h"
#include "SimTermination.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    SimTermination termination(app);
    QCommandLineParser p;
    const QCommandLineOption device(
        QStringLiteral("device"), QStringLiteral("serial device"), QStringLiteral("path"));
    const QCommandLineOption classes(
        QStringLiteral("classes"), QStringLiteral("classes listed"), QStringLiteral("list"));
    const QCommandLineOption dial(
        QStringLiteral("dial"), QStringLiteral("outcome of ATD"), QStringLiteral("outcome"));
    const QCommandLineOption dialMs(
        QStringLiteral("dial-ms"), QStringLiteral("call set-up time"), QStringLiteral("ms"));
    const QCommandLineOption remoteId(
        QStringLiteral("remote-id"), QStringLiteral("receiver id"), QStringLiteral("text"));
    const QCommandLineOption params(
        QStringLiteral("params"), QStringLiteral("session values"), QStringLiteral("list"));
    const QCommandLineOption ppr(
        QStringLiteral("ppr"), QStringLiteral("post-page response"), QStringLiteral("n"));
    const QCommandLineOption hangup(
        QStringLiteral("hangup-code"), QStringLiteral("final hang-up code"), QStringLiteral("n"));
    const QCommandLineOption silent(QStringLiteral("silent"), QStringLiteral("answer nothing"));
    const QCommandLineOption noXon(QStringLiteral("no-xon"), QStringLiteral("no XON after CONNECT"));
    const QCommandLineOption pagesDir(
        QStringLiteral("pages-dir"), QStringLiteral("page data folder"), QStringLiteral("dir"));
    p.addOptions({ device, classes, dial, dialMs, remoteId, params, ppr, hangup, silent, noXon, pagesDir });
    p.process(app);

    FaxSimConfig config;
    FaxModemSim sim(config);
    const struct {
        const QCommandLineOption &option;
        const char *name;
    } switches[] = { { classes, "classes" }, { dial, "dial" }, { dialMs, "dial-ms" },
        { remoteId, "remote-id" }, { params, "params" }, { ppr, "ppr" }, { hangup, "hangup-code" } };
    for (const auto &s : switches)
        if (p.isSet(s.option) && !sim.control(QLatin1String(s.name) + u' ' + p.value(s.option))) {
            std::fprintf(stderr, "bad --%s\n", s.name);
            return 2;
        }
    sim.config().silent = p.isSet(silent);
    sim.config().xon = !p.isSet(noXon);
    sim.config().pagesDir = p.value(pagesDir);

    QString error;
    if (!sim.open(p.value(device), &error)) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(p.value(device)), qPrintable(error));
        return 1;
    }
    std::printf("READY %s\n", qPrintable(p.value(device)));
    std::fflush(stdout);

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
            std::printf("%s %s\n", sim.control(line) ? "ACK" : "NAK", qPrintable(line));
            std::fflush(stdout);
        }
    });
    return app.exec();
}
