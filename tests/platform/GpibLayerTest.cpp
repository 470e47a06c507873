#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/GpibLayer.h"
#include "TestSupport.h"

namespace
{

// The simulated bus as a child process, with the layer pointed at it.
class GpibBus : public ::testing::Test
{
protected:
    bool Start(const QStringList &args)
    {
        socket = dir.filePath(QStringLiteral("bus"));
        qputenv("MERVANE32_GPIB", ("sim:" + socket).toLocal8Bit());
        UnregisterGpibGlobalsForThread();
        return sim.start(BuiltProgram(QStringLiteral("mervane32-sim")),
                   QStringList { "--mode", "gpib", "--socket", socket } + args)
            && sim.waitForOutput("READY ");
    }
    void TearDown() override
    {
        UnregisterGpibGlobalsForThread();
        qunsetenv("MERVANE32_GPIB");
    }
    int OpenDevice(int pad, int tmo = T3s)
    {
        const int ud = ibdev(0, pad, 0, tmo, 1, '\n');
        ibconfig(ud, IbcEOSchar, '\n');
        ibconfig(ud, IbcEOSrd, 1);
        return ud;
    }
    QByteArray Read(int ud, long count = 64)
    {
        QByteArray buf(int(count), ' ');
        ibrd(ud, buf.data(), count);
        return buf.left(int(ThreadIbcntl()));
    }
    bool Failed(int err) const { return (ThreadIbsta() & IbstaERR) && ThreadIberr() == err; }

    QTemporaryDir dir;
    QString socket;
    ChildProcess sim;
};

} // namespace

TEST_F(GpibBus, writeThenReadStopsAtTheTerminatorAndCountsTheBytes)
{
    ASSERT_TRUE(Start({ "--gpib-device", "5=1", "--reply", "Q=>25.0", "--reply", "LONG=>abc\ndef" }));
    const int ud = OpenDevice(5);
    ASSERT_GE(ud, 16) << "device descriptors never collide with a board index";
    EXPECT_EQ(ThreadIbsta() & IbstaERR, 0);

    EXPECT_EQ(ibwrt(ud, "Q\r", 2) & IbstaERR, 0);
    EXPECT_EQ(Read(ud), QByteArray("25.0\n"));
    EXPECT_TRUE(ThreadIbsta() & IbstaEND);

    // With the end-of-string read on, a read ends after the terminator; the rest waits for the next.
    ibwrt(ud, "LONG\r", 5);
    EXPECT_EQ(Read(ud), QByteArray("abc\n"));
    EXPECT_EQ(Read(ud), QByteArray("def\n"));
    // A read shorter than the answer ends without END.
    ibwrt(ud, "LONG\r", 5);
    EXPECT_EQ(Read(ud, 2), QByteArray("ab"));
    EXPECT_FALSE(ThreadIbsta() & IbstaEND);

    int value = -1;
    ibask(ud, IbaPAD, &value);
    EXPECT_EQ(value, 5);
    ibask(ud, IbaBNA, &value);
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(sim.waitForOutput("RX 5 LONG\\r"));
}

TEST_F(GpibBus, errorsOfTheBus)
{
    ASSERT_TRUE(Start({ "--gpib-device", "5=1" }));
    // A board the bus does not have.
    EXPECT_EQ(ibdev(3, 5, 0, T3s, 1, '\n'), -1);
    EXPECT_TRUE(Failed(ENEB));
    ibconfig(3, IbcTMO, T10s);
    EXPECT_TRUE(Failed(ENEB));
    // Nobody at address 9: a device clear finds no listener.
    const int nobody = OpenDevice(9);
    ibclr(nobody);
    EXPECT_TRUE(Failed(ENOL));
    // A device that does not talk: the read runs out its time-out (300 ms) and is aborted.
    const int ud = OpenDevice(5, 10);
    ibwrt(ud, "X\r", 2);
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(Read(ud).isEmpty());
    EXPECT_TRUE(Failed(EABO));
    EXPECT_TRUE(ThreadIbsta() & IbstaTIMO);
    EXPECT_GE(t.elapsed(), 250);
    // A released descriptor is unknown to the bus.
    ibonl(ud, 0);
    ibwrt(ud, "X\r", 2);
    EXPECT_TRUE(Failed(EDVR));
}

TEST_F(GpibBus, unreachableBusIsASystemErrorAndReleaseLetsGo)
{
    socket = dir.filePath(QStringLiteral("nobody"));
    qputenv("MERVANE32_GPIB", ("sim:" + socket).toLocal8Bit());
    UnregisterGpibGlobalsForThread();
    EXPECT_FALSE(GpibGlobalsRegistered());
    EXPECT_EQ(GpibBackendName(), "sim:" + socket);
    SendIFC(0);
    EXPECT_TRUE(Failed(EDVR));
    EXPECT_TRUE(GpibGlobalsRegistered());
    UnregisterGpibGlobalsForThread();
    EXPECT_FALSE(GpibGlobalsRegistered());
}

TEST(GpibLayer, withoutABusEveryCallFindsNoBoard)
{
    qunsetenv("MERVANE32_GPIB");
    if (GpibLibraryBackend())
        GTEST_SKIP() << "this machine has the GPIB library";
    UnregisterGpibGlobalsForThread();
    EXPECT_EQ(GpibBackendName(), "none");
    EXPECT_EQ(ibdev(0, 5, 0, T10s, 1, '\n'), -1);
    EXPECT_TRUE((ThreadIbsta() & IbstaERR) && ThreadIberr() == ENEB);
    EXPECT_TRUE(ibconfig(0, IbcAUTOPOLL, 0) & IbstaERR);
    EXPECT_EQ(ThreadIberr(), ENEB);
    UnregisterGpibGlobalsForThread();
}
