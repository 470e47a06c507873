#pragma once
// The model state block of a controller link: values the status decoders, the command builders and
// the key pad of the chamber window keep for the chamber's controller model, under their property
// names. Plain stored values; the link's accessors add the rules some of them have.
#include <QString>

struct LinkModelState {
    int AuxOut1Mode = 1; // T4800 auxiliary output groups: 1 view, 2 editing
    int AuxOut2Mode = 1;
    int AuxOut3Mode = 1;
    QString QY3Ch2Unit = QStringLiteral(" %");
    int QY3Ch2Mode = -1;
    bool QY3RunMode = false;
    bool QY5RunMode = false;
    qint32 Y750Mode = -1;
    bool Y750RunMode = false; // follows Y750Mode (1: running)
    bool Y750CasCade = false;
    QString Y750_SP1 = QStringLiteral("0");
    QString Y750_SP2 = QStringLiteral("0");
    int InpScaleSel1 = 0;
    int InpScaleSel2 = 0;
    int WF4RunStepType = -1;
    int RunStatus = -1;
    int ProfileOneExists = -2; // WF4 only; -2 not yet read
    bool ProfileEditor = false;
    bool ProfileView = false;
    bool RunProfile = false;
    bool LogSetupFlag = false;
    bool AlarmSetupFlag = false;
    bool ExportFolderSetup = false;
    bool ChamberChanged = false;
    bool APP_AlarmEnable = false;
    qint32 PortErrorOffset = -1; // set once
};
