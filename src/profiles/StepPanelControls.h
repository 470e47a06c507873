#pragma once
// The controls of the editor's five step panels and of its set-up page. Each keeps its system name as
// member name and objectName ("txtSPSetpoint(0)" for element 0 of a control array), so tests and the
// window's code name them alike.
#include <array>
#include <map>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

struct StepPanelControls {
    // Indexed by step type: 0 Ramp, 1 Loop, 2 Hold, 3 Start, 4 Stop.
    std::array<QGroupBox *, 5> frmStepData {};
    // Indexed as the old tab controls were: 0 Ramp, 1 Hold, 2 Loop, 3 Start, 4 Stop.
    std::array<QTabWidget *, 5> tabStepData {};

    // Ramp
    std::array<QRadioButton *, 2> optSPControl {}, optSPDontControl {};
    std::array<QLineEdit *, 2> txtSPSetpoint {};
    std::array<QLabel *, 2> lblSPMeasure {};
    QLineEdit *txtSPHours = nullptr, *txtSPMinutes = nullptr, *txtSPSeconds = nullptr;
    std::array<QCheckBox *, 6> chkSPEvent {};
    QPushButton *cmdSPApply = nullptr, *cmdSPCancel = nullptr;
    QPlainTextEdit *txtRampHelp = nullptr;

    // Hold
    std::array<QRadioButton *, 2> optHoldControl {}, optHoldDontControl {};
    std::array<QLineEdit *, 2> txtHoldSetpoint {};
    std::array<QLabel *, 2> lblHoldMeasure {};
    QLineEdit *txtHoldHours = nullptr, *txtHoldMinutes = nullptr, *txtHoldSeconds = nullptr;
    QCheckBox *chkHoldInput = nullptr;
    QGroupBox *fmHoldWaitInput = nullptr;
    QRadioButton *optWaitInputOpen = nullptr, *optWaitInputClosed = nullptr;
    QPushButton *cmdHoldApply = nullptr, *cmdHoldCancel = nullptr;
    QPlainTextEdit *txtHoldHelp = nullptr;

    // Loop
    QLineEdit *txtJumpLine = nullptr, *txtJumpCount = nullptr;
    QPushButton *cmdJLApply = nullptr, *cmdJLCancel = nullptr;
    QPlainTextEdit *txtLoopHelp = nullptr;

    // Start
    QLineEdit *txtStartDays = nullptr, *txtStartHours = nullptr, *txtStartMinutes = nullptr;
    QPushButton *cmdStartApply = nullptr, *cmdStartCancel = nullptr;
    QPlainTextEdit *txtStartHelp = nullptr;

    // Stop
    QRadioButton *optStopHold = nullptr, *optStopRun = nullptr;
    QPushButton *cmdStopApply = nullptr, *cmdStopCancel = nullptr;
    QPlainTextEdit *txtStopHelp = nullptr;
};

struct SetupPageControls {
    QTabWidget *tbSetup = nullptr;
    QComboBox *cboCH1Type = nullptr, *cboCH2Type = nullptr;
    QRadioButton *optCelcius = nullptr, *optFahrenheit = nullptr;
    QTabWidget *SSTab1 = nullptr;
    QCheckBox *chkSPAllowCH1 = nullptr, *chkSPAllowCH2 = nullptr, *chkSPAllowEvents = nullptr;
    QLineEdit *txtCH1SPMin = nullptr, *txtCH1SPMax = nullptr, *txtCH2SPMin = nullptr, *txtCH2SPMax = nullptr;
    QLineEdit *txtSPRHMin = nullptr, *txtSPRHMax = nullptr;
    QCheckBox *chkWFAllowCH1 = nullptr, *chkWFAllowCH2 = nullptr, *chkWFAllowExtEvent = nullptr;
    QLineEdit *txtCH1WFMin = nullptr, *txtCH1WFMax = nullptr, *txtCH2WFMin = nullptr, *txtCH2WFMax = nullptr;
    QLineEdit *txtWFRHMin = nullptr, *txtWFRHMax = nullptr;
    QLineEdit *txtJumpCountMin = nullptr, *txtJumpCountMax = nullptr;
    QCheckBox *chkAllowAutoStart = nullptr;
    QLineEdit *txtASDayMin = nullptr, *txtASDayMax = nullptr, *txtASHourMin = nullptr,
              *txtASHourMax = nullptr;
};
