// The fax sender: device search, work files, a fax through the simulated modem and the log lines of
// its progress; and the status texts made from the fax layer's records.
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "FaxModemPeer.h"
#include "SenderTestSupport.h"
#include "alertserver/senders/FaxStatusText.h"
#include "alertserver/senders/ModemFaxSender.h"

namespace
{
constexpr int kPort = 31;

class FaxSenderTest : public ::testing::Test
{
protected:
    TempProgramFolder home { false };
    RecordingSenderHost host { home.path() };
    ModemFaxSender sender { host };
    QSignalSpy pages { &sender, &FaxSender::pages };
    QSignalSpy completed { &sender, &FaxSender::completed };

    void SetUp() override
    {
        // Before any search Auto Select leaves the class as it is.
        sender.FaxmanJr1.setModemClass(3);
        sender.SetModemSettings(QStringLiteral("AT&FE0V1&C1&D2S0=0"), 0);
        EXPECT_EQ(sender.FaxmanJr1.ModemClass(), 3);
        FaxTimeouts t;
        t.commandMs = 3000;
        t.dialMs = t.connectMs = t.pageSlackMs = t.postPageMs = 10000;
        sender.FaxmanJr1.setTimeouts(t);
        sender.FaxFinder1.setReplyTimeoutMs(1000);
    }

    FaxRequest request() const
    {
        FaxRequest r;
        r.firstName = QStringLiteral("Ada");
        r.lastName = QStringLiteral("Lovelace");
        r.faxNumber = QStringLiteral("5550100123");
        r.dial = QStringLiteral("15550100123");
        r.lines = QStringList { QStringLiteral("  Chamber 3  "), QStringLiteral("Temperature over limit") };
        return r;
    }

    // Find Dev, waited for: the search runs on its own thread and ends on the event loop.
    void findDevice()
    {
        sender.FindDevice();
        ASSERT_TRUE(WaitFor([&] { return !sender.Searching(); }, 30000));
    }

    int waitCompleted()
    {
        EXPECT_TRUE(WaitFor([&] { return completed.count() == 1; }, 30000));
        return completed.isEmpty() ? -1 : completed.at(0).at(0).toInt();
    }
};
} // namespace

TEST_F(FaxSenderTest, findDevice_selectsEachModemInTurnAndSetsItUp)
{
    FaxModemPeer full, twoZero({ QStringLiteral("--classes"), QStringLiteral("0,2.0") });
    ASSERT_TRUE(full.ok() && twoZero.ok());
    MapSerialPort(home.path(), kPort, full.modemDevice());
    MapSerialPort(home.path(), kPort + 1, twoZero.modemDevice());
    // Only the simulated modems: system serial ports are searched as well, but hold none here.
    host.faxRecipients = 1;

    sender.FindDevice();
    EXPECT_EQ(host.shownDevice, QStringList { QStringLiteral("Searching for device...") });
    EXPECT_TRUE(sender.Searching());
    EXPECT_EQ(sender.DeviceState(), kFaxDeviceSending) << "no fax starts while the ports are asked";
    ASSERT_TRUE(WaitFor([&] { return !sender.Searching(); }, 30000));
    EXPECT_EQ(host.deviceText, QStringLiteral("Class 1 2 2.0 Modem on Port  31."));
    EXPECT_TRUE(host.deviceFound);
    EXPECT_EQ(sender.FaxmanJr1.Port(), kPort);
    EXPECT_EQ(sender.FaxmanJr1.ModemClass(), 2); // Class 2, the lowest the layer sends with
    EXPECT_EQ(host.captions,
        (QStringList { QStringLiteral("Class 1 - Supported"), QStringLiteral("Class 2 - Supported"),
            QStringLiteral("Class 2.0 - Supported") }));
    EXPECT_EQ(host.enableTicks, 1);

    findDevice();
    EXPECT_EQ(host.deviceText, QStringLiteral("Class 2.0 Modem on Port  32."));
    EXPECT_EQ(sender.FaxmanJr1.ModemClass(), 3);
    EXPECT_EQ(host.captions.value(0), QStringLiteral("Class 1 - Unsupported"));

    host.autoSelect = false;
    findDevice(); // back to the first; a chosen class stays
    EXPECT_EQ(sender.FaxmanJr1.Port(), kPort);
    EXPECT_EQ(sender.FaxmanJr1.ModemClass(), 3);

    // The modem panel's Accept: a class chosen is taken as it is, Auto Select asks device 0.
    sender.SetModemSettings(QStringLiteral("ATZ"), 1);
    EXPECT_EQ(sender.FaxmanJr1.ModemClass(), 1);
    sender.SetModemSettings(QStringLiteral("ATZ"), 0);
    EXPECT_EQ(sender.FaxmanJr1.ModemClass(), 2);
    EXPECT_EQ(sender.FaxmanJr1.InitString(), QStringLiteral("ATZ"));
}

TEST_F(FaxSenderTest, findDevice_nothingFoundIsSaidAndTriedOnceMore)
{
    // No modem: only the system's own serial ports are asked, and they hold none here.
    findDevice();
    EXPECT_FALSE(host.deviceFound);
    EXPECT_EQ(host.lines[1].count(QStringLiteral("No fax devices detected.")), 2);
    EXPECT_EQ(host.shownDevice.last(), QStringLiteral("No fax devices detected."));
    host.lines[1].clear();
    findDevice();
    EXPECT_EQ(host.lines[1].count(QStringLiteral("No fax devices detected.")), 2);
}

TEST_F(FaxSenderTest, sendFax_writesTheFilesDialsAndLogsTheFax)
{
    FaxModemPeer modem;
    ASSERT_TRUE(modem.ok());
    MapSerialPort(home.path(), kPort, modem.modemDevice());
    findDevice();
    ASSERT_EQ(sender.DeviceState(), kFaxDeviceIdle);

    sender.SendFax(request());
    EXPECT_EQ(sender.DeviceState(), kFaxDeviceSending);
    EXPECT_EQ(home.read(QStringLiteral("FaxText.txt")),
        QByteArray(
            "To: Ada Lovelace\r\nFax Number: 5550100123\r\n\r\nChamber 3\r\nTemperature over limit\r\n"));
    EXPECT_TRUE(QFile::exists(home.file(QStringLiteral("FaxImage.fmf"))));
    EXPECT_EQ(waitCompleted(), 0);
    EXPECT_EQ(pages.count(), 1);
    EXPECT_EQ(modem.reports(QStringLiteral("DIAL ")), QStringList { QStringLiteral("15550100123") });
    EXPECT_EQ(modem.reports(QStringLiteral("PAGE ")).size(), 1);

    const QStringList &fax = host.lines[1];
    const QString stars(47, u'*');
    const qsizetype banner = fax.indexOf(QStringLiteral("****         Sending New Fax               ****"));
    ASSERT_GE(banner, 2);
    EXPECT_EQ(fax.mid(banner - 2, 4), (QStringList { QString(), stars, fax[banner], stars }));
    const qsizetype page = fax.indexOf(QStringLiteral("Page  1 of  1"));
    const qsizetype done = fax.indexOf(QStringLiteral("****           Completed Fax               ****"));
    EXPECT_TRUE(banner < page && page < done);
    EXPECT_TRUE(
        fax.contains(QStringLiteral("Negotiated Parameters: Speed= 14400 Res= 98 RemoteID=+1 555 0100")));
    EXPECT_TRUE(fax.contains(QStringLiteral("*** No Error: Sent Successfully  0 ")));
    EXPECT_EQ(fax.last(), QStringLiteral("***********************************************"));
    EXPECT_EQ(fax[fax.size() - 2], QStringLiteral("*** Fax sent successfully"));
    EXPECT_EQ(host.lines[2].last(), QString());
}

TEST_F(FaxSenderTest, sendFax_failedCallCompletesWithItsCodeAndNoPages)
{
    FaxModemPeer modem({ QStringLiteral("--dial"), QStringLiteral("busy") });
    ASSERT_TRUE(modem.ok());
    MapSerialPort(home.path(), kPort, modem.modemDevice());
    findDevice();
    sender.SendFax(request());
    EXPECT_EQ(waitCompleted(), faxBusy);
    EXPECT_EQ(pages.count(), 0);
    EXPECT_TRUE(host.lines[1].contains(QStringLiteral("*** Error:  8 The line is busy.")));
    EXPECT_TRUE(host.lines[1].contains(QStringLiteral("*** Fax send failed")));
}

TEST_F(FaxSenderTest, sendFax_withoutAModemFailsWithItsOwnError)
{
    // Never searched: the fax does not hang, it fails and counts as an attempt.
    ASSERT_EQ(sender.DeviceState(), kFaxDeviceIdle);
    sender.SendFax(request());
    EXPECT_EQ(waitCompleted(), faxNoPort);
    EXPECT_TRUE(host.lines[1].contains(QStringLiteral("*** Error:  1 No fax modem selected.")));
}

TEST_F(FaxSenderTest, sendFax_whileAFaxIsUnderWayIsLeftQueued)
{
    FaxModemPeer modem({ QStringLiteral("--dial-ms"), QStringLiteral("2000") });
    ASSERT_TRUE(modem.ok());
    MapSerialPort(home.path(), kPort, modem.modemDevice());
    findDevice();
    sender.SendFax(request());
    const QByteArray firstText = home.read(QStringLiteral("FaxText.txt"));
    FaxRequest other = request();
    other.firstName = QStringLiteral("Bob");
    sender.SendFax(other);
    EXPECT_TRUE(host.lines[1].contains(QStringLiteral("!!!!! Device currently in use !!!!!")));
    EXPECT_EQ(home.read(QStringLiteral("FaxText.txt")), firstText);

    // A test fax now is refused as well, and never takes the queued fax's outcome.
    sender.SendTestFax(QStringLiteral("Eve"), QStringLiteral("5550199"), QStringLiteral("Hi"));
    EXPECT_TRUE(host.faxProgress.startsWith(QStringLiteral("Refused")));
    EXPECT_FALSE(host.testFax);

    sender.Cancel();
    EXPECT_EQ(waitCompleted(), faxCancelled);
    EXPECT_LE(modem.reports(QStringLiteral("DIAL ")).size(), 1);
}

TEST_F(FaxSenderTest, testFax_writesItsFileSearchesAndSends)
{
    sender.SendTestFax(QStringLiteral("Ada"), QString(), QStringLiteral("Hello"));
    EXPECT_EQ(host.warnings,
        QStringList { QStringLiteral(
            "Test Fax Warning|You must enter a valid name & fax number before sending a test fax.") });
    EXPECT_TRUE(host.all.isEmpty());

    FaxModemPeer modem;
    ASSERT_TRUE(modem.ok());
    MapSerialPort(home.path(), kPort, modem.modemDevice());
    sender.SendTestFax(QStringLiteral("Ada"), QStringLiteral(" 555 0100 "), QStringLiteral("  Hello  "));
    EXPECT_EQ(host.faxProgress, QStringLiteral("Initializing..."));
    // The fax goes out when its device search has ended; a second test meanwhile is refused.
    EXPECT_TRUE(sender.Searching());
    sender.SendTestFax(QStringLiteral("Bob"), QStringLiteral("5550199"), QStringLiteral("Hi"));
    EXPECT_TRUE(host.faxProgress.startsWith(QStringLiteral("Refused: a device search")));
    ASSERT_TRUE(WaitFor([&] { return !sender.Searching(); }, 30000));
    EXPECT_TRUE(host.testFax);
    EXPECT_TRUE(host.deviceFound);
    EXPECT_EQ(home.read(QStringLiteral("FaxText.txt")),
        QByteArray("To: Ada .\r\nFax Number:  555 0100 \r\n\r\nHello\r\n\r\n"));
    EXPECT_EQ(waitCompleted(), 0);
    EXPECT_EQ(modem.reports(QStringLiteral("DIAL ")), QStringList { QStringLiteral("5550100") });
}

TEST_F(FaxSenderTest, detailLog_gathersModemMessagesOnlyWhenOn)
{
    FaxModemPeer modem;
    ASSERT_TRUE(modem.ok());
    MapSerialPort(home.path(), kPort, modem.modemDevice());
    findDevice();
    host.detailLog = 1;
    sender.SendFax(request());
    EXPECT_EQ(waitCompleted(), 0);
    EXPECT_TRUE(host.lines[2].contains(QStringLiteral("Detail Log: Tx: ATD15550100123")));
    const auto detail = [&] { return host.lines[2].filter(QStringLiteral("Detail Log: ")).size(); };
    const qsizetype before = detail();
    host.detailLog = 0;
    completed.clear();
    sender.SendFax(request());
    EXPECT_EQ(waitCompleted(), 0);
    EXPECT_EQ(detail(), before);
}

// A fax text the disk cannot take is reported as a file error, and no empty or cut text is left
// under its name to be made into the fax's page.
TEST(FaxSenderFiles, aFullDiskReportsTheTextAndLeavesNoneBehind)
{
    SmallFileSystem small;
    if (!small.Mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here: " << small.FailureReason().toStdString();
    RecordingSenderHost host(small.path());
    ModemFaxSender sender(host);
    QSignalSpy completed(&sender, &FaxSender::completed);
    ASSERT_TRUE(small.Fill());
    FaxRequest r;
    r.firstName = QStringLiteral("Ada");
    r.lastName = QStringLiteral("Lovelace");
    r.faxNumber = r.dial = QStringLiteral("5550100123");
    r.lines = QStringList { QStringLiteral("Temperature over limit") };
    sender.SendFax(r);
    EXPECT_TRUE(
        host.lines[2].contains(QStringLiteral("ErrorHandler 75: Path/File access error: %1 (WriteToFile)")
                                   .arg(QString::fromLocal8Bit(std::strerror(ENOSPC)))))
        << host.lines[2].join(u'\n').toStdString();
    EXPECT_FALSE(QFile::exists(small.file(QStringLiteral("FaxText.txt"))));
    EXPECT_TRUE(WaitFor([&] { return completed.count() == 1; }, 30000));
}

TEST(FaxStatusText, linesOfEachKind)
{
    FaxStatus s;
    s.statusText = QStringLiteral("Dialing");
    s.errorText = QStringLiteral("The line is busy.");
    s.connectSpeed = 9600;
    s.resolution = 196;
    s.remoteId = QStringLiteral("555");
    s.currentPage = 1;
    s.pageCount = 2;
    s.startTime = 5;
    s.endTime = -1;
    const struct {
        int kind;
        int error;
        const char *line;
    } cases[] = {
        { fsStatus, 0, "Fax Status: Dialing" },
        { fsStatus, 8, "Fax Status: Dialing 8 The line is busy." },
        { fsNegotiatedParms, 0, "Negotiated Parameters: Speed= 9600 Res= 196 RemoteID=555" },
        { fsPages, 0, "Page  1 of  2" },
        { fsStartTime, 0, "StartTime:  5" },
        { fsEndTime, 0, "End Time: -1" },
        { fsCompletion, 0, "All Done: Dialing" },
        { fsCompletion, 100, "All Done: Dialing" },
        { fsCompletion, 200, "All Done: Dialing" },
        { fsCompletion, 101, "All Done: Dialing 101 The line is busy." },
        { 9, 0, "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        s.kind = c.kind;
        s.errorCode = c.error;
        EXPECT_EQ(FaxStatusLine(s), QLatin1String(c.line));
    }
    FaxDevice d;
    d.port = 3;
    d.class1 = 1;
    d.class20 = 1;
    EXPECT_EQ(FDeviceText(d), QStringLiteral("Class 1 2.0 Modem on Port  3."));
}
