#include "alarms/AlarmMonitorService.h"

#include <QFontMetrics>
#include <QWidget>

#include <cfenv>
#include <cmath>

#include "alarms/AlarmMonitorPage.h"
#include "alarms/OvelinClient.h"
#include "chamber/ChamberWindowHost.h"
#include "chamber/ControlStore.h"
#include "core/AppGlobals.h"
#include "core/DbFailure.h"
#include "core/clsChamber.h"
#include "coreui/MainWindowServices.h"
#include "link/clsChamberCntrl.h"
#include "logging/ChamberPages.h"
#include "logging/LoggingPage.h"
#include "logging/StripChart.h"
#include "logging/TrendChartPage.h"

namespace
{
// The category of a chamber message that tells an application error.
constexpr qint32 kApplicationError = 5002;

// Whole numbers as the old runtime converts them: halves to the even neighbour.
qint64 RoundEven(double v)
{
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(v);
    std::fesetround(saved);
    return qint64(r);
}

// The ordinary number-to-text conversion: no fixed decimals (-40, 12.5).
QString NumberText(float v)
{
    return QString::number(double(v), 'g', 7);
}

// The alert-server link counts as on only while the flag is set and the menu entry is checked; the
// main window's client knows both.
bool AlertLinkOn()
{
    OvelinClient *client = OvelinClient::Current();
    return client ? client->LinkOn() : false;
}
} // namespace

AlarmMonitorService::AlarmMonitorService(ChamberWindowHost &host)
    : m_host(host)
    , m_pages(ChamberPages::For(host))
{
    connect(&m_monitor, &AlarmDeviation::StatusMsgUpdate, this, &AlarmMonitorService::OnAlarmStatusMsgUpdate);
    connect(&m_monitor, &AlarmDeviation::FaxEmailAlertEnable, this,
        &AlarmMonitorService::OnAlarmFaxEmailAlertEnable);
    connect(&m_monitor, &AlarmDeviation::ValidateInput, this, &AlarmMonitorService::OnAlarmValidateInput);
    connect(&m_monitor, &AlarmDeviation::AlarmSetupUpdate, this, &AlarmMonitorService::OnAlarmSetupUpdate);
    connect(&m_monitor, &AlarmDeviation::AlarmStatusUpdate, this,
        [this](bool graph, const QDateTime &, qint32, qint32 clr, qint16 type, qint32 code, const QString &) {
            OnAlarmStatusUpdate(graph, clr, type, code);
        });
    if (m_pages)
        m_pages->Chart().SetAlarmFeed(this);
}

AlarmMonitorService::~AlarmMonitorService()
{
    // The pages draw this monitor: they go with it, also while the window still holds them.
    delete m_page.data();
    if (m_pages)
        m_pages->Chart().SetAlarmFeed(nullptr);
}

ServicePage AlarmMonitorService::Page()
{
    if (!m_page)
        m_page = new AlarmMonitorPage(m_monitor);
    return { m_page.data(), "fraAUtils", 2 };
}

void AlarmMonitorService::cFPCHamberConfig(int tempMode, int dualChannel, int chamberMode)
{
    m_monitor.cFPCHamberConfig(tempMode != 0, dualChannel != 0, chamberMode);
}

void AlarmMonitorService::FeedValues(float ch1SetPT, float ch1Actual, float ch2SetPT, float ch2Actual)
{
    m_monitor.cCH1_SetPT(ch1SetPT);
    m_monitor.cCH1_Actual(ch1Actual);
    m_monitor.cCH2_SetPT(ch2SetPT);
    m_monitor.cCH2_Actual(ch2Actual);
}

void AlarmMonitorService::FeedPoint(const QDateTime &when, qint32 index)
{
    m_monitor.cCH_DateTime(when);
    m_monitor.cCH_TimeIndex(index);
}

void AlarmMonitorService::OnAlarmStatusMsgUpdate(const QString &strMessage)
{
    m_host.PShowStatusMsg(strMessage, false);
}

void AlarmMonitorService::OnAlarmFaxEmailAlertEnable(bool &blnEnable)
{
    clsChamberCntrl &l = m_host.Cntrlr();
    QString message;
    QString picture;
    if (l.RezevEzuEnable()) {
        l.setRezevEzuEnable(false);
        picture = QStringLiteral("Email_Dis");
        message = QStringLiteral("Fax/Email Alerts Disabled");
    } else if (AlertLinkOn()) {
        l.setRezevEzuEnable(true);
        picture = QStringLiteral("Email_Ena");
        message = QStringLiteral("Fax/Email Alerts Enabled");
    } else {
        l.setRezevEzuEnable(false);
        picture = QStringLiteral("Email_Dis");
        message = QStringLiteral("Ovelin Not Enabled ... Ovelin must be enabled first ..");
    }
    m_host.Controls().SetPanelPicture(QStringLiteral("stsCaption1"), -1, QStringLiteral("Email"), picture);
    m_host.PShowStatusMsg(message, false);
    blnEnable = l.RezevEzuEnable();
}

void AlarmMonitorService::OnAlarmSetupUpdate(const QString &strCtlSetup)
{
    bool saved = false;
    DbFailure failure;
    m_host.Cntrlr().ChamberVarUpdate(cfAlarmSetup, strCtlSetup, saved, &failure);
    // The monitor watches with the limits the operator set, stored or not; without this the next
    // start would bring the old limits back without a word.
    if (failure.number != 0)
        m_host.PLogChamberMsg(failure.number, QStringLiteral("Alarm Setup Save"),
            QStringLiteral("Alarm setup in use but not saved: ") + failure.text, kApplicationError);
}

void AlarmMonitorService::OnAlarmValidateInput(qint16 intMode, float sngValueToCheck, QString &strErrorMsg)
{
    const clsChamberCntrl &l = m_host.Cntrlr();
    float low = 0, high = 0;
    switch (intMode) {
    case 7:
        low = l.R1L();
        high = l.R1H();
        break;
    case 8:
        low = l.R2L();
        high = l.R2H();
        break;
    case 11:
    case 12:
    case 13:
    case 14:
        strErrorMsg.clear();
        return;
    default:
        return;
    }
    if (low <= sngValueToCheck && sngValueToCheck <= high)
        strErrorMsg.clear();
    else
        strErrorMsg = QStringLiteral("Entry is Out of Bound Limits..., ") + NumberText(low)
            + QStringLiteral(" to ") + NumberText(high);
}

int AlarmMonitorService::StartMarkHeight(double yMin, double yMax, int startTextHeight)
{
    const qint64 mid = RoundEven(yMin + yMax) / 2;
    return int(RoundEven(3.0 * startTextHeight + double(mid)));
}

int AlarmMonitorService::ClearMarkHeight(int startHeight, int clearTextHeight)
{
    return int(RoundEven(double(startHeight) - clearTextHeight));
}

void AlarmMonitorService::OnAlarmStatusUpdate(
    bool blnGraphEnable, qint32 lngAlarmClr, qint16 intAlarmType, qint32 lngPrgAlarmCode)
{
    if (blnGraphEnable && m_pages) {
        TrendChartPage &page = m_pages->Chart();
        StripChart *chart = page.iscGraphTCP();
        if (chart) {
            const QString start = QString::number(intAlarmType) + u'A';
            const QString clear = QString::number(intAlarmType) + u'C';
            QWidget *window = m_pages->ChamberWindow();
            const QFontMetrics metrics(window ? window->font() : QFont());
            const int startHeight
                = StartMarkHeight(chart->YMin(), chart->YMax(), metrics.boundingRect(start).height());
            const int clearHeight = ClearMarkHeight(startHeight, metrics.boundingRect(clear).height());
            chart->BeginUpdate();
            if (lngAlarmClr == 0) {
                chart->AddTimeMarker(page.GraphTime(), QColor(0, 0, 255), 1, 1);
                chart->SetMarkRowHeight(0, startHeight);
                chart->SetMarkText(0, page.GraphIndex(), start);
            } else if (lngAlarmClr > 0) {
                chart->AddTimeMarker(page.GraphTime(), QColor(0, 255, 0), 1, 1);
                chart->SetMarkRowHeight(1, clearHeight);
                chart->SetMarkText(1, page.GraphIndex(), clear);
            }
            chart->EndUpdate();
        }
    }
    const QString message = AlarmDeviation::FAlarmTypeName(intAlarmType)
        + (lngAlarmClr == 0       ? QStringLiteral(" ACTIVE")
                : lngAlarmClr > 0 ? QStringLiteral(" CLEAR")
                                  : QString());
    m_host.PLogChamberMsg(lngPrgAlarmCode, GS_strProgAlarmSource, message, 5006);
}
