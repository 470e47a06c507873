#include "core/AppGlobals.h"

QString GS_strAppPath;
QString GS_strErrLogFile;
QString GS_strSessionLogFile;
QString GS_strPDFPattern;
QString GS_strPDFFolder;
QString GS_strDBAFile;
QString GS_strLOGFile;
QString GS_strSUPFile;
QString GS_strDBADataSource;
QString GS_strLOGDataSource;
QString GS_strSUPDataSource;

clsDBMain *GO_objDBMain = nullptr;
clsDBSupport *GO_objDBSupport = nullptr;
clsDBLogData *GO_objDBLogData = nullptr;
QString GO_conDBMain;
QString GO_conDBSupport;
QString GO_conDBLogData;

bool GB_blnDebugEnable = false;
double GD_dblDebugSwitches = 0;
bool GB_blnChamberListChanged = false;
bool GB_blnPortListChanged = false;
qint16 GI_intChamberOp = 0;
qint16 GI_intPortOp = 0;
bool GB_blnAlertServerOn = false;
qint32 GL_lngActiveChamberID = 0;
qint32 GL_lngStatusChamberID = -1;
bool GB_blnManualMsgShown = false;
bool GB_blnPDFMsgShown = false;
QString GS_strProgAlarmText;
QString GS_strProgAlarmSource;
QString GS_strProfilePath;
QString GS_strProfileFolder;
qint32 GI_intGPIBCount[2] = {-1, -1};
