#pragma once
// The alarm and deviation monitor of one chamber window (AlarmDeviation1): four limit items and four
// deviation items over the chamber's two channels, each with an optional on-delay, evaluated once a
// second against the last values the window fed; 24 alarm points with a start and a clear event;
// the set-up text the chamber record keeps (AlarmSetup); the channel configuration by chamber mode;
// the status summary list and its print text.
//
// The monitor keeps its settings where the operator sees them: the texts and boxes below are what its
// pages show (a view draws them and forwards the operator's clicks), and the evaluation reads them at
// every tick. Item numbers run 1 to 4: channel 1 high, channel 1 low, channel 2 high, channel 2 low.
// Booleans that the events carry are plain bools; -1/0 belong to the stored texts only.
#include <QDateTime>
#include <QObject>
#include <QRgb>
#include <QString>
#include <QStringList>

#include <array>

class QTimer;

class AlarmDeviation : public QObject
{
    Q_OBJECT
public:
    // Colours of the status and DELAY labels.
    static constexpr QRgb kWhite = 0xFFFFFF;
    static constexpr QRgb kBlack = 0x000000;
    static constexpr QRgb kRed = 0xFF0000;
    static constexpr QRgb kGreen = 0x00FF00;
    // A missing value: what the four values hold before the first feed.
    static constexpr float kNoValue = -32565.0f;

    struct Paint {
        QRgb back = kWhite;
        QRgb fore = kBlack;
        bool operator==(const Paint &) const = default;
    };
    // One item as its page shows it.
    struct Item {
        QString limit; // lblAlarmLimit / lblDevLimit: a number as the key pad wrote it, or empty
        int enable = 0; // chkAlarm / chkDev: 0 or 1
        QString delay; // lblADelVal / lblDelVal: whole seconds, or empty
        int delayEnable = 0; // chkADly / chkDly
        Paint stat; // lblAlmStat / lblDevStat
        Paint delayStat; // lblADelStat / lblDelStat
    };
    // One row of the evaluation's item table.
    struct ItemRow {
        qint32 condition = 0; // -1 when the condition held at the last evaluation
        qint32 delayPending = 0; // -1 while an on-delay is armed and has not run out
        qint32 delaySeconds = 0;
        qint32 delayCount = 0;
        bool operator==(const ItemRow &) const = default;
    };
    // One row of the status summary list: ALM, ENA, DESCRIPTIOM, TIME ALM STARTED, TIME ALM CLEARED.
    struct StatusRow {
        QString alm, ena, description, started, cleared;
    };

    explicit AlarmDeviation(QObject *parent = nullptr);
    ~AlarmDeviation() override;

    // The host's feeds (ignored while not Enabled, except time and index).
    void cCH1_Actual(float v);
    void cCH2_Actual(float v);
    void cCH1_SetPT(float v);
    void cCH2_SetPT(float v);
    void cCH_DateTime(const QDateTime &t) { m_dteLogDateTime = t; }
    void cCH_TimeIndex(qint32 i) { m_lngLogTimeIndex = i; }
    // 0 none, 1 limit checking only, 2 deviation checking only, 3 both.
    qint16 cPAlarmCheckEnabled() const;
    // The 24 points "0"/"1" joined by ",".
    QString cPAlarmStatus() const { return FAlarmStatusString(); }
    QString cPAlarmPrintList() const { return m_blnConfigured ? m_strPrintList : QString(); }
    // The set-up text: empty until one was taken.
    QString cPCTLSetup() const;
    // Takes the chamber's set-up text, once in the monitor's life.
    void cFPCTLSetup(const QString &vNewValue);
    // Fits the monitor to the chamber: unit (true Celsius), dual channel, chamber mode.
    void cFPCHamberConfig(bool blnTempMode, bool blnDualChanMode, qint32 lngChambermode);
    bool Enabled() const { return m_blnEnabled; }
    void setEnabled(bool on);
    // The "Enable Fax / Email Alert" box: false unticks it without asking the host.
    void uFaxEmailAlertSet(bool on);
    bool FaxEmailAlertTicked() const { return m_chkFaxEmail; }

    // The operator's clicks (and code setting a box, which runs the same handler).
    void SetAlarmEnable(int i, int value); // chkAlarm(i)
    void SetAlarmDelayEnable(int i, int value); // chkADly(i)
    void SetDevEnable(int i, int value); // chkDev(i)
    void SetDevDelayEnable(int i, int value); // chkDly(i)
    void SetLimitCheck(bool ticked); // chkControl(0) "Enable Limit Alarm"
    void SetDevCheck(bool ticked); // chkControl(1) "Enable Deviation Alarm"
    void SetFaxEmailAlert(bool ticked); // chkControl(2) "Enable Fax / Email Alert"
    void SetShowOnGraph(bool ticked) { m_chkGraph = ticked; } // chkGraph
    bool ShowOnGraphEnabled() const { return !m_blnAlarmCheck && !m_blnDevCheck; }
    void ClearSettings(int n); // cmdControl(n): 1 alarm settings, 2 deviation settings, 3 status summary
    // A value accepted by the key pad: the item's limit (or deviation) or delay text, then the rebuild.
    void SetLimitText(bool deviation, int i, const QString &text);
    void SetDelayText(bool deviation, int i, const QString &text);

    // ----- the pages -----
    // Page 1 "Control", 2 "Limits", 3 "Deviations", 4 "Alarm Status Summary"; the key pad has no tab.
    static constexpr int kKeyPadPage = 1000;
    int PageShown() const { return m_intPageSet; } // the page under the tab strip (1..4)
    bool KeyPadShown() const { return m_blnKeyPadShown; } // the key pad covers the pages
    int SelectedTab() const { return m_intSelectedTab; } // the tab strip's selection (1..4)
    bool TabStripEnabled() const { return !m_blnKeyPadShown; }
    // The operator selects a tab: the selection moves; the page follows once the set-up was taken.
    void tbAlarmControl_Click(int tab);
    // Chooses the page shown while the monitor is laid out (design time: a preview of the page, 5 the
    // key pad); at run time it is ignored and reads 0.
    void setUPageSet(int value);
    int uPageSet() const { return m_blnDesignTime ? m_intPageSet : 0; }
    void SetDesignTime(bool on) { m_blnDesignTime = on; }
    // The ticks of the three switches "Enable Limit Alarm", "Enable Deviation Alarm", "Enable Fax /
    // Email Alert" (index 0..2); before the set-up is taken a tick changes nothing else.
    bool ControlTicked(int index) const;
    bool ShowOnGraphTicked() const { return m_chkGraph; }
    // The clear buttons are on screen only while the checking of their kind is off (n 1 limit, 2
    // deviation, 3 either); their lock message takes their place otherwise.
    bool ClearButtonVisible(int n) const;
    // The delay "Set" buttons and boxes are locked while the checking of their kind runs.
    bool DelaysLocked(bool deviation) const { return deviation ? m_blnDevCheck : m_blnAlarmCheck; }
    // The info line of page 1: what the state label under the mouse describes (an item with a text),
    // emptied over the background. InfoCursor: the custom cursor is shown.
    void ShowSetInfo(bool deviation, int i);
    void PClearSetInfo();
    QString SetInfo() const { return m_strSetInfo; }
    bool InfoCursor() const { return m_blnInfoCursor; }
    // The key pad's heading: the caption of the item's title ("High", "Low", " Low", "Delay Secs")
    // and the value the item has.
    QString DataTitle() const { return m_strDataTitle; }
    QString DataValue() const { return m_strDataValue; }
    // Captions of the titles of item i on pages 2 and 3, and of its state labels on page 1.
    static QString ItemTitle(int i);
    static QString StateCaption(bool deviation, int i);

    // ----- the key pad -----
    // Opens an entry for item i (1..4): the "Set" buttons of the limit, limit delay, deviation and
    // deviation delay. A delay entry needs the item enabled (else a message and no entry).
    enum class Target { Limit, LimitDelay, Deviation, DeviationDelay };
    void OpenEntry(Target target, int i);
    // Entry kind 7..14 while an entry is open, else 0.
    int EntryKind() const { return m_intEntryKind; }
    QString Readout() const { return m_strReadout; }
    bool SignKeysVisible() const { return m_signKeys; }
    void cmdNumber_Click(int index); // 0..9 digits, 10 "+/-", 11 "."
    void cmdCntrl_Click(int index); // 0 Cancel, 1 CE, 2 OK, 3 BS, 4 Clr Value
    // A key typed while the key pad shows; true when it was taken.
    bool KeyPress(int key);
    static int FDigitCount(const QString &text);

    // One tick of the one-second evaluation (the timer runs while either checking is on).
    void tmrStatus_Timer();
    bool TimerRunning() const;

    // What the pages show.
    const Item &AlarmItem(int i) const { return m_alarm[size_t(i - 1)]; }
    const Item &DevItem(int i) const { return m_dev[size_t(i - 1)]; }
    const ItemRow &AlmRow(int i) const { return m_lngAlmItem[size_t(i - 1)]; }
    const ItemRow &DevRow(int i) const { return m_lngDevItem[size_t(i - 1)]; }
    const QList<StatusRow> &StatusList() const { return m_statusList; }
    QString ValueText(int which) const
    {
        return m_valueText[size_t(which)];
    } // ch1 SP, ch1 PV, ch2 SP, ch2 PV
    QString Ch1Caption() const { return m_ch1Caption; }
    QString Ch2Caption() const { return m_ch2Caption; }
    bool Ch2Visible() const { return m_blnCH2Visible; }
    bool TempMode() const { return m_blnTempMode; }
    bool Configured() const { return m_blnConfigured; }
    bool LimitCheckOn() const { return m_blnAlarmCheck; }
    bool DevCheckOn() const { return m_blnDevCheck; }
    qint32 LastAlarmClr() const { return m_lngAlarmClr; }
    float Value(int which) const; // 0 ch1 actual, 1 ch2 actual, 2 ch1 set point, 3 ch2 set point

    // Records an alarm point as clear (0) or active (1) and reports the change.
    void PSetAlarmState(qint16 intAlarmType, qint16 intState);

    static QString FAlarmTypeName(qint32 lngType);
    static QString FEnabledText(qint16 v);
    // The value of the number at the start of a text (0 for none).
    static double LeadingNumber(const QString &text);
    // The whole text reads as a number.
    static bool IsNumeric(const QString &text);
    // "m/d/yyyy h:nn:ss a/p".
    static QString AlarmTimeText(const QDateTime &t);

signals:
    void StatusMsgUpdate(const QString &strMessage);
    // The host answers through blnEnable: the chamber's alerting after its switch-over.
    void FaxEmailAlertEnable(bool &blnEnable);
    void AlarmSetupUpdate(const QString &strCtlSetup);
    void AlarmStatusUpdate(bool blnGraphEnable, const QDateTime &LogDateTime, qint32 LogTimeIndex,
        qint32 lngAlarmClr, qint16 intAlarmType, qint32 lngPrgAlarmCode, const QString &strAlarmStatus);
    // Something of the monitor's display changed (a view redraws).
    void Changed();
    // The key pad asks the host whether a limit lies in the controller's range: intMode 7 channel 1,
    // 8 channel 2. The host empties strErrorMsg to accept or puts its refusal in it.
    void ValidateInput(qint16 intMode, float sngValueToCheck, QString &strErrorMsg);

private:
    void PResetAlarmControl();
    void PCheckItems(bool deviation);
    bool ItemCondition(bool deviation, int i) const;
    QString FAlarmStatusString() const;
    void PRefreshStatusList(qint32 lngTimesReset);
    void PBuildStatusList();
    void PBuildPrintList();
    void PBuildSetupString();
    void PSendSetupUpdate();
    void PSetChannelCaptions();
    void PConvertLimits();
    bool TakeAlarmPart(const QString &part);
    bool TakeDevPart(const QString &part);
    void ApplyTakenItem(bool deviation, int i);
    void TickItem(bool deviation, int i, int value);
    void TickDelay(bool deviation, int i, int value);
    void ItemEnableClick(bool deviation, int i);
    void DelayEnableClick(bool deviation, int i);
    void CheckSwitch(bool deviation, bool ticked);
    void AfterSwitches();
    void ResetItemRow(bool deviation, int i);
    void PApplyFaxEmailAnswer();
    void PShowAlarmPage(int page);
    void PCommitEntry(bool clear);
    void EndEntry();
    static qint32 DelaySeconds(const QString &text);
    std::array<Item, 4> &Items(bool deviation) { return deviation ? m_dev : m_alarm; }
    std::array<ItemRow, 4> &Rows(bool deviation) { return deviation ? m_lngDevItem : m_lngAlmItem; }

    QTimer *tmrStatus = nullptr;
    std::array<Item, 4> m_alarm;
    std::array<Item, 4> m_dev;
    std::array<ItemRow, 4> m_lngAlmItem;
    std::array<ItemRow, 4> m_lngDevItem;
    std::array<qint16, 25> m_intAlarmState {}; // 1..24
    std::array<QString, 4> m_valueText;
    QList<StatusRow> m_statusList;

    float m_sngCH1Actual = kNoValue;
    float m_sngCH2Actual = kNoValue;
    float m_sngCH1SetPT = kNoValue;
    float m_sngCH2SetPT = kNoValue;
    QDateTime m_dteLogDateTime;
    qint32 m_lngLogTimeIndex = 0;
    bool m_blnEnabled = true;
    bool m_blnConfigured = false;
    bool m_blnAlarmCheck = false;
    bool m_blnDevCheck = false;
    bool m_blnGraphEnable = false;
    bool m_chkGraph = false;
    bool m_chkFaxEmail = false;
    bool m_chkLimitCheck = false;
    bool m_chkDevCheck = false;
    int m_intPageSet = 1;
    int m_intPrevPage = 0;
    int m_intSelectedTab = 1;
    bool m_blnKeyPadShown = false;
    bool m_blnDesignTime = false;
    QString m_strSetInfo;
    bool m_blnInfoCursor = false;
    QString m_strDataTitle;
    QString m_strDataValue;
    bool m_blnFaxEmailAlert = false;
    bool m_blnBusyFaxEmail = false;
    bool m_blnBusyItems = false;
    qint32 m_lngAlarmClr = -1;
    QString m_strPrintList;
    int m_intEntryKind = 0;
    int m_entryItem = 0;
    QString m_strReadout;
    QString m_strErrorMsg;
    bool m_signKeys = true;

    QString m_strAlarmPart;
    QString m_strDevPart;
    QString m_strLastSetup;
    bool m_blnTempMode = false;
    bool m_blnDualChanMode = true;
    qint32 m_lngChamberMode = 0;
    bool m_blnCH2Visible = true;
    QString m_ch1Caption = QStringLiteral("Channel 1");
    QString m_ch2Caption = QStringLiteral("Channel 2");
};
