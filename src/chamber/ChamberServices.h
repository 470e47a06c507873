#pragma once
// The services of other subsystems that a chamber window uses, each behind a small interface that
// the subsystem's own library fills: the status decoders, the trend chart, data logging, the alarm
// monitor, the Quarlex box, the unit-under-test controls of the Tavrel 5, the chamber's profile
// editor and the hand-off of alerts to the alert server. A library registers its maker once at start
// (ChamberServiceRegistry().trendChart = ...); every chamber window asks the makers for its own
// instances when it loads. A service without a maker is absent: the base classes below are what the
// window sees then (no chart, no logging, no monitor, no box, no decoding), and nothing fails.
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

class ChamberWindowHost;
class QWidget;

// A service that has a page of its own on the chamber window answers its widget from Page(); the Qt
// window places it once, when it builds its widgets, in the frame that the service names (the chart
// page in fraAUtils(1), the alarm page in fraAUtils(2), the logging page in fraAUtils(3), the
// Quarlex page in fraAUtils(6), the Tavrel 5's unit-under-test pages in fraInfo3(4)), and from then on
// leaves the widget to the service. The model itself never touches it.
struct ServicePage {
    QWidget *widget = nullptr;
    const char *frame = nullptr;
    int index = -1;
};

// The status decoders of one window. The reply intake calls Decode for every routed value with the
// interface id of the model whose code range holds the code (that model's decoder), the code, the value
// and the whole reply. A decoder writes the window through its ChamberWindowHost and catches its own
// run-time errors (category 5002 chamber messages); nothing it raises reaches the intake.
class StatusDecoders
{
public:
    virtual ~StatusDecoders() = default;
    virtual void Decode(qint32 decoderModel, qint16 code, const QString &value, const QString &reply) = 0;
};

// The trend chart with its point buffers.
class TrendChart
{
public:
    virtual ~TrendChart() = default;
    // The once-a-second chart update; carries out a pending reset first.
    virtual void PGraphUpdate(const QDateTime &) { }
    // Requests a reset, taken by the next PGraphUpdate.
    virtual void PGraphReset() { }
    // Toggles the chart between its page and the whole window.
    virtual void PGraphExpand() { }
    virtual bool Expanded() const { return false; }
    // Adds a time point at a time to the chart and answers its data index (the alarm monitor's
    // cCH_TimeIndex at load).
    virtual qint32 TimeIndex(const QDateTime &) { return 0; }
    virtual ServicePage Page() { return {}; }
    // Retitles one trace of the chart (3 and 4: channel 2's actual value and set point), when a
    // controller reports that channel 2 measures something else.
    virtual void SetChannelTitle(int /*channel*/, const QString &) { }
};

// Data logging, its timer and the log set-up.
class DataLogging
{
public:
    virtual ~DataLogging() = default;
    // The logging buttons' action (0 logging on/off, 6 log interval key-pad request ...).
    virtual void OnLogButtonClick(int) { }
    // Enables or disables the "Log Variables Selection" frame.
    virtual void PEnableLogSelect(bool) { }
    // The disconnect: switches process logging off at once, without the checks of the logging buttons
    // (the logging timer then stops itself and sets the link's LogTimerStopped), and stops this
    // window's own export or clear of the log.
    virtual void PLoggingOff() { }
    // Channel frames, titles and log fields for the chamber mode (sets mstrChan1Caption, ...), then
    // the chamber's stored log set-up; once, at the window's set-up.
    virtual void PChamberModeSetup() { }
    // The key-pad commit of the logging interval (entry kind 3): "" when taken, else the message to
    // show.
    virtual QString FCommitLogInterval(const QString &) { return {}; }
    virtual ServicePage Page() { return {}; }
    // The caption of a log-field box chkField(index) (7 and 8: channel 2's two outputs), when a
    // controller reports that channel 2 measures something else.
    virtual void SetLogFieldCaption(int /*index*/, const QString &) { }
};

// The alarm and deviation monitor.
class AlarmMonitor
{
public:
    virtual ~AlarmMonitor() = default;
    virtual bool Enabled() const { return false; }
    virtual void setEnabled(bool) { }
    // False unchecks the monitor's "Enable Fax / Email Alert" box.
    virtual void uFaxEmailAlertSet(bool) { }
    // 0 none, 1 limit alarms, 2 deviation alarms, 3 both.
    virtual int cPAlarmCheckEnabled() const { return 0; }
    // The 24 alarm states "0" or "1" joined by ",".
    virtual QString cPAlarmStatus() const { return QString(); }
    virtual void cFPCHamberConfig(int /*tempMode*/, int /*dualChannel*/, int /*chamberMode*/) { }
    virtual void cFPCTLSetup(const QString &) { }
    virtual void cCH_DateTime(const QDateTime &) { }
    virtual void cCH_TimeIndex(qint32) { }
    virtual ServicePage Page() { return {}; }
};

// The Quarlex multi-sensor box client.
class QuarlexBox
{
public:
    virtual ~QuarlexBox() = default;
    virtual bool Quarlex_ConnectStatus() const { return false; }
    virtual bool Quarlex_Connect() { return false; }
    virtual void Quarlex_DisConnect() { }
    virtual void setEnabled(bool) { }
    // The chamber's unit: true degrees C.
    virtual void QUARLEX_ChamberTempMode(bool) { }
    virtual void Quarlex_SetIPAddr(const QString &) { }
    virtual void Quarlex_SetLogEnables(const QString &) { }
    virtual ServicePage Page() { return {}; }
};

// The unit-under-test controls of the Tavrel 5 panel.
class UutControls
{
public:
    virtual ~UutControls() = default;
    virtual void SET_UUT_SCANMODE(int) { }
    virtual void SET_UUT_ENABLE(int /*uut*/, int /*mode*/) { }
    virtual bool UUT_DEV_INSTALLED(int) const { return false; }
    // UUTD(uut).SetVals and .Visible.
    virtual void SetVals(int /*uut*/, const QString &) { }
    virtual void SetVisible(int /*uut*/, bool) { }
    virtual ServicePage Page() { return {}; }
};

// The chamber's own profile editor window (one per chamber while open).
class ProfileEditor
{
public:
    virtual ~ProfileEditor() = default;
    // Shows, restores and focuses the editor.
    virtual void Show() = 0;
    virtual bool Visible() const = 0;
    virtual void Unload() = 0;
    // After Unload: the operator kept the editor open (he cancelled its question about unsaved
    // steps). It is no longer the chamber's until Show makes it so again.
    virtual bool Kept() const { return false; }
    // Before the window closes at the operator's request: the editor asks about its unsaved steps as
    // its close box does, and goes unless he keeps it (Cancel, or a save that did not happen); false
    // then, and it stays the chamber's.
    virtual bool QueryUnload() { return true; }
    // Lets the operator choose a profile file; true when one was loaded.
    virtual bool OpenProfile() = 0;
    // The profile was saved and has no unsaved changes.
    virtual bool ProfileReady() const = 0;
    virtual QString ProfileData() const = 0;
    // The path of the profile file last loaded or saved.
    virtual QString ProfileName() const = 0;
};

// Hands one AlertMessageString to the alert server (the main window's FSendAlert).
class AlertHandOff
{
public:
    enum class Result {
        Sent, // the server took it: the alert stays marked sent
        NotSent, // not linked, or the server refused: the window puts the alert back for a later tick
        Corrupt, // the text failed the format check (the hand-off wrote its error-log line): stays marked
    };
    virtual ~AlertHandOff() = default;
    virtual Result FSendAlert(const QString &) { return Result::NotSent; }
};

template <typename T> using ServiceMaker = std::function<std::unique_ptr<T>(ChamberWindowHost &)>;

struct ChamberServiceMakers {
    ServiceMaker<StatusDecoders> decoders;
    ServiceMaker<TrendChart> trendChart;
    ServiceMaker<DataLogging> logging;
    ServiceMaker<AlarmMonitor> alarms;
    ServiceMaker<QuarlexBox> quarlex;
    ServiceMaker<UutControls> uut;
    // An editor for the chamber; hidden (visible parameter false) when only its file dialog is used.
    std::function<std::unique_ptr<ProfileEditor>(ChamberWindowHost &, bool visible)> profileEditor;
    ServiceMaker<AlertHandOff> alerts;
};

// The program's makers; libraries set their member at start, tests set and reset them.
ChamberServiceMakers &ChamberServiceRegistry();

// One window's services, made from the registry when the window loads (absent ones are the bases).
struct ChamberServices {
    std::unique_ptr<StatusDecoders> decoders; // may be null: nothing is decoded
    std::unique_ptr<TrendChart> trendChart;
    std::unique_ptr<DataLogging> logging;
    std::unique_ptr<AlarmMonitor> alarms;
    std::unique_ptr<QuarlexBox> quarlex;
    std::unique_ptr<UutControls> uut;
    std::unique_ptr<AlertHandOff> alerts;

    // The registry's services for the window (when it loads).
    void Make(ChamberWindowHost &host);
    // The absent services: what a window has until it loads.
    void MakeDefaults();
};
