// The chamber wizard's lists from the configuration database's text lists: placeholders of empty
// sources, which ports a method is offered, the port settings display and the review rows.
#include <gtest/gtest.h>

#include "wizards/ChamberWizardLists.h"

namespace
{

QStringList Cells(const WizList &l, int row)
{
    const WizRow *r = l.Row(row);
    return r ? r->cells : QStringList();
}

QStringList Review(const WizList &l)
{
    QStringList out;
    for (const WizRow &r : l.rows)
        out << r.Cell(0) + u'=' + r.Cell(1);
    return out;
}

// Port ID|Group|Method name|Port|Settings|CommMethodID|CommProgramID
const QString kPortRows = QStringLiteral("1|BENCH|RS-232|1|9600,N,8,1;2;1|2|0\r"
                                      "2|CARD A|GPIB Card|GPIB0|0|9|0\r"
                                      "3|LAB|TCP/IP|5000|10.0.0.7|1|0\r");

} // namespace

TEST(ChamberWizardLists, emptySourcesGiveTheirPlaceholders)
{
    WizList chambers;
    PFillChamberRows(chambers, QStringLiteral("*****NONE"));
    ASSERT_EQ(chambers.rows.size(), 1);
    EXPECT_EQ(Cells(chambers, 0), QStringList({ "None", "None", "None", "None", "None" }));
    EXPECT_EQ(chambers.rows[0].tag.toInt(), -1);
    EXPECT_EQ(chambers.rows[0].toolTip, QStringLiteral("No Data Available..."));

    WizList controllers;
    EXPECT_FALSE(FFillControllerRows(controllers, QString()));
    ASSERT_EQ(controllers.rows.size(), 1);
    EXPECT_EQ(
        Cells(controllers, 0), QStringList({ "Index", "None", "None", "None", "None", "None", "None" }));

    WizList methods;
    EXPECT_FALSE(FFillCommMethodRows(methods, QString()));
    EXPECT_TRUE(methods.rows.isEmpty());

    WizList ports;
    EXPECT_EQ(FFillDefinedPortRows(ports, 2, 2, QString()), 1008);
    EXPECT_EQ(Cells(ports, 0), QStringList({ "No Defined Ports List Available", "Error", "Error" }));
    EXPECT_EQ(FFillDefinedPortRows(ports, 3, 3, kPortRows), 1008); // no RS-485 port defined
    EXPECT_EQ(Cells(ports, 0), QStringList({ "None", "None", "None", "None" }));
    EXPECT_EQ(ports.rows[0].tag.toInt(), -1);
}

TEST(ChamberWizardLists, chamberRowsHideDescriptionAndControllerInTheToolTip)
{
    WizList l;
    PFillChamberRows(l, QStringLiteral("4|OVEN A|WALK-IN|W942|Not Loaded|0\r9|OVEN B|BENCH|F4|Loaded|-1\r"));
    ASSERT_EQ(l.rows.size(), 2);
    EXPECT_EQ(Cells(l, 1), QStringList({ "2", "OVEN B", "BENCH", "F4", "Loaded" }));
    EXPECT_EQ(l.rows[1].tag.toString().toInt(), 9);
    EXPECT_EQ(l.rows[0].toolTip, QStringLiteral("Chamber Description: WALK-IN\tController Name: W942\r\n"));
}

TEST(ChamberWizardLists, gpibDeviceMethodsAreOfferedTheGpibCards)
{
    WizList l;
    EXPECT_EQ(FFillDefinedPortRows(l, 4, FPortFilterOf(4), kPortRows), 0);
    ASSERT_EQ(l.rows.size(), 1);
    EXPECT_EQ(l.rows[0].tag.toString().toInt(), 2);
    EXPECT_EQ(Cells(l, 0).mid(1), QStringList({ "CARD A", "GPIB Card", "GPIB0;0" }));
    EXPECT_EQ(FPortFilterOf(7), 9);
    EXPECT_EQ(FPortFilterOf(2), 2);
    EXPECT_EQ(FPortFilterOf(9), 0);

    QString min, max;
    EXPECT_TRUE(FAddressRange(4, min, max));
    EXPECT_EQ(min + u'-' + max, QStringLiteral("1-30"));
    EXPECT_TRUE(FAddressRange(6, min, max));
    EXPECT_EQ(min + u'-' + max, QStringLiteral("1-1"));
    EXPECT_FALSE(FAddressRange(9, min, max));
}

TEST(ChamberWizardLists, portSettingsDisplayByMethod)
{
    struct Case {
        qint32 method;
        const char *setup;
        QStringList row;
        const char *caption;
    };
    const Case cases[] = {
        { 2, "1;9600,N,8,1;2;1", { "1", "9600", "8", "N", "1", "RTS", "Modbus" }, "RS232 Port Settings" },
        { 3, "2;19200,E,7,2;5;2", { "2", "19200", "7", "E", "2", "N/A", "N/A" }, "RS485 Port Settings" },
        { 1, "5000;10.0.0.7", { "5000", "10.0.0.7" }, "TCP/IP Port Settings" },
        { 12, "GPIB0;0;5", { "GPIB0", "0", "5" }, "GPIB Device Settings" },
    };
    for (const Case &c : cases) {
        WizList l;
        QString caption = QStringLiteral("unchanged");
        EXPECT_TRUE(PShowPortSettings(l, c.method, QLatin1String(c.setup), caption)) << c.method;
        EXPECT_EQ(Cells(l, 0), c.row) << c.method;
        EXPECT_EQ(caption, QLatin1String(c.caption));
    }
    WizList l;
    QString caption = QStringLiteral("unchanged");
    EXPECT_FALSE(PShowPortSettings(l, 9, QStringLiteral("GPIB0;0"), caption));
    EXPECT_EQ(caption, QStringLiteral("unchanged"));
    EXPECT_TRUE(l.rows.isEmpty());
}

TEST(ChamberWizardLists, reviewRowsByMethod)
{
    const ChamberReview r { "OVEN 1", "WALK-IN", "3", "W942", "TEMP ONLY", "LAB" };
    const QStringList head { "Name=OVEN 1", "Description=WALK-IN", "Chamber Address=3",
        "Controller Type=W942", "Controller Mode=TEMP ONLY", "Port Name=LAB" };
    WizList l;
    PFillReviewRows(l, r, 1, QStringLiteral("5000;10.0.0.7"), QStringLiteral("TCP/IP"));
    // The TCP port number is not shown.
    EXPECT_EQ(Review(l), head + QStringList({ "Method Name=TCP/IP", "IP Address=10.0.0.7" }));
    PFillReviewRows(l, r, 12, QStringLiteral("GPIB0;0;5"), QStringLiteral("Shared GPIB"));
    EXPECT_EQ(Review(l),
        head
            + QStringList(
                { "Method Name=Shared GPIB", "GPIB PC CARD=GPIB0", "Address=0", "Device Address=5" }));
    PFillReviewRows(l, r, 9, QStringLiteral("GPIB0;0"), QStringLiteral("GPIB Card"));
    EXPECT_EQ(Review(l), head);
}

// A record with more or fewer fields than its list has is left out, never read with shifted fields.
TEST(ChamberWizardLists, recordsWithTheWrongFieldCountAreLeftOut)
{
    WizList chambers;
    PFillChamberRows(chambers,
        QStringLiteral("4|OVEN|A|WALK-IN|W942|Loaded|0\r9|OVEN B|BENCH|F4|Not Loaded|-1\r7|SHORT|Loaded\r"));
    ASSERT_EQ(chambers.rows.size(), 1);
    EXPECT_EQ(Cells(chambers, 0), QStringList({ "1", "OVEN B", "BENCH", "F4", "Not Loaded" }));
    EXPECT_EQ(chambers.rows[0].tag.toInt(), 9);

    WizList ports;
    EXPECT_EQ(FFillDefinedPortRows(ports, 1, 1,
                  QStringLiteral("5|BENCH|2|TCP/IP|5000|10.0.0.8|1|0\r3|LAB|TCP/IP|5000|10.0.0.7|1|0\r")),
        0);
    ASSERT_EQ(ports.rows.size(), 1);
    EXPECT_EQ(ports.rows[0].tag.toInt(), 3);
}

// Methods that share a catalogue name read apart in the lists, and the defined-port list keeps its
// Port Setup column (address and port) inside the list's width for every method.
TEST(ChamberWizardLists, sameNamedMethodsReadApartAndPortSetupStaysInView)
{
    WizList methods;
    ASSERT_TRUE(FFillCommMethodRows(methods, QStringLiteral("1;TCP/IP;1;4*5;TCP/IP;5;4*8;RS-232;8;4*")));
    EXPECT_EQ(Cells(methods, 0).value(1), QStringLiteral("TCP/IP"));
    EXPECT_EQ(Cells(methods, 1).value(1), QStringLiteral("TCP/IP (converter)"));
    EXPECT_EQ(Cells(methods, 2).value(1), QStringLiteral("RS-232 (converter)"));

    const QString ports = QStringLiteral("3|LAB|TCP/IP|5000|10.0.0.7|1|1\r4|LAB 2|TCP/IP|5000|10.0.0.8|5|5\r"
                                         "1|BENCH|RS-232|1|9600,N,8,1;2;1|2|2\r");
    for (const qint32 method : { 1, 2, 5 }) {
        WizList l;
        ASSERT_EQ(FFillDefinedPortRows(l, method, method, ports), 0) << method;
        const int W = 460;
        const QVector<int> widths = FColumnWidths(l.columns, W, { 40 });
        int sum = 0;
        for (int w : widths)
            sum += w;
        EXPECT_LE(sum, W) << "method " << method;
        EXPECT_GT(widths.value(3), 0) << "method " << method;
    }
    WizList converter;
    FFillDefinedPortRows(converter, 5, 5, ports);
    EXPECT_EQ(Cells(converter, 0), QStringList({ "1", "LAB 2", "TCP/IP (converter)", "5000;10.0.0.8" }));
}
