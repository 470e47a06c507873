// The port lists byte for byte and the port checks.
#include "DbMainFixture.h"

using PortLists = DbMainFixture;
using PortChecks = DbMainFixture;

TEST_F(PortLists, noPortsGiveTheEmptyForms)
{
    AddPortRow(1, QString(), QString(), -1);
    clsDBMain &m = Open();
    EXPECT_EQ(m.FGetDefinedSystemPorts(), QStringLiteral("*****NONE"));
    EXPECT_EQ(m.FGetDefinedCommPortsNew(), QStringLiteral("*****NONE"));
    EXPECT_EQ(m.FGetDefinedPortListNew(), QString());
    QString gpib = QStringLiteral("old");
    EXPECT_FALSE(m.FGetDefGPIBPorts(gpib));
    EXPECT_EQ(gpib, QStringLiteral("******NONE"));
}

TEST_F(PortLists, listsAreByteExact)
{
    const qint32 tcp = AddPortRow(1, QStringLiteral("5000;10.0.0.9"), QString());
    const qint32 card = AddPortRow(9, QStringLiteral("GPIB0;0"), QStringLiteral("Card"));
    const qint32 serial = AddPortRow(2, QStringLiteral("1;9600,N,8,1;2;1"), QStringLiteral("Line"));
    clsDBMain &m = Open();
    EXPECT_EQ(m.FGetDefinedSystemPorts(),
        QStringLiteral("|TCP/IP|1|5000|10.0.0.9|%1\rCard|GPIB Card|9|GPIB0|0|%2\r"
                       "Line|RS-232|2|1|9600,N,8,1;2;1|%3\r")
            .arg(tcp)
            .arg(card)
            .arg(serial));
    EXPECT_EQ(m.FGetDefinedCommPortsNew(),
        QStringLiteral(
            "%1||TCP/IP|5000|10.0.0.9|1\r%2|Card|GPIB Card|GPIB0|0|9\r%3|Line|RS-232|1|9600,N,8,1;2;1|2\r")
            .arg(tcp)
            .arg(card)
            .arg(serial));
    EXPECT_EQ(m.FGetDefinedPortListNew(),
        QStringLiteral("%1||TCP/IP|5000|10.0.0.9|1|1\r%2|Card|GPIB Card|GPIB0|0|9|9\r"
                       "%3|Line|RS-232|1|9600,N,8,1;2;1|2|2\r")
            .arg(tcp)
            .arg(card)
            .arg(serial));
    QString gpib;
    EXPECT_TRUE(m.FGetDefGPIBPorts(gpib));
    EXPECT_EQ(gpib, QStringLiteral("%1|Card|GPIB Card|GPIB0;0|9\r").arg(card));
}

// A group name stored with the lists' field separator shifts no field of any port list.
TEST_F(PortLists, aSeparatorInAGroupNameShiftsNoField)
{
    const qint32 card = AddPortRow(9, QStringLiteral("GPIB0;0"), QStringLiteral("Bench|2"));
    clsDBMain &m = Open();
    EXPECT_EQ(m.FGetDefinedSystemPorts(), QStringLiteral("Bench 2|GPIB Card|9|GPIB0|0|%1\r").arg(card));
    EXPECT_EQ(m.FGetDefinedCommPortsNew(), QStringLiteral("%1|Bench 2|GPIB Card|GPIB0|0|9\r").arg(card));
    EXPECT_EQ(m.FGetDefinedPortListNew(), QStringLiteral("%1|Bench 2|GPIB Card|GPIB0|0|9|9\r").arg(card));
    QString gpib;
    EXPECT_TRUE(m.FGetDefGPIBPorts(gpib));
    EXPECT_EQ(gpib, QStringLiteral("%1|Bench 2|GPIB Card|GPIB0;0|9\r").arg(card));
}

TEST_F(PortLists, portListQueryIsHandedOutOnlyForANumericMethodWithPorts)
{
    AddPortRow(2, QStringLiteral("1;9600,N,8,1;0;0"), QStringLiteral("Line"));
    clsDBMain &m = Open();
    QString dbName, sql;
    ASSERT_TRUE(m.FGetPortList(2, dbName, sql));
    EXPECT_EQ(dbName, GS_strDBAFile);
    EXPECT_TRUE(sql.endsWith(QStringLiteral("WHERE CommMethodID = 2"))) << sql.toStdString();
    for (const QVariant &method : { QVariant(3), QVariant(QStringLiteral("2 OR 1=1")) }) {
        EXPECT_FALSE(m.FGetPortList(method, dbName, sql));
        EXPECT_EQ(dbName, QString());
        EXPECT_EQ(sql, QString());
    }
}

TEST_F(PortChecks, identicalPortsAndAddressesAreFound)
{
    const qint32 serial = AddPortRow(2, QStringLiteral("1;9600,N,8,1;0;0"));
    const qint32 tcp = AddPortRow(11, QStringLiteral("5000;10.0.0.9"));
    const qint32 card = AddPortRow(9, QStringLiteral("GPIB1;1"));
    clsDBMain &m = Open();
    EXPECT_EQ(m.FFindComPort(2, QStringLiteral("  1;9600,N,8,1;0;0 ")), serial);
    EXPECT_EQ(m.FFindComPort(10, QStringLiteral("1;9600,N,8,1;0;0")), 0);
    EXPECT_EQ(m.FFindComPort(2, QStringLiteral("1;9600,N,8,1;0;0' OR ''='")), 0);
    // Any method counts, the port being edited included.
    EXPECT_EQ(m.FFindTCPIPAddr(QStringLiteral(" 10.0.0.9"), 1), tcp);
    EXPECT_EQ(m.FFindTCPIPAddr(QStringLiteral("10.0.0.8"), 11), 0);
    EXPECT_EQ(m.FFindTCPIPAddr(QStringLiteral("10.0.0.9' OR 'a'='a"), 11), 0);
    EXPECT_TRUE(m.FFindGPIBPort(QStringLiteral("gpib1 ")));
    EXPECT_FALSE(m.FFindGPIBPort(QStringLiteral("GPIB0")));
    Q_UNUSED(card);
}

// Earlier builds stored a pasted address as it came: any outer white space, not only blanks, still
// leaves the same device.
TEST_F(PortChecks, addressStoredWithOuterWhiteSpaceIsFound)
{
    const struct {
        const char *stored; // UTF-8
        const char *asked;
        bool found;
    } cases[] = {
        { "5000;10.0.0.1\t", "10.0.0.1", true },
        { "5000;10.0.0.2\r\n", "10.0.0.2", true },
        { "5000; \t10.0.0.3\n ", " 10.0.0.3\t", true },
        { "5000;10.0.0.4\xc2\xa0", "10.0.0.4", true }, // a no-break space from a web page
        { "5000;Oven-7.lab\t", "oven-7.LAB", true },
        { "5000;10.0.0.55\t", "10.0.0.5", false },
    };
    QList<qint32> ids;
    for (const auto &c : cases)
        ids << AddPortRow(11, QString::fromUtf8(c.stored));
    clsDBMain &m = Open();
    for (qsizetype i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(cases[i].stored);
        EXPECT_EQ(m.FFindTCPIPAddr(QString::fromUtf8(cases[i].asked), 11), cases[i].found ? ids[i] : 0);
    }
}

TEST_F(PortChecks, sharedGpibDevicePortChecksTheBoardOfEachDeviceChamber)
{
    const qint32 card1 = AddPortRow(9, QStringLiteral("GPIB1;1"));
    AddChamberRow(QStringLiteral("Dev"), 3, 4, card1, 5);
    const qint32 shared = AddPortRow(12, QStringLiteral("GPIB0;0;9"));
    clsDBMain &m = Open();
    const struct {
        const char *setup;
        qint32 result;
    } cases[] = {
        { "GPIB0;0", -3 },
        { "GPIB0;0;5", 0 },
        { "GPIB1;1;5", -2 },
        { "gpib1;1;5", -2 },
        { "GPIB1;1;6", 0 },
        { "GPIB0;0;1;2", -3 },
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.setup);
        EXPECT_EQ(m.FFindServerPort(12, QLatin1String(k.setup)), k.result);
    }
    // An identical port is reported by its id, whatever the number of parts.
    EXPECT_EQ(m.FFindServerPort(12, QStringLiteral("GPIB0;0;9")), shared);
    const qint32 twoPart = AddPortRow(12, QStringLiteral("GPIB0;0"));
    EXPECT_EQ(m.FFindServerPort(12, QStringLiteral("GPIB0;0")), twoPart);
}

TEST_F(PortChecks, chamberUseOfAPort)
{
    const qint32 port = AddPortRow(1, QStringLiteral("5000;10.0.0.9"));
    const qint32 seven = AddChamberRow(QStringLiteral("Seven"), 4, 1, port, 1);
    clsDBMain &m = Open();
    EXPECT_TRUE(m.FFindDupTCPPort(port, -1));
    EXPECT_FALSE(m.FFindDupTCPPort(port, seven));
    EXPECT_TRUE(m.FFindDupTCPPort(port, seven + 1));
    EXPECT_FALSE(m.FFindDupTCPPort(port + 1, -1));

    EXPECT_FALSE(m.FCheckForLoadedPort(port));
    Exec(QStringLiteral("UPDATE tblAChamberlist SET Loaded = -1"));
    EXPECT_TRUE(m.FCheckForLoadedPort(port));

    EXPECT_TRUE(m.FCheckGPIBAddr(port, 1));
    EXPECT_FALSE(m.FCheckGPIBAddr(port, 2));
    Exec(QStringLiteral("DROP VIEW qrytblAChamberlist"));
    EXPECT_TRUE(m.FCheckGPIBAddr(port, 2));
    EXPECT_FALSE(m.FFindDupTCPPort(port, -1));
}

TEST_F(PortChecks, gpibCardDeleteIsRefusedWhileALiveSharedDeviceUsesTheBoard)
{
    AddPortRow(12, QStringLiteral("GPIB0;0;4"), QStringLiteral("G"), -1);
    AddPortRow(12, QStringLiteral("GPIB1;1;4;9"));
    clsDBMain &m = Open();
    EXPECT_FALSE(m.FCheckServerPortUse(1, QStringLiteral("GPIB0")));
    EXPECT_FALSE(m.FCheckServerPortUse(1, QStringLiteral("GPIB1")));
    AddPortRow(12, QStringLiteral("GPIB0;0;5"));
    EXPECT_TRUE(m.FCheckServerPortUse(1, QStringLiteral("gpib0")));
}

TEST_F(PortChecks, gpibDeviceCountsPerBoard)
{
    const qint32 first = AddPortRow(9, QStringLiteral("GPIB0;0"));
    const qint32 second = AddPortRow(9, QStringLiteral("GPIB0;0"));
    for (int i = 0; i < 3; ++i)
        AddChamberRow(QStringLiteral("A"), 3, 4, first, i + 1);
    for (int i = 0; i < 2; ++i)
        AddChamberRow(QStringLiteral("B"), 3, 4, second, i + 1);
    AddPortRow(12, QStringLiteral("GPIB0;0;7"));
    AddPortRow(12, QStringLiteral("GPIB1;1;7"));
    AddPortRow(12, QStringLiteral("GPIB1;1;8"));
    clsDBMain &m = Open();
    m.FGetGPIBDeviceCounts();
    // The later card port of board 0 replaces the count of the earlier one.
    EXPECT_EQ(GI_intGPIBCount[0], 3);
    EXPECT_EQ(GI_intGPIBCount[1], 2);
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("GPIB_COUNT.log"))));

    AddPortRow(9, QStringLiteral("GPIB2;2"));
    m.FGetGPIBDeviceCounts();
    EXPECT_EQ(GI_intGPIBCount[0], 0);
    EXPECT_EQ(GI_intGPIBCount[1], 0);
}

TEST_F(PortChecks, gpibDeviceCountsAreLoggedUnderDebugBit11)
{
    AddPortRow(12, QStringLiteral("GPIB1;1;7"));
    clsDBMain &m = Open();
    GD_dblDebugSwitches = 1 << 11;
    m.FGetGPIBDeviceCounts();
    GD_dblDebugSwitches = 0;
    const QByteArray log = home.read(QStringLiteral("GPIB_COUNT.log"));
    EXPECT_TRUE(log.endsWith("\r\nGPIB0 Device Count = 0\r\nGPIB1 Device Count = 1\r\n"))
        << log.toStdString();
}
