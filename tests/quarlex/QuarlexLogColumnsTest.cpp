// The box's readings in the chamber's log rows and exports: the builders on their own, then a real
// logging page writing rows with the box's columns into the data log and exporting them.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "../logging/LoggingPageFixture.h"
#include "QuarlexBoxFixture.h"
#include "quarlex/QuarlexLogColumns.h"

TEST(QuarlexLogColumns, withNothingReceivedEveryRowGetsTheBoxsDefaults)
{
    QuarlexControl box;
    QString values = QStringLiteral("1,"), names = QStringLiteral("CH1Act,");
    int size = 0;
    EXPECT_TRUE(box.Quarlex_FCSVLogData(values, names, size));
    const QStringList v = values.split(u',');
    const QStringList n = names.split(u',');
    ASSERT_EQ(v.size(), 171);
    EXPECT_EQ(size, 170);
    EXPECT_EQ(v.count(QStringLiteral("-10000")), 170);
    EXPECT_EQ(n[1], QStringLiteral("UUT001"));
    EXPECT_EQ(n[35], QStringLiteral("UUT035"));
    EXPECT_EQ(n[170], QStringLiteral("UUT170"));

    // Not polling: the export list stays as it is.
    QString list = QStringLiteral("LogID,CH1Act"), title = list;
    EXPECT_TRUE(box.Quarlex_FCSVLogExport(list, title, size));
    EXPECT_EQ(list, QStringLiteral("LogID,CH1Act"));
    EXPECT_EQ(size, 1);
}

namespace
{
struct QuarlexLoggingTest : LoggingPageFixture {
    QString folder;
    QuarlexControl box;
    QuarlexLogColumns columns { box };
    QuarlexSimProcess sim;

    void SetUp() override
    {
        LoggingPageFixture::SetUp();
        QDir(home.path()).mkdir(QStringLiteral("export"));
        folder = home.file(QStringLiteral("export")) + u'/';
        dbMain->setGS_strExportFolderName(folder);
        box.setTiming({ 40, 2000, 2000, 2000 });
        box.QUARLEX_ChamberTempMode(true);
        box.setEnabled(true);
    }
    void TearDown() override
    {
        box.Quarlex_DisConnect();
        LoggingPageFixture::TearDown();
    }
    QByteArray exportAs(LoggingPage &p, const QString &name)
    {
        p.OnLogButtonClick(2);
        p.txtExportFilename()->setText(name);
        p.cmdlog(4)->click();
        QFile f(folder + name + QStringLiteral(".csv"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};
} // namespace

TEST_F(QuarlexLoggingTest, rowsCarryTheBoxAndTheExportNamesItsSensorsInTheHeaderOnly)
{
    // The master reads T00 = 20.0 and an open T01; a sensor name that looks like SQL stays in the
    // header line. Slave 1 has nothing but open sensors: exported, yet it adds no column.
    QStringList args { "--slaves", "1", "--value", "0", "1", "OPEN", "--name", "0", "2", "X]);DROP" };
    for (int s = 0; s < 17; ++s)
        args << "--value"
             << "1" << QString::number(s) << "OPEN";
    ASSERT_TRUE(sim.Start(args));
    box.setRemotePort(sim.Port());
    box.Quarlex_SetIPAddr(QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(box.Quarlex_Connect());
    ASSERT_TRUE(WaitFor([&] { return box.Unit(1).blnActive && box.Quarlex_ConnectStatus(); }));
    box.OnLogEnableClick(0, 1);
    box.OnLogEnableClick(1, 1);
    EXPECT_EQ(box.View().chkValue[1], 0) << "all open: the slave's box cannot be set";

    link.logSetup = QStringLiteral("1,1,0,1,0,0,0,0,0;0");
    LoggingPage &p = makePage();
    p.AddLogColumnSource(&columns);
    setPanelValues(InterfaceId::QY3);
    p.OnLogButtonClick(0);
    tick(12);
    p.OnLogButtonClick(0);
    ASSERT_EQ(logScalar(QStringLiteral("SELECT COUNT(*) FROM tblZChamberLogData")).toInt(), 2);
    EXPECT_EQ(rowValues(1, QStringLiteral("UUT001,UUT002,UUT003,UUT018,UUT170")),
        QList<double>({ 20, -10000, 20.2, -10000, -10000 }));

    const QByteArray file = exportAs(p, QStringLiteral("box"));
    const QList<QByteArray> lines = file.split('\n');
    ASSERT_GE(lines.size(), 3) << file.constData();
    QByteArray header = "LogID,ChamberID,TempMode,LogTime,Date,Time,CH1Act,CH1Cool,M00-T00,M00-X]);DROP";
    for (int s = 3; s < 16; ++s)
        header += ",M00-T" + QByteArray::number(s).rightJustified(2, '0');
    header += ",M00-AMB\r";
    EXPECT_EQ(lines[0], header);
    const QList<QByteArray> row = lines[1].split(',');
    ASSERT_EQ(row.size(), 8 + 16);
    EXPECT_EQ(row[8], "20");
    EXPECT_EQ(row[9], "20.2");
    EXPECT_EQ(row[23], "21.6\r");
}
