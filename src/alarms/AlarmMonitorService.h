#pragma once
// A chamber window's alarm monitor as the window drives it (chamber/ChamberServices.h AlarmMonitor),
// with the window's answers to the monitor's five events: status messages to the window's message
// line, the key pad's range question, the set-up text stored with the chamber, the chamber's fax and
// e-mail alerting switched over, and every alarm start and clear marked on the trend chart and logged
// as a program-alarm chamber message (category 5006), which travels on as an alert.
// The monitor is fed by the window's trend chart (TrendAlarmFeed).
#include <QObject>
#include <QPointer>

#include <memory>

#include "alarms/AlarmDeviation.h"
#include "chamber/ChamberServices.h"
#include "logging/ChamberPageHost.h"

class AlarmMonitorPage;
class ChamberPages;
class ChamberWindowHost;

class AlarmMonitorService : public QObject, public AlarmMonitor, public TrendAlarmFeed
{
    Q_OBJECT
public:
    explicit AlarmMonitorService(ChamberWindowHost &host);
    ~AlarmMonitorService() override;

    AlarmDeviation &Monitor() { return m_monitor; }

    // ----- AlarmMonitor -----
    bool Enabled() const override { return m_monitor.Enabled(); }
    void setEnabled(bool on) override { m_monitor.setEnabled(on); }
    void uFaxEmailAlertSet(bool on) override { m_monitor.uFaxEmailAlertSet(on); }
    int cPAlarmCheckEnabled() const override { return m_monitor.cPAlarmCheckEnabled(); }
    QString cPAlarmStatus() const override { return m_monitor.cPAlarmStatus(); }
    void cFPCHamberConfig(int tempMode, int dualChannel, int chamberMode) override;
    void cFPCTLSetup(const QString &setup) override { m_monitor.cFPCTLSetup(setup); }
    void cCH_DateTime(const QDateTime &t) override { m_monitor.cCH_DateTime(t); }
    void cCH_TimeIndex(qint32 i) override { m_monitor.cCH_TimeIndex(i); }
    // The monitor's pages, on the window's "Alarms Setup" tab.
    ServicePage Page() override;

    // ----- TrendAlarmFeed -----
    void FeedValues(float ch1SetPT, float ch1Actual, float ch2SetPT, float ch2Actual) override;
    void FeedPoint(const QDateTime &when, qint32 index) override;
    QString AlarmPrintList() const override { return m_monitor.cPAlarmPrintList(); }

    // The window's handlers of the monitor's events.
    void OnAlarmStatusMsgUpdate(const QString &strMessage);
    void OnAlarmFaxEmailAlertEnable(bool &blnEnable);
    void OnAlarmSetupUpdate(const QString &strCtlSetup);
    void OnAlarmStatusUpdate(
        bool blnGraphEnable, qint32 lngAlarmClr, qint16 intAlarmType, qint32 lngPrgAlarmCode);
    // The key pad's range question: intMode 7 channel 1 limit, 8 channel 2 limit, 11 to 14 no check.
    void OnAlarmValidateInput(qint16 intMode, float sngValueToCheck, QString &strErrorMsg);

    // The mark heights for a Y range and the text heights of the start and clear labels.
    static int StartMarkHeight(double yMin, double yMax, int startTextHeight);
    static int ClearMarkHeight(int startHeight, int clearTextHeight);

private:
    ChamberWindowHost &m_host;
    std::shared_ptr<ChamberPages> m_pages;
    AlarmDeviation m_monitor;
    QPointer<AlarmMonitorPage> m_page;
};
