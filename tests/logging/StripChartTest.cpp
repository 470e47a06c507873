// The strip-chart adapter: the services the trend chart, its print and the alarm marks rely on.
#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include "logging/StripChart.h"

namespace
{

const QDateTime kT0 { QDate(2026, 3, 3), QTime(10, 0, 0) };

struct StripChartTest : ::testing::Test {
    StripChart chart;
    void SetUp() override
    {
        for (const char *name : { "Temp", "TempSP", "Divider", "Humd", "HumdSP" })
            chart.AddChannel(QLatin1String(name), Qt::red);
        chart.SetTimeRange(kT0.addSecs(-3600), kT0);
    }
};

TEST(StripChartPatternTest, systemPatternsBecomeQtPatterns)
{
    const std::pair<const char *, const char *> cases[] = {
        { "hh:nn:ssam/pm", "hh:mm:ssap" },
        { "mm/dd hh:nnam/pm", "MM/dd hh:mmap" },
        { "hh:mm:ss", "hh:mm:ss" }, // minutes after an hour
        { "mm/dd/yyyy hh:nn:ss AM/PM", "MM/dd/yyyy hh:mm:ss AP" },
    };
    for (const auto &[system, qt] : cases) {
        SCOPED_TRACE(system);
        EXPECT_EQ(StripChartDatePattern(QLatin1String(system)), QLatin1String(qt));
    }
    EXPECT_EQ(QDateTime(QDate(2025, 3, 14), QTime(14, 5, 9)).toString(StripChartDatePattern("hh:nn:ssam/pm")),
        QStringLiteral("02:05:09pm"));
}

TEST_F(StripChartTest, pointsTakeValuesPerChannelAndUnsetOnesStayEmpty)
{
    const qint32 a = chart.AddTimePoint(kT0.addSecs(-2));
    const qint32 b = chart.AddTimePoint(kT0.addSecs(-1));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    chart.SetChannelValue(0, a, 21.5);
    chart.SetChannelValue(4, b, 50);
    chart.SetChannelValue(7, b, 1); // no such channel: ignored
    chart.SetChannelValue(0, 5, 1); // no such point: ignored
    EXPECT_EQ(chart.ChannelValue(0, a), 21.5);
    EXPECT_EQ(chart.ChannelValue(0, b), std::nullopt);
    EXPECT_EQ(chart.ChannelValue(4, b), 50.0);
    EXPECT_EQ(chart.PointTime(b), kT0.addSecs(-1));
    chart.ClearData();
    EXPECT_EQ(chart.DataPointCount(), 0);
    EXPECT_EQ(chart.AddTimePoint(kT0), 0);
}

TEST_F(StripChartTest, fullBufferDropsTheOldestPointWithItsMarks)
{
    chart.SetBufferSize(3);
    for (int i = 0; i < 3; ++i)
        chart.SetChannelValue(0, chart.AddTimePoint(kT0.addSecs(i)), i);
    chart.SetMarkText(0, 0, QStringLiteral("1A"));
    chart.SetMarkText(1, 2, QStringLiteral("1C"));
    const qint32 newest = chart.AddTimePoint(kT0.addSecs(3));
    EXPECT_EQ(newest, 2);
    EXPECT_EQ(chart.DataPointCount(), 3);
    EXPECT_EQ(chart.ChannelValue(0, 0), 1.0);
    EXPECT_TRUE(chart.Marks(0).isEmpty());
    // The mark stays with its point, whose index moved down by one.
    EXPECT_EQ(chart.MarkText(1, 1), QStringLiteral("1C"));
    chart.SetMarkText(1, 1, QString());
    EXPECT_TRUE(chart.Marks(1).isEmpty());
}

TEST_F(StripChartTest, pointsPastTheRangeScrollItAlongWithItsSpan)
{
    chart.AddTimePoint(kT0.addSecs(-10)); // inside: nothing moves
    EXPECT_EQ(chart.TimeEnd(), kT0);
    chart.AddTimePoint(kT0.addSecs(30));
    EXPECT_EQ(chart.TimeStart(), kT0.addSecs(-3570));
    EXPECT_EQ(chart.TimeEnd(), kT0.addSecs(30));
}

TEST_F(StripChartTest, shownAxisMovesInPixelStepsAndNeverFallsBehindTheNewestPoint)
{
    chart.resize(800, 500);
    chart.show();
    chart.Render();
    QDateTime previousEnd;
    int moves = 0;
    for (int s = 1; s <= 120; ++s) {
        const QDateTime t = kT0.addSecs(s);
        chart.SetChannelValue(0, chart.AddTimePoint(t), 20);
        chart.Render();
        EXPECT_GE(chart.ShownTimeEnd(), t);
        // Span kept; ahead of the newest point by less than two pixels' worth (a pixel is a few seconds).
        EXPECT_EQ(chart.ShownTimeStart().msecsTo(chart.ShownTimeEnd()), 3600 * 1000);
        EXPECT_LT(t.secsTo(chart.ShownTimeEnd()), 20);
        if (chart.ShownTimeEnd() != previousEnd)
            ++moves;
        previousEnd = chart.ShownTimeEnd();
    }
    // Far fewer axis moves than points.
    EXPECT_LT(moves, 60);
    EXPECT_GT(moves, 2);
}

TEST_F(StripChartTest, yRangeWidensToHoldTheValuesAndReturnsOnANewRange)
{
    chart.SetYRange(0, 60);
    const qint32 i = chart.AddTimePoint(kT0);
    chart.SetChannelValue(0, i, 45);
    EXPECT_EQ(chart.YMax(), 60);
    chart.SetChannelValue(0, i, 75);
    chart.SetChannelValue(3, i, -20);
    EXPECT_GE(chart.YMax(), 75);
    EXPECT_LE(chart.YMin(), -20);
    chart.ClearData();
    chart.SetYRange(0, 60);
    EXPECT_EQ(chart.YMin(), 0);
    EXPECT_EQ(chart.YMax(), 60);
}

TEST_F(StripChartTest, timeMarkersGoAllAtOnce)
{
    chart.AddTimeMarker(kT0, Qt::red, 1, 1);
    chart.AddTimeMarker(kT0.addSecs(5), Qt::green, 1, 1);
    EXPECT_EQ(chart.TimeMarkerCount(), 2);
    EXPECT_EQ(chart.TimeMarkerTime(1), kT0.addSecs(5));
    chart.RemoveTimeMarkers();
    EXPECT_EQ(chart.TimeMarkerCount(), 0);
}

TEST_F(StripChartTest, shownChartDrawsItsDataWithoutTroubleAndPrintsToPdf)
{
    chart.resize(800, 500);
    chart.SetYRange(0, 60);
    chart.SetupMarkRow(0, 30, QStringLiteral("Arial"), 7, Qt::blue);
    for (int i = 0; i < 100; ++i) {
        const qint32 k = chart.AddTimePoint(kT0.addSecs(i - 100));
        chart.SetChannelValue(0, k, 20 + i * 0.1);
    }
    chart.SetMarkText(0, 50, QStringLiteral("1A"));
    chart.AddTimeMarker(kT0.addSecs(-50), Qt::red, 1, 1);
    chart.show();
    chart.Render();

    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setOutputFileName(dir.filePath(QStringLiteral("chart.pdf")));
    chart.AddPrintComment(QStringLiteral("Chamber Name: Oven"));
    EXPECT_EQ(chart.Print(printer).number, 0);
    QFile pdf(dir.filePath(QStringLiteral("chart.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));

    QPrinter bad(QPrinter::HighResolution);
    bad.setOutputFormat(QPrinter::PdfFormat);
    bad.setOutputFileName(dir.filePath(QStringLiteral("no/such/folder/chart.pdf")));
    const StripChart::PrintResult r = chart.Print(bad);
    EXPECT_EQ(r.number, 482);
    EXPECT_EQ(r.description, QStringLiteral("Printer error"));
}

} // namespace
