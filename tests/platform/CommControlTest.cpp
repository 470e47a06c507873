#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QUuid>

#include <gtest/gtest.h>

#include "platform/CommControl.h"
#include "NullModem.h"
#include "TestSupport.h"

namespace
{

void WriteComPorts(const TempProgramFolder &home, const QByteArray &text)
{
    QFile f(home.file(QStringLiteral("comports.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

} // namespace

TEST(CommPortDevicePath, iniMapsNumbersOtherwiseTtyS)
{
    TempProgramFolder home(false);
    EXPECT_EQ(CommPortDevicePath(1), QStringLiteral("/dev/ttyS0"));
    WriteComPorts(home, "; comment\n[Other]\n1=/dev/wrong\n[ports]\n 1 = /dev/ttyUSB0 \n12=/dev/pts/7\n");
    EXPECT_EQ(CommPortDevicePath(1), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(CommPortDevicePath(12), QStringLiteral("/dev/pts/7"));
    EXPECT_EQ(CommPortDevicePath(3), QStringLiteral("/dev/ttyS2"));
    EXPECT_EQ(CommPortDevicePath(0), QString());
}

// The site keeps comports.ini in its own editor: a new mapping changes nothing else in it, not a
// Latin-1 byte nor a line end, and its new lines end as the file's do.
TEST(CommPortMapping, newEntryKeepsEveryOtherByteAndTheFilesLineEnds)
{
    const QString adapter = QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_X1-if00-port0");
    const struct {
        const char *what;
        const char *before; // nullptr: no file
        const char *after;
        int number;
    } cases[] = {
        { "CR LF, Latin-1, entry inside the section",
            "; Labor M\xfcller\r\n[Ports]\r\n1=/dev/ttyS0\r\n\r\n[Site]\r\nName=Geb\xe4ude 2\r\n",
            "; Labor M\xfcller\r\n[Ports]\r\n1=/dev/ttyS0\r\n2=%1\r\n\r\n[Site]\r\nName=Geb\xe4ude 2\r\n",
            2 },
        { "CR LF, section made at the end", "; Schl\xfcssel 4\r\n", "; Schl\xfcssel 4\r\n[Ports]\r\n1=%1\r\n",
            1 },
        { "LF, last line unended", "[Site]\nName=Geb\xe4ude 2", "[Site]\nName=Geb\xe4ude 2\n[Ports]\n1=%1\n",
            1 },
        { "CR LF, entry after an unended last line", "[ports]\r\n1=/dev/ttyS0",
            "[ports]\r\n1=/dev/ttyS0\r\n2=%1\r\n", 2 },
        { "no file", nullptr, "[Ports]\n1=%1\n", 1 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramFolder home(false);
        if (c.before)
            WriteComPorts(home, c.before);
        EXPECT_EQ(AddCommPortMapping(adapter, {}), c.number);
        EXPECT_EQ(
            home.read(QStringLiteral("comports.ini")), QByteArray(c.after).replace("%1", adapter.toUtf8()));
        EXPECT_EQ(CommPortMap().value(c.number), adapter);
    }
}

// A disk that cannot take the new comports.ini keeps the site's file exactly as it was and maps
// nothing; with room the entry is written.
TEST(CommPortMapping, aFullDiskKeepsTheFileAndGivesNoNumber)
{
    SmallFileSystem small;
    if (!small.Mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here: " << small.FailureReason().toStdString();
    TempProgramFolder home(false); // puts the program folder setting back at the end
    qputenv("MERVANE32_HOME", QFile::encodeName(small.path()));
    const QString adapter = QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_X1-if00-port0");
    const QByteArray before
        = "; Labor M\xfcller\r\n[Ports]\r\n1=/dev/ttyS0\r\n\r\n[Site]\r\nName=Geb\xe4ude 2\r\n";
    const QString ini = small.file(QStringLiteral("comports.ini"));
    for (const qint64 room : { 0, 64 * 1024 }) {
        SCOPED_TRACE(room);
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(before);
        f.close();
        ASSERT_TRUE(small.Fill(room));
        const int number = AddCommPortMapping(adapter, {});
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray after = f.readAll();
        f.close();
        if (room == 0) {
            EXPECT_EQ(number, 0);
            EXPECT_EQ(after, before);
            EXPECT_TRUE(CommPortMap().value(2).isEmpty());
        } else {
            EXPECT_EQ(number, 2);
            EXPECT_EQ(
                after, QByteArray(before).replace("ttyS0\r\n", "ttyS0\r\n2=" + adapter.toUtf8() + "\r\n"));
        }
        EXPECT_EQ(QDir(small.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
            QStringList({ QStringLiteral("comports.ini"), QStringLiteral("filler") }));
        small.Unfill();
    }
}

TEST(ParseCommSettings, acceptsTheControlsNotationOnly)
{
    const struct {
        const char *text;
        bool ok;
    } cases[] = { { "9600,N,8,1", true }, { "19200,e,7,2", true }, { "4800,O,8,1.5", true },
        { "9600,N,8", false }, { "fast,N,8,1", false }, { "9600,X,8,1", false }, { "9600,N,9,1", false },
        { "9600,N,8,3", false }, { "", false } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseCommSettings(QString::fromLatin1(c.text)).ok, c.ok);
    }
}

TEST(CommControl, propertySettersAnswerInvalidValue)
{
    CommControl comm;
    EXPECT_EQ(comm.setCommPort(0), CommControl::comInvalidPropertyValue);
    EXPECT_EQ(comm.setSettings(QStringLiteral("9600,N,8")), CommControl::comInvalidPropertyValue);
    EXPECT_EQ(comm.setHandshaking(4), CommControl::comInvalidPropertyValue);
    EXPECT_EQ(comm.setHandshaking(-1), CommControl::comInvalidPropertyValue);
    EXPECT_EQ(comm.Output("x"), CommControl::comPortNotOpen);
}

TEST(CommControl, opensMappedPtyAndCarriesBytesBothWays)
{
    TempProgramFolder home(false);
    NullModem cable;
    ASSERT_TRUE(cable.ok());
    WriteComPorts(
        home, "[Ports]\n3=" + cable.pathA().toLocal8Bit() + "\n4=" + cable.pathB().toLocal8Bit() + "\n");
    CommControl a, b;
    QSignalSpy events(&b, &CommControl::OnComm);
    ASSERT_EQ(a.setCommPort(3), 0);
    ASSERT_EQ(b.setCommPort(4), 0);
    ASSERT_EQ(a.setHandshaking(CommControl::comRTS), 0);
    ASSERT_EQ(a.setPortOpen(true), 0);
    ASSERT_EQ(b.setPortOpen(true), 0);
    EXPECT_EQ(a.setPortOpen(true), CommControl::comPortAlreadyOpen);
    EXPECT_EQ(a.setCommPort(5), CommControl::comPortAlreadyOpen);

    ASSERT_EQ(a.Output("R? 1,3\r"), 0);
    QByteArray got;
    ASSERT_TRUE(WaitFor([&] {
        got += b.Input();
        return got.size() >= 7;
    }));
    EXPECT_EQ(got, QByteArray("R? 1,3\r"));
    EXPECT_GE(events.count(), 1);
    EXPECT_EQ(b.CommEvent(), CommControl::comEvReceive);
}

TEST(CommControl, missingDeviceIsInvalidPortNumber)
{
    TempProgramFolder home(false);
    // A name of its own: the serial layer locks a device name before it looks for the device, so
    // tests running at once must not share one.
    WriteComPorts(home, "[Ports]\n2=/dev/no-such-" + QUuid::createUuid().toByteArray(QUuid::Id128) + "\n");
    CommControl comm;
    ASSERT_EQ(comm.setCommPort(2), 0);
    EXPECT_EQ(comm.setPortOpen(true), CommControl::comInvalidPortNumber);
    EXPECT_FALSE(comm.PortOpen());
}
