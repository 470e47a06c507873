// The trend chart's recording and views: what one status tick records and draws, and how a view is
// rebuilt from the point buffers.
#include "logging/TrendChartPage.h"

#include <QPushButton>
#include <QRadioButton>

#include "logging/ChamberLinkView.h"
#include "logging/LogFieldCodes.h"
#include "logging/StripChart.h"
#include "logging/ChamberPageHost.h"
#include "logging/ValueText.h"
#include "platform/TextRules.h"

namespace
{

// Chart channels; 2 is the divider between the channel-1 and channel-2 entries of the legend.
constexpr int kCh1Actual = 0, kCh1SetPT = 1, kCh2Actual = 3, kCh2SetPT = 4;

constexpr qint32 kSecondsCapacity = 3600; // one hour of one-second samples
constexpr qint32 kMinutesCapacity = 4320; // 72 hours of one-minute samples
constexpr int kChartPoints = 4500;
constexpr double kYMin = 0, kYMax = 60;

const QString kOneHourFormat = QStringLiteral("hh:nn:ssam/pm");
const QString kHistoryFormat = QStringLiteral("mm/dd hh:nnam/pm");

// A data label that cannot be read ends the tick's update.
struct ValueFailure {
    RuntimeError error;
};

float readValue(const ChamberPageHost &host, qint32 code)
{
    if (code == kNoValueCode)
        return 0;
    RuntimeError e {};
    const std::optional<float> v = SingleOfText(host.DataText(code), &e);
    if (!v)
        throw ValueFailure { e };
    return *v;
}

// Minutes since the epoch of a local clock reading: two times lie in one calendar minute when these
// are equal.
qint64 minuteOf(const QDateTime &t)
{
    const QDateTime local = t.toLocalTime();
    const qint64 secs = QDateTime(local.date(), local.time(), Qt::UTC).toSecsSinceEpoch();
    return secs >= 0 ? secs / 60 : (secs - 59) / 60;
}

} // namespace

void TrendChartPage::readValues()
{
    // The general controller has no panel values: its four lines stand at 3, 1, 4 and 2.
    const std::optional<LogFieldCodeList> codes = FLogFieldCodes(m_cntrlr.InterfaceID());
    if (!codes) {
        m_sngCH1SetPT = 1;
        m_sngCH2SetPT = 2;
        m_sngCH1Actual = 3;
        m_sngCH2Actual = 4;
        return;
    }
    m_sngCH1SetPT = readValue(m_host, (*codes)[kCH1Setp]);
    m_sngCH2SetPT = readValue(m_host, (*codes)[kCH2Setp]);
    m_sngCH1Actual = readValue(m_host, (*codes)[kCH1Act]);
    m_sngCH2Actual = readValue(m_host, (*codes)[kCH2Act]);
}

void TrendChartPage::PGraphUpdate(const QDateTime &dteTime)
{
    try {
        if (!m_started) {
            for (size_t c = 0; c < 2; ++c) {
                m_pbMinActual[c].SetBufferSize(kMinutesCapacity);
                m_pbMinSetPT[c].SetBufferSize(kMinutesCapacity);
                m_pbSecActual[c].SetBufferSize(kSecondsCapacity);
                m_pbSecSetPT[c].SetBufferSize(kSecondsCapacity);
            }
            // So that the very first call always takes a one-minute sample.
            m_lastMinuteSample = dteTime.addMonths(-2);
            m_started = true;
            m_chart->BeginUpdate();
            m_chart->SetTimeRange(dteTime.addSecs(-3600), dteTime);
            m_chart->SetTimeLabelFormat(kOneHourFormat);
            m_chart->EndUpdate();
        }

        readValues();

        if (m_blnGraphReset) {
            m_blnGraphReset = false;
            rebuild(dteTime, false);
            for (size_t c = 0; c < 2; ++c) {
                m_pbMinActual[c].ResetBuffer();
                m_pbMinSetPT[c].ResetBuffer();
                m_pbSecActual[c].ResetBuffer();
                m_pbSecSetPT[c].ResetBuffer();
            }
        }

        m_pbSecActual[0].AddPoint(m_sngCH1Actual);
        m_pbSecActual[1].AddPoint(m_sngCH2Actual);
        m_pbSecSetPT[0].AddPoint(m_sngCH1SetPT);
        m_pbSecSetPT[1].AddPoint(m_sngCH2SetPT);

        // A one-minute point is the reading of the first tick of each new minute, not an average. A
        // clock set back counts as a new minute as well.
        const bool minuteSample = minuteOf(dteTime) != minuteOf(m_lastMinuteSample);
        if (minuteSample) {
            m_pbMinActual[0].AddPoint(m_sngCH1Actual);
            m_pbMinActual[1].AddPoint(m_sngCH2Actual);
            m_pbMinSetPT[0].AddPoint(m_sngCH1SetPT);
            m_pbMinSetPT[1].AddPoint(m_sngCH2SetPT);
            m_lastMinuteSample = dteTime;
        }

        const bool oneHour = m_optCurrent->isChecked();
        if (oneHour != m_lastOneHour) {
            m_lastOneHour = oneHour;
            rebuild(dteTime, true);
        }

        if (minuteSample || oneHour)
            drawLive(dteTime);
    } catch (const ValueFailure &f) {
        m_host.LogChamberMsg(f.error.number, QStringLiteral("Graph Update Procedure"),
            QString::fromLatin1(f.error.description), 5002);
    }
}

void TrendChartPage::drawLive(const QDateTime &dteTime)
{
    m_dteGraphTime = dteTime;
    if (m_alarms)
        m_alarms->FeedValues(m_sngCH1SetPT, m_sngCH1Actual, m_sngCH2SetPT, m_sngCH2Actual);
    m_chart->BeginUpdate();
    m_lngGraphIndex = m_chart->AddTimePoint(m_dteGraphTime);
    if (m_alarms)
        m_alarms->FeedPoint(m_dteGraphTime, m_lngGraphIndex);
    m_chart->SetChannelValue(kCh1Actual, m_lngGraphIndex, m_sngCH1Actual);
    m_chart->SetChannelValue(kCh1SetPT, m_lngGraphIndex, m_sngCH1SetPT);
    m_chart->SetChannelValue(kCh2Actual, m_lngGraphIndex, m_sngCH2Actual);
    m_chart->SetChannelValue(kCh2SetPT, m_lngGraphIndex, m_sngCH2SetPT);
    m_chart->EndUpdate();
}

void TrendChartPage::setViewRange(const QDateTime &dteTime)
{
    if (m_optCurrent->isChecked()) {
        m_chart->SetTimeRange(dteTime.addSecs(-3600), dteTime);
        m_chart->SetTimeLabelFormat(kOneHourFormat);
    } else {
        m_chart->SetTimeRange(dteTime.addSecs(-kMinutesCapacity * 60), dteTime);
        m_chart->SetTimeLabelFormat(kHistoryFormat);
    }
}

// Clears the chart for the selected view and, when replaying, draws every sample of the view's buffers
// but the newest, one step apart and ending one step before dteTime; the live point follows.
void TrendChartPage::rebuild(const QDateTime &dteTime, bool replay)
{
    m_chart->BeginUpdate();
    m_chart->ClearData();
    m_chart->SetBufferSize(kChartPoints);
    m_chart->SetYRange(kYMin, kYMax);
    PGraphClearMarks();
    setViewRange(dteTime);
    if (replay) {
        const bool oneHour = m_optCurrent->isChecked();
        const auto &act = oneHour ? m_pbSecActual : m_pbMinActual;
        const auto &sp = oneHour ? m_pbSecSetPT : m_pbMinSetPT;
        const qint32 n = act[0].GetPointsCount();
        for (qint32 k = 0; k + 1 < n; ++k) {
            const qint64 stepsBack = n - 1 - k;
            const QDateTime t = oneHour ? dteTime.addSecs(-stepsBack) : dteTime.addSecs(-stepsBack * 60);
            const qint32 i = m_chart->AddTimePoint(t);
            m_chart->SetChannelValue(kCh1Actual, i, act[0].GetPoint(k));
            m_chart->SetChannelValue(kCh1SetPT, i, sp[0].GetPoint(k));
            m_chart->SetChannelValue(kCh2Actual, i, act[1].GetPoint(k));
            m_chart->SetChannelValue(kCh2SetPT, i, sp[1].GetPoint(k));
        }
    }
    m_chart->EndUpdate();
}

void TrendChartPage::PGraphReset()
{
    m_blnGraphReset = true;
}

void TrendChartPage::PGraphClearMarks()
{
    m_chart->BeginUpdate();
    m_chart->RemoveTimeMarkers();
    for (qint32 i = 0; i < m_chart->DataPointCount(); ++i) {
        m_chart->SetMarkText(0, i, QString());
        m_chart->SetMarkText(1, i, QString());
    }
    // Auto-scaling may have widened the Y range: the marks go half-way up what the chart shows.
    m_lngGraphYSum = static_cast<qint32>(RoundHalfEvenToInt(m_chart->YMax() + m_chart->YMin()));
    m_chart->SetMarkRowHeight(0, m_lngGraphYSum / 2);
    m_chart->SetMarkRowHeight(1, m_lngGraphYSum / 2);
    m_chart->EndUpdate();
}

void TrendChartPage::PGraphInit()
{
    m_chart->BeginUpdate();
    m_chart->ClearData();
    m_chart->SetBufferSize(kChartPoints);
    m_lngGraphIndex = 0;
    m_blnGraphExpanded = false;
    m_optCurrent->setChecked(true);
    m_chart->SetYRange(kYMin, kYMax);
    m_lngGraphYSum = static_cast<qint32>(RoundHalfEvenToInt(m_chart->YMax() + m_chart->YMin()));
    // Row 0 carries the alarm-start marks (blue), row 1 the alarm-clear marks (green).
    m_chart->SetupMarkRow(0, m_lngGraphYSum / 2, QStringLiteral("Arial"), 7, QColor(0, 0, 255));
    m_chart->SetupMarkRow(1, m_lngGraphYSum / 2, QStringLiteral("Arial"), 7, QColor(0, 255, 0));
    const QDateTime now = QDateTime::currentDateTime();
    m_chart->SetTimeRange(now.addSecs(-3600), now);
    m_chart->SetTimeLabelFormat(kOneHourFormat);
    m_chart->EndUpdate();
    PGraphMenuSet(1);
}
