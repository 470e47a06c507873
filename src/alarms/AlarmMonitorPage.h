#pragma once
// The alarm monitor's pages on the chamber window's "Alarms Setup" tab: a tab strip over the pages
// "Control" (switches, live values, the state labels of the eight items and the info line), "Limits"
// and "Deviations" (each item's value and on-delay with their "Set" buttons and Enable boxes, and
// the clear button), "Alarm Status Summary" (the list of starts and clears), and the key pad that
// the "Set" buttons open in their place. The widgets only mirror the monitor (AlarmDeviation) and
// hand it the operator's clicks, keys and mouse moves; every decision is the monitor's.
#include <QWidget>

#include <array>

#include "alarms/AlarmDeviation.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTreeWidget;

class AlarmMonitorPage : public QWidget
{
    Q_OBJECT
public:
    explicit AlarmMonitorPage(AlarmDeviation &monitor, QWidget *parent = nullptr);

    // Draws the monitor's state (run on every change it reports).
    void Render();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The controls of one item on the "Limits" or "Deviations" page.
    struct ItemControls {
        QLabel *title = nullptr; // lblSet / lblDev
        QLabel *value = nullptr; // lblAlarmLimit / lblDevLimit
        QPushButton *set = nullptr; // cmdAlm / cmdDev
        QCheckBox *enable = nullptr; // chkAlarm / chkDev
        QLabel *delayTitle = nullptr; // lblADel / lblDel
        QLabel *delayValue = nullptr; // lblADelVal / lblDelVal
        QPushButton *delaySet = nullptr; // cmdADly / cmdDly
        QCheckBox *delayEnable = nullptr; // chkADly / chkDly
    };
    QWidget *BuildControlPage();
    QGroupBox *BuildChannelDisplay(int channel);
    QWidget *BuildItemPage(bool deviation);
    QWidget *BuildSummaryPage();
    QWidget *BuildKeyPad();
    void RenderItems(bool deviation);
    void RenderStatusList();
    void SetStatusColumnWidths();
    bool KeyPreview(QEvent *event);

    AlarmDeviation &m_monitor;
    QTabBar *tbAlarmControl = nullptr;
    QStackedWidget *m_pages = nullptr;
    std::array<QWidget *, 5> fraAlarm {}; // 1..4
    QWidget *fraCalc = nullptr;

    std::array<QCheckBox *, 3> chkControl {};
    QCheckBox *chkGraph = nullptr;
    std::array<QGroupBox *, 3> fraChDisplay {}; // 1..2: fraCH1Display, fraCH2Display
    std::array<QLabel *, 4> m_valueLabels {}; // lblCh1SetPT, lblCh1Actual, lblCh2SetPT, lblCh2Actual
    std::array<QLabel *, 5> lblAlmStat {}, lblADelStat {}, lblDevStat {}, lblDelStat {};
    QLabel *lblAlmSetInfo = nullptr;

    std::array<QGroupBox *, 3> fraChAlarm {}, fraChDev {}; // 1..2
    std::array<ItemControls, 5> m_limit {}, m_dev {}; // 1..4
    std::array<QPushButton *, 4> cmdControl {}; // 1..3
    std::array<QLabel *, 4> lblMessage {}; // 1..3
    QTreeWidget *lvwAlarmInfo = nullptr;
    QList<AlarmDeviation::StatusRow> m_shownRows;

    QLabel *lblDataTitle = nullptr;
    QLabel *lblDataValue = nullptr;
    QLabel *lblReadout = nullptr;
    std::array<QPushButton *, 12> cmdNumber {};
    std::array<QPushButton *, 5> cmdCntrl {};
    bool m_keyPadWasShown = false;
};
