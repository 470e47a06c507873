// The trend chart's recording and its two views rebuilt from the point buffers.
#include <QRadioButton>

#include "logging/StripChart.h"
#include "TrendChartPageFixture.h"

namespace
{

const QDateTime kT { QDate(2026, 3, 3), QTime(10, 15, 58) };

using TrendRecordingTest = TrendChartPageFixture;

TEST_F(TrendRecordingTest, firstUpdateAfterConnectSizesBuffersTakesBothSamplesAndDrawsOnePoint)
{
    setValues("20.5", "25", "45", "50");
    connectAndTick(kT);
    StripChart &c = *chart->iscGraphTCP();
    EXPECT_EQ(chart->SecActual(0).Capacity(), 3600);
    EXPECT_EQ(chart->MinSetPT(1).Capacity(), 4320);
    EXPECT_EQ(chart->SecActual(0).GetAllPoints(), QList<float>({ 20.5f }));
    EXPECT_EQ(chart->MinActual(1).GetAllPoints(), QList<float>({ 45 }));
    ASSERT_EQ(c.DataPointCount(), 1);
    EXPECT_EQ(c.PointTime(0), kT);
    EXPECT_EQ(c.ChannelValue(0, 0), 20.5);
    EXPECT_EQ(c.ChannelValue(1, 0), 25.0);
    EXPECT_EQ(c.ChannelValue(2, 0), std::nullopt); // the divider is never written
    EXPECT_EQ(c.ChannelValue(3, 0), 45.0);
    EXPECT_EQ(c.ChannelValue(4, 0), 50.0);
    EXPECT_EQ(c.TimeStart(), kT.addSecs(-3600));
    EXPECT_EQ(c.TimeLabelFormat(), QStringLiteral("hh:nn:ssam/pm"));
    ASSERT_EQ(alarms.values.size(), 1u);
    EXPECT_FLOAT_EQ(alarms.values[0].sp1, 25);
    EXPECT_FLOAT_EQ(alarms.values[0].act2, 45);
    ASSERT_EQ(alarms.points.size(), 1u);
    EXPECT_EQ(alarms.points[0], std::make_pair(kT, qint32(0)));
    EXPECT_EQ(chart->GraphTime(), kT);
    EXPECT_FALSE(chart->ResetRequested());
}

TEST_F(TrendRecordingTest, historyViewTakesAndDrawsOnlyTheFirstTickOfEachMinute)
{
    setValues("1", "2", "3", "4");
    chart->optGraphHistory()->setChecked(true);
    connectAndTick(kT); // 10:15:58, the first call: a minute sample
    setValues("5", "2", "3", "4");
    chart->PGraphUpdate(kT.addSecs(1)); // 10:15:59
    setValues("9", "2", "3", "4");
    chart->PGraphUpdate(kT.addSecs(2)); // 10:16:00
    EXPECT_EQ(chart->MinActual(0).GetAllPoints(), QList<float>({ 1, 9 }));
    EXPECT_EQ(chart->SecActual(0).GetAllPoints(), QList<float>({ 1, 5, 9 }));
    StripChart &c = *chart->iscGraphTCP();
    EXPECT_EQ(c.TimeLabelFormat(), QStringLiteral("mm/dd hh:nnam/pm"));
    ASSERT_EQ(c.DataPointCount(), 2);
    EXPECT_EQ(c.PointTime(1), kT.addSecs(2));
    EXPECT_EQ(alarms.points.size(), 2u);
    EXPECT_EQ(chart->GraphTime(), kT.addSecs(2));
}

TEST_F(TrendRecordingTest, clockSetBackTakesAMinuteSampleAtOnce)
{
    setValues("1", "2", "3", "4");
    connectAndTick(kT);
    chart->PGraphUpdate(kT.addSecs(-3600));
    EXPECT_EQ(chart->MinActual(0).GetPointsCount(), 2);
}

TEST_F(TrendRecordingTest, switchingToHistoryReplaysTheMinutesButTheNewest)
{
    // Five minutes of one tick a minute, with a distinct value each.
    for (int m = 0; m < 5; ++m) {
        const QByteArray v = QByteArray::number(10 + m);
        setValues(v.constData(), "2", "3", "4");
        if (m == 0)
            connectAndTick(kT.addSecs(60 * m));
        else
            chart->PGraphUpdate(kT.addSecs(60 * m));
    }
    // The switching tick lies in the same minute as the last sample: nothing live is drawn.
    const QDateTime now = kT.addSecs(4 * 60 + 1);
    chart->optGraphHistory()->setChecked(true);
    alarms.points.clear();
    chart->PGraphUpdate(now);
    StripChart &c = *chart->iscGraphTCP();
    ASSERT_EQ(c.DataPointCount(), 4);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(c.PointTime(k), now.addSecs(-60 * (4 - k)));
        EXPECT_EQ(c.ChannelValue(0, k), 10.0 + k);
        EXPECT_EQ(c.ChannelValue(4, k), 4.0);
    }
    EXPECT_EQ(c.TimeStart(), now.addSecs(-4320 * 60));
    EXPECT_EQ(c.TimeEnd(), now);
    EXPECT_EQ(c.TimeLabelFormat(), QStringLiteral("mm/dd hh:nnam/pm"));
    EXPECT_TRUE(alarms.points.empty());
}

TEST_F(TrendRecordingTest, switchingBackReplaysAFullHourAndDrawsTheNewestLive)
{
    setValues("1", "2", "3", "4");
    chart->optGraphHistory()->setChecked(true);
    connectAndTick(kT);
    for (int s = 1; s <= 3700; ++s) {
        const QByteArray v = QByteArray::number(s);
        setValues(v.constData(), "2", "3", "4");
        chart->PGraphUpdate(kT.addSecs(s));
    }
    const QDateTime now = kT.addSecs(3701);
    setValues("3701", "2", "3", "4");
    chart->optGraphcurrent()->setChecked(true);
    chart->PGraphUpdate(now);
    StripChart &c = *chart->iscGraphTCP();
    ASSERT_EQ(c.DataPointCount(), 3600);
    EXPECT_EQ(c.PointTime(0), now.addSecs(-3599));
    EXPECT_EQ(c.ChannelValue(0, 0), 102.0); // the buffer kept the last 3600 readings, 102 to 3701
    EXPECT_EQ(c.PointTime(3598), now.addSecs(-1));
    EXPECT_EQ(c.ChannelValue(0, 3598), 3700.0);
    EXPECT_EQ(c.PointTime(3599), now);
    EXPECT_EQ(c.ChannelValue(0, 3599), 3701.0);
    EXPECT_EQ(chart->GraphIndex(), 3599);
    EXPECT_EQ(c.TimeLabelFormat(), QStringLiteral("hh:nn:ssam/pm"));
}

TEST_F(TrendRecordingTest, modelsWithoutASecondChannelDrawItAtZero)
{
    makeChart(InterfaceId::W942);
    host.texts[408] = QStringLiteral("75.5");
    host.texts[407] = QStringLiteral("80");
    connectAndTick(kT);
    StripChart &c = *chart->iscGraphTCP();
    EXPECT_EQ(c.ChannelValue(0, 0), 75.5);
    EXPECT_EQ(c.ChannelValue(3, 0), 0.0);
    EXPECT_EQ(c.ChannelValue(4, 0), 0.0);
    EXPECT_FLOAT_EQ(alarms.values.back().act2, 0);
}

TEST_F(TrendRecordingTest, generalControllerDrawsFourFlatLines)
{
    makeChart(InterfaceId::General);
    connectAndTick(kT);
    StripChart &c = *chart->iscGraphTCP();
    EXPECT_EQ(c.ChannelValue(0, 0), 3.0);
    EXPECT_EQ(c.ChannelValue(1, 0), 1.0);
    EXPECT_EQ(c.ChannelValue(3, 0), 4.0);
    EXPECT_EQ(c.ChannelValue(4, 0), 2.0);
}

TEST_F(TrendRecordingTest, unreadableLabelEndsEachTicksUpdateWithOneMessage)
{
    setValues("1", "2", "3", "4");
    connectAndTick(kT);
    const size_t fedBefore = alarms.values.size();
    for (const char *bad : { "", "abc", "1e40" }) {
        SCOPED_TRACE(bad);
        host.texts[109] = QLatin1String(bad);
        host.messages.clear();
        chart->PGraphUpdate(kT.addSecs(1));
        ASSERT_EQ(host.messages.size(), 1);
        EXPECT_TRUE(host.messages[0].endsWith(QStringLiteral("|Graph Update Procedure|")
            + (QLatin1String(bad) == QLatin1String("1e40") ? QStringLiteral("Overflow")
                                                           : QStringLiteral("Type mismatch"))
            + QStringLiteral("|5002")));
    }
    EXPECT_EQ(chart->iscGraphTCP()->DataPointCount(), 1);
    EXPECT_EQ(alarms.values.size(), fedBefore);
    EXPECT_EQ(chart->SecActual(0).GetPointsCount(), 1);
}

TEST_F(TrendRecordingTest, resetInHistoryViewKeepsTheViewAndEmptiesHistoryAndMarks)
{
    setValues("1", "2", "3", "4");
    chart->optGraphHistory()->setChecked(true);
    connectAndTick(kT);
    for (int m = 1; m <= 3; ++m)
        chart->PGraphUpdate(kT.addSecs(60 * m));
    StripChart &c = *chart->iscGraphTCP();
    c.SetMarkText(0, 1, QStringLiteral("1A"));
    c.AddTimeMarker(kT, Qt::blue, 1, 1);
    chart->PGraphReset();
    chart->PGraphUpdate(kT.addSecs(60 * 3 + 1)); // same minute: no minute sample, nothing drawn
    EXPECT_EQ(c.TimeLabelFormat(), QStringLiteral("mm/dd hh:nnam/pm"));
    EXPECT_EQ(c.DataPointCount(), 0);
    EXPECT_EQ(c.TimeMarkerCount(), 0);
    EXPECT_TRUE(c.Marks(0).isEmpty());
    EXPECT_EQ(chart->MinActual(0).GetPointsCount(), 0);
    EXPECT_EQ(chart->SecActual(0).GetPointsCount(), 1);
}

TEST_F(TrendRecordingTest, marksGoHalfWayUpWhatTheChartShowsAfterAutoScaling)
{
    EXPECT_EQ(chart->GraphYSum(), 60);
    EXPECT_EQ(chart->iscGraphTCP()->MarkRowHeight(0), 30);
    setValues("150", "2", "3", "4");
    connectAndTick(kT);
    chart->PGraphClearMarks();
    EXPECT_GT(chart->GraphYSum(), 150);
    EXPECT_EQ(chart->iscGraphTCP()->MarkRowHeight(1), chart->GraphYSum() / 2);
}

} // namespace
