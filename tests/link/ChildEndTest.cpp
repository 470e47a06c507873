// How the programs a test starts end. The simulators end in order when a test ends them (SIGTERM):
// they stop serving and return from main, so a sanitizer build's leak check at exit runs. And a test
// whose child crashed, or was killed at its end, fails instead of passing over it.
#include <QDir>
#include <QFile>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "NullModem.h"
#include "TestSupport.h"

TEST(SimulatorEnd, eachSimulatorEndsInOrderOnSigterm)
{
    NullModem cable;
    ASSERT_TRUE(cable.ok());
    QTemporaryDir dir;
    const QString bus = dir.filePath(QStringLiteral("gpib"));
    const struct {
        const char *program;
        QStringList args;
        QByteArray ready;
    } sims[] = {
        { "mervane32-sim", { "--mode", "ascii-tcp" }, "LISTENING " },
        { "mervane32-sim", { "--mode", "modbus-rtu", "--device", cable.pathA() }, "READY " },
        { "mervane32-sim", { "--mode", "gpib", "--socket", bus, "--gpib-device", "5=1" }, "READY " },
        { "mervane32-quarlexsim", {}, "LISTENING " },
        { "mervane32-faxsim", { "--device", cable.pathB() }, "READY " },
    };
    for (const auto &s : sims) {
        SCOPED_TRACE(s.program + (' ' + s.args.join(u' ').toStdString()));
        ChildProcess p;
        ASSERT_TRUE(p.start(BuiltProgram(QString::fromLatin1(s.program)), s.args));
        ASSERT_TRUE(p.waitForOutput(s.ready));
        p.process().terminate();
        ASSERT_TRUE(p.waitForExit(30000));
        EXPECT_EQ(p.process().exitStatus(), QProcess::NormalExit) << p.errorOutput().constData();
        EXPECT_EQ(p.exitCode(), 0);
        // It stopped serving: nothing listens on its port or its bus socket any more.
        const QByteArray out = p.output();
        if (const qsizetype at = out.indexOf("LISTENING "); at >= 0) {
            QTcpSocket probe;
            const qsizetype end = out.indexOf('\n', at);
            probe.connectToHost(QStringLiteral("127.0.0.1"), out.mid(at + 10, end - at - 10).toUShort());
            EXPECT_FALSE(probe.waitForConnected(2000));
        }
    }
    EXPECT_FALSE(QFile::exists(bus)) << "the GPIB bus socket is removed";
}

TEST(ChildProcessEnd, aCrashFailsTheTestAndAnEndTheTestAskedForDoesNot)
{
    // A child that aborts (as a sanitizer does on a finding) fails the test, whether it crashed before
    // the test ended it or while it ended.
    EXPECT_NONFATAL_FAILURE(
        {
            ChildProcess child;
            child.start(QStringLiteral("/bin/sh"), { QStringLiteral("-c"), QStringLiteral("kill -ABRT $$") });
            child.waitForExit();
        },
        "crashed");
    EXPECT_NONFATAL_FAILURE(
        {
            ChildProcess child;
            child.start(QStringLiteral("/bin/sh"),
                { QStringLiteral("-c"),
                    QStringLiteral("trap 'kill -ABRT $$' TERM; echo ready; while :; do sleep 0.05; done") });
            child.waitForOutput("ready");
            child.stop();
        },
        "crashed");
    // A program of another project without a handler of SIGTERM dies of it, and a child the test
    // killed itself is gone as the test wanted: neither is a failure.
    ChildProcess peer;
    ASSERT_TRUE(peer.start(QStringLiteral("/bin/sleep"), { QStringLiteral("30") }));
    peer.stop();
    ChildProcess killed;
    ASSERT_TRUE(killed.start(QStringLiteral("/bin/sleep"), { QStringLiteral("30") }));
    killed.process().kill();
    ASSERT_TRUE(killed.waitForExit());
}
