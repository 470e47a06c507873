// The fax control and device finder against the simulated fax modem on a pty null modem.
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

#include "FaxModemPeer.h"
#include "TestSupport.h"
#include "platform/fax/FaxControl.h"
#include "platform/fax/FaxFinder.h"
#include "platform/fax/FaxImage.h"

namespace
{
constexpr int kModemPort = 7;

// Everything the control raised, in order: "kind:detail".
struct EventLog {
    QStringList events;
    QList<FaxStatus> completions;
    QStringList messages;
    void attach(FaxControl &fax)
    {
        QObject::connect(&fax, &FaxControl::Status,
            [this](const FaxStatus &s) { events << QStringLiteral("status:") + s.statusText; });
        QObject::connect(
            &fax, &FaxControl::StartTime, [this](const FaxStatus &) { events << QStringLiteral("start"); });
        QObject::connect(&fax, &FaxControl::NegotiatedParms, [this](const FaxStatus &s) {
            events << QStringLiteral("params:%1/%2/%3").arg(s.connectSpeed).arg(s.resolution).arg(s.remoteId);
        });
        QObject::connect(&fax, &FaxControl::Pages, [this](const FaxStatus &s) {
            events << QStringLiteral("page:%1/%2").arg(s.currentPage).arg(s.pageCount);
        });
        QObject::connect(
            &fax, &FaxControl::EndTime, [this](const FaxStatus &) { events << QStringLiteral("end"); });
        QObject::connect(&fax, &FaxControl::CompletionStatus, [this](const FaxStatus &s) {
            events << QStringLiteral("done:%1").arg(s.errorCode);
            completions << s;
        });
        QObject::connect(&fax, &FaxControl::Message, [this](const QString &t, int) { messages << t; });
    }
    // The events without the progress texts.
    QStringList milestones() const
    {
        QStringList m;
        for (const QString &e : events)
            if (!e.startsWith(QLatin1String("status:")))
                m << e;
        return m;
    }
};

class FaxControlTest : public ::testing::Test
{
protected:
    TempProgramFolder home { false };
    FaxControl fax;
    EventLog log;

    void SetUp() override
    {
        log.attach(fax);
        FaxTimeouts t;
        t.commandMs = 3000;
        t.dialMs = 10000;
        t.connectMs = 10000;
        t.pageSlackMs = 10000;
        t.postPageMs = 10000;
        t.cancelMs = 5000;
        fax.setTimeouts(t);
        fax.setPort(kModemPort);
        fax.setModemClass(FaxControl::fcClass20);
        fax.setInitString(QStringLiteral("AT&FE0V1&C1&D2S0=0"));
        fax.setFaxNumber(QStringLiteral("15550100"));
        fax.setFaxFile(home.file(QStringLiteral("FaxImage.fmf")));
    }

    // A text file of `lines` lines and its image.
    void makeImage(int lines = 3)
    {
        QFile text(home.file(QStringLiteral("FaxText.txt")));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        for (int i = 0; i < lines; ++i)
            text.write(QStringLiteral("Line %1 of the alert \x10 text\r\n").arg(i).toLatin1());
        text.close();
        ASSERT_EQ(fax.ConvertTextToImage(text.fileName(), fax.FaxFile()), 0);
    }

    void attachModem(FaxModemPeer &modem)
    {
        ASSERT_TRUE(modem.ok());
        MapSerialPort(home.path(), kModemPort, modem.modemDevice());
    }

    FaxStatus sendAndWait(int timeoutMs = 30000)
    {
        fax.Send();
        EXPECT_EQ(fax.DeviceState(), FaxControl::fdSending);
        EXPECT_TRUE(WaitFor([&] { return !log.completions.isEmpty(); }, timeoutMs));
        return log.completions.value(0);
    }

    // What the layer should have put on the line for page p of the image: each coded line padded to
    // the minimum scan time (doubled for fine resolution), return-to-control, least significant bit first.
    QByteArray expectedPage(int p, int minBytes, bool fine)
    {
        QString error;
        const QList<QList<QByteArray>> pages = FaxReadImageLines(fax.FaxFile(), &error);
        QByteArray data;
        for (const QByteArray &line : pages.value(p)) {
            data += FaxPadLine(line, minBytes);
            if (fine)
                data += FaxPadLine(line, minBytes);
        }
        return FaxReverseBits(data + FaxReturnToControl());
    }
};
} // namespace

TEST_F(FaxControlTest, classTwoZero_sendsEveryPageWithEventsInOrder)
{
    FaxModemPeer modem;
    attachModem(modem);
    makeImage(100); // two pages
    const FaxStatus done = sendAndWait();

    EXPECT_EQ(done.errorCode, 0) << done.errorText.toStdString();
    EXPECT_EQ(fax.DeviceState(), FaxControl::fdIdle);
    EXPECT_EQ(modem.reports(QStringLiteral("DIAL ")), QStringList { QStringLiteral("15550100") });
    EXPECT_EQ(log.milestones(),
        (QStringList { QStringLiteral("start"), QStringLiteral("params:14400/98/+1 555 0100"),
            QStringLiteral("page:1/2"), QStringLiteral("params:14400/98/+1 555 0100"),
            QStringLiteral("page:2/2"), QStringLiteral("end"), QStringLiteral("done:0") }));
    EXPECT_EQ(
        modem.reports(QStringLiteral("FET ")), (QStringList { QStringLiteral("0"), QStringLiteral("2") }));
    EXPECT_TRUE(modem.reports(QStringLiteral("DLE-ERROR")).isEmpty());
    ASSERT_EQ(modem.reports(QStringLiteral("PAGE ")).size(), 2);
    // Each page arrives byte for byte, DLEs included (the text holds DLE bytes and the codes do too).
    for (int p = 1; p <= 2; ++p) {
        const QByteArray expected = expectedPage(p - 1, 0, false);
        EXPECT_TRUE(expected.contains('\x10'));
        EXPECT_EQ(modem.page(p), expected) << "page " << p;
    }
    // The receiver reads 1143 lines and the six end-of-line codes of return-to-control.
    EXPECT_TRUE(modem.reports(QStringLiteral("PAGE ")).value(0).endsWith(QStringLiteral(" 1149")));
    EXPECT_GT(done.endTime, 0);
    EXPECT_GE(done.endTime, done.startTime);
    EXPECT_EQ(done.pageCount, 2);
}

TEST_F(FaxControlTest, classTwo_waitsForXonAndReadsItsOwnAnswerLines)
{
    FaxModemPeer modem({ QStringLiteral("--params"), QStringLiteral("1,3,0,2,0,0,0,4") });
    attachModem(modem);
    makeImage();
    fax.setModemClass(FaxControl::fcClass2);
    const FaxStatus done = sendAndWait();

    EXPECT_EQ(done.errorCode, 0) << done.errorText.toStdString();
    EXPECT_TRUE(modem.output().contains("RX AT+FCLASS=2\n"));
    EXPECT_EQ(done.connectSpeed, 9600);
    EXPECT_EQ(done.resolution, 196);
    // Fine resolution with 10 ms lines at 9600 bit/s: every line twice and at least 12 bytes long.
    EXPECT_EQ(modem.page(1), expectedPage(0, 12, true));
    EXPECT_TRUE(modem.reports(QStringLiteral("PAGE ")).value(0).endsWith(QStringLiteral(" 2292")));
}

TEST_F(FaxControlTest, callOutcomes_failWithTheirOwnPositiveCodes)
{
    const struct {
        const char *dial;
        int code;
    } cases[] = {
        { "busy", faxBusy },
        { "no-answer", faxNoAnswer },
        { "no-carrier", faxNoCarrier },
        { "no-dialtone", faxNoDialTone },
        { "hangup:23", faxSessionHangup },
    };
    FaxModemPeer modem;
    attachModem(modem);
    makeImage();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dial);
        ASSERT_TRUE(modem.control(QStringLiteral("dial ") + QLatin1String(c.dial)));
        log.events.clear();
        log.completions.clear();
        const FaxStatus done = sendAndWait();
        EXPECT_EQ(done.errorCode, c.code) << done.errorText.toStdString();
        EXPECT_FALSE(done.errorText.isEmpty());
        EXPECT_EQ(fax.DeviceState(), FaxControl::fdIdle);
        EXPECT_FALSE(log.events.join(u',').contains(QLatin1String("page:")));
    }
    EXPECT_EQ(modem.reports(QStringLiteral("DIAL ")).size(), 5);
    EXPECT_TRUE(modem.reports(QStringLiteral("PAGE ")).isEmpty());
}

TEST_F(FaxControlTest, refusals_endBeforeTheLineIsTouched)
{
    FaxModemPeer modem;
    attachModem(modem);
    makeImage();
    const struct {
        const char *what;
        std::function<void(FaxControl &)> set;
        int code;
    } cases[] = {
        { "class 1", [](FaxControl &f) { f.setModemClass(FaxControl::fcClass1); }, faxClass1Unsupported },
        { "number with a command", [](FaxControl &f) { f.setFaxNumber(QStringLiteral("555\r\nATH")); },
            faxBadNumber },
        { "number with ;", [](FaxControl &f) { f.setFaxNumber(QStringLiteral("555;H0")); }, faxBadNumber },
        { "no image", [](FaxControl &f) { f.setFaxFile(QStringLiteral("/nonexistent/FaxImage.fmf")); },
            faxImageUnreadable },
        { "no port", [](FaxControl &f) { f.setPort(0); }, faxNoPort },
        { "port without device", [](FaxControl &f) { f.setPort(kModemPort + 1); }, faxPortOpenFailed },
    };
    MapSerialPort(home.path(), kModemPort + 1, QStringLiteral("/dev/no-such-fax-modem"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FaxControl f;
        f.setPort(kModemPort);
        f.setModemClass(FaxControl::fcClass2);
        f.setFaxNumber(QStringLiteral("15550100"));
        f.setFaxFile(fax.FaxFile());
        c.set(f);
        QSignalSpy done(&f, &FaxControl::CompletionStatus);
        f.Send();
        EXPECT_EQ(done.count(), 0); // never inside the call
        ASSERT_TRUE(WaitFor([&] { return done.count() == 1; }));
        EXPECT_EQ(done.at(0).at(0).value<FaxStatus>().errorCode, c.code);
    }
    EXPECT_FALSE(modem.output().contains("RX "));
}

TEST_F(FaxControlTest, silentModem_endsWithATimeout)
{
    FaxModemPeer modem({ QStringLiteral("--silent") });
    attachModem(modem);
    makeImage();
    FaxTimeouts t;
    t.commandMs = 500;
    fax.setTimeouts(t);
    const FaxStatus done = sendAndWait(10000);
    EXPECT_EQ(done.errorCode, faxModemTimeout);
    EXPECT_EQ(fax.DeviceState(), FaxControl::fdIdle);
}

TEST_F(FaxControlTest, initString_controlCharactersCannotStartASecondCommand)
{
    FaxModemPeer modem;
    attachModem(modem);
    makeImage();
    fax.setInitString(QStringLiteral("AT&FE0\rATD999"));
    const FaxStatus done = sendAndWait();
    EXPECT_EQ(done.errorCode, faxModemRefused); // the modem refuses "AT&FE0 ATD999" as one line
    EXPECT_TRUE(modem.output().contains("RX AT&FE0 ATD999\n"));
    EXPECT_TRUE(modem.reports(QStringLiteral("DIAL ")).isEmpty());
}

TEST_F(FaxControlTest, rejectedPage_isSentThreeTimesThenFails)
{
    FaxModemPeer modem({ QStringLiteral("--ppr"), QStringLiteral("2") });
    attachModem(modem);
    makeImage();
    const FaxStatus done = sendAndWait();
    EXPECT_EQ(done.errorCode, faxPageRejected);
    EXPECT_EQ(modem.reports(QStringLiteral("PAGE ")).size(), 3);
}

TEST_F(FaxControlTest, cancel_duringDiallingAndDuringAPage)
{
    FaxModemPeer modem({ QStringLiteral("--dial-ms"), QStringLiteral("5000") });
    attachModem(modem);
    makeImage();
    fax.Send();
    ASSERT_TRUE(modem.waitForReport(QStringLiteral("DIAL ")));
    fax.Cancel();
    ASSERT_TRUE(WaitFor([&] { return !log.completions.isEmpty(); }, 10000));
    EXPECT_EQ(log.completions[0].errorCode, faxCancelled);
    EXPECT_TRUE(modem.output().contains("CANCEL DIAL"));

    // A page on its way: the page ends at once, the session is ended in order and the line hung up.
    ASSERT_TRUE(modem.control(QStringLiteral("dial-ms 10")));
    makeImage(100);
    log.completions.clear();
    QObject::connect(&fax, &FaxControl::Pages, &fax, [&](const FaxStatus &) { fax.Cancel(); });
    fax.Send();
    ASSERT_TRUE(WaitFor([&] { return !log.completions.isEmpty(); }, 15000));
    EXPECT_EQ(log.completions[0].errorCode, faxCancelled);
    EXPECT_TRUE(modem.output().contains("CANCEL SESSION"));
    EXPECT_LE(modem.reports(QStringLiteral("PAGE ")).size(), 1);
    EXPECT_EQ(fax.DeviceState(), FaxControl::fdIdle);
}

TEST_F(FaxControlTest, close_duringAFaxEndsItAtOnce)
{
    FaxModemPeer modem({ QStringLiteral("--dial-ms"), QStringLiteral("60000") });
    attachModem(modem);
    makeImage();
    fax.Send();
    ASSERT_TRUE(modem.waitForReport(QStringLiteral("DIAL ")));
    fax.Close();
    ASSERT_EQ(log.completions.size(), 1);
    EXPECT_EQ(log.completions[0].errorCode, faxLineClosed);
    EXPECT_EQ(fax.DeviceState(), FaxControl::fdIdle);
}

TEST(FaxFinderTest, search_listsTheModemWithItsClasses)
{
    TempProgramFolder home(false);
    FaxModemPeer full;
    FaxModemPeer classOne({ QStringLiteral("--classes"), QStringLiteral("0,1") });
    ASSERT_TRUE(full.ok() && classOne.ok());
    MapSerialPort(home.path(), 41, full.modemDevice());
    MapSerialPort(home.path(), 42, classOne.modemDevice());
    MapSerialPort(home.path(), 43, QStringLiteral("/dev/no-such-fax-modem"));

    FaxFinder finder;
    finder.setReplyTimeoutMs(1000);
    finder.Search();
    QList<FaxDevice> ours;
    for (const FaxDevice &d : finder.Devices())
        if (d.port >= 41)
            ours << d;
    ASSERT_EQ(ours.size(), 2);
    EXPECT_EQ(ours[0].port, 41);
    EXPECT_EQ((QList<int> { ours[0].class1, ours[0].class2, ours[0].class20 }), (QList<int> { 1, 1, 1 }));
    EXPECT_TRUE(ours[0].canSend());
    EXPECT_EQ(ours[1].port, 42);
    EXPECT_EQ((QList<int> { ours[1].class1, ours[1].class2, ours[1].class20 }), (QList<int> { 1, 0, 0 }));
    EXPECT_FALSE(ours[1].canSend());
    EXPECT_TRUE(WaitFor([&] { return full.output().contains("RX AT+FCLASS=?"); }));
}

TEST(FaxFinderTest, autoSelect_takesTheLowestClassTheLayerCanSendWith)
{
    const struct {
        int c1, c2, c20, current, expected;
    } cases[] = {
        { 1, 1, 1, 3, 2 },
        { 1, 0, 1, 2, 3 },
        { 0, 0, 1, 2, 3 },
        { 1, 0, 0, 2, 1 },
        { 0, 0, 0, 3, 3 },
    };
    for (const auto &c : cases) {
        FaxDevice d;
        d.class1 = c.c1;
        d.class2 = c.c2;
        d.class20 = c.c20;
        EXPECT_EQ(FaxAutoSelectClass(d, c.current), c.expected) << c.c1 << c.c2 << c.c20;
    }
}
