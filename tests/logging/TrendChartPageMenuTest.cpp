// The chart menu: print to a PDF printer with its comment lines, reset, expand and collapse.
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

#include "logging/StripChart.h"
#include "TrendChartPageFixture.h"

namespace
{

struct TrendMenuTest : TrendChartPageFixture {
    QTemporaryDir dir;
    QString pdf;
    // What the chart held at the moment it was printed.
    QStringList printedComments;
    QColor printedBackground;
    bool printerReady = true;

    void SetUp() override
    {
        link.chamberDesc = QStringLiteral("Bench oven");
        link.controllerName = QStringLiteral("Tavrel 3");
        link.portOpen = true;
        link.conStatus = true;
        link.currentTime = QDateTime(QDate(2025, 3, 14), QTime(14, 5, 9));
        TrendChartPageFixture::SetUp();
        pdf = dir.filePath(QStringLiteral("chart.pdf"));
        TrendChartPage::SetPrinterSetup([this](QPrinter &printer, QWidget *) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printerReady ? pdf : dir.filePath(QStringLiteral("none/chart.pdf")));
            printedComments = chart->iscGraphTCP()->PrintComments();
            printedBackground = chart->iscGraphTCP()->BackgroundColor();
            return true;
        });
    }
    void TearDown() override { TrendChartPage::SetPrinterSetup({}); }
};

TEST_F(TrendMenuTest, whitePrintWithoutAlarmsHasTheChamberAndTimeLinesOnly)
{
    setValues("20", "25", "40", "45");
    connectAndTick(link.currentTime);
    chart->cmdGMenu(2)->click();
    EXPECT_EQ(printedComments,
        QStringList(
            { QStringLiteral("Chamber Name: Oven 2, Description: Bench oven, Controller Name: Tavrel 3"),
                QStringLiteral("Printed On --> 03/14/2025 02:05:09 p") }));
    EXPECT_EQ(printedBackground, QColor(Qt::white));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);
    // Back to the screen scheme, nothing left to print.
    EXPECT_EQ(chart->iscGraphTCP()->BackgroundColor(), QColor(Qt::black));
    EXPECT_TRUE(chart->iscGraphTCP()->PrintComments().isEmpty());
    EXPECT_TRUE(host.status.isEmpty());
}

TEST_F(TrendMenuTest, alarmSummaryLinesArePrintedUnderAHeading)
{
    alarms.printList = QStringLiteral("CH1 ALARM HIGH    Active\rCH2 ALARM LOW     Clear\r");
    chart->PPrintGraph(false);
    EXPECT_EQ(printedBackground, QColor(Qt::black));
    ASSERT_EQ(printedComments.size(), 8);
    EXPECT_EQ(printedComments.mid(1, 6),
        QStringList({ QString(), QStringLiteral("Current Alarm Status"), QString(),
            QStringLiteral("CH1 ALARM HIGH    Active"), QStringLiteral("CH2 ALARM LOW     Clear"),
            QString() }));
    EXPECT_TRUE(printedComments[7].startsWith(QStringLiteral("Printed On --> ")));
}

TEST_F(TrendMenuTest, failedPrintIsToldOnTheStatusLineAndTheChartComesBack)
{
    printerReady = false;
    chart->PPrintGraph(true);
    ASSERT_EQ(host.status.size(), 1);
    EXPECT_EQ(host.status[0], QStringLiteral("Error Printing Graph, \r\nErr = 482, Printer error"));
    EXPECT_EQ(chart->iscGraphTCP()->BackgroundColor(), QColor(Qt::black));
    EXPECT_TRUE(chart->iscGraphTCP()->PrintComments().isEmpty());
}

TEST_F(TrendMenuTest, menuDoesNothingWhileDisconnected)
{
    link.conStatus = false;
    for (int i = 0; i < 4; ++i)
        chart->cmdGMenu(i)->click();
    EXPECT_FALSE(chart->ResetRequested());
    EXPECT_FALSE(QFile::exists(pdf));
    link.conStatus = true;
    chart->cmdGMenu(3)->click();
    EXPECT_TRUE(chart->ResetRequested());
}

TEST_F(TrendMenuTest, expandFillsTheMainClientAreaAndCollapseRestoresEveryPlace)
{
    QWidget window;
    window.resize(800, 400);
    window.move(30, 40);
    auto *panel = new QWidget(&window);
    auto *picture = new QWidget(&window);
    picture->setGeometry(0, 370, 800, 30);
    chart->setParent(&window);
    chart->setGeometry(10, 20, 700, 300);
    host.window = &window;
    host.panel = panel;
    host.picture = picture;
    host.clientSize = QSize(1000, 700);
    window.show();

    chart->PGraphExpand();
    EXPECT_TRUE(chart->GraphExpanded());
    EXPECT_EQ(window.pos(), QPoint(0, 0));
    EXPECT_EQ(window.size(), QSize(1000, 700));
    EXPECT_EQ(chart->geometry(), QRect(0, 0, 1000, 670));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(chart->cmdGMenu(0)->text(), QStringLiteral("Collapse"));
    EXPECT_EQ(chart->fraGMenu()->geometry().right(), chart->iscGraphTCP()->geometry().right());

    chart->PGraphExpand();
    EXPECT_FALSE(chart->GraphExpanded());
    EXPECT_EQ(window.pos(), QPoint(0, 0));
    EXPECT_EQ(window.size(), QSize(800, 400));
    EXPECT_EQ(chart->geometry(), QRect(10, 20, 700, 300));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(host.statusPanel, QString());
    EXPECT_EQ(chart->cmdGMenu(0)->text(), QStringLiteral("Expand"));
    EXPECT_EQ(chart->fraGMenu()->x(), (700 - chart->fraGMenu()->width()) / 2);
    chart->setParent(nullptr);
}

TEST_F(TrendMenuTest, expandActsOnlyOnTheGraphTab)
{
    host.tabCaption = QStringLiteral("Logging");
    chart->PGraphExpand();
    EXPECT_FALSE(chart->GraphExpanded());
    EXPECT_EQ(chart->cmdGMenu(0)->text(), QStringLiteral("Expand"));
}

} // namespace
