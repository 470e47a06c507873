#pragma once
// Program-wide values: one instance each, alive for the whole run, read and written only on the GUI
// thread. Their writers and readers are the start-up services, the main window and the windows that
// flag list changes.
#include <QString>

class clsDBMain;
class clsDBSupport;
class clsDBLogData;
class QSqlDatabase;

extern QString GS_strAppPath;
extern QString GS_strErrLogFile;
extern QString GS_strSessionLogFile;
extern QString GS_strPDFPattern;
extern QString GS_strPDFFolder;
extern QString GS_strDBAFile;
extern QString GS_strLOGFile;
extern QString GS_strSUPFile;
extern QString GS_strDBADataSource;
extern QString GS_strLOGDataSource;
extern QString GS_strSUPDataSource;

extern clsDBMain *GO_objDBMain;
extern clsDBSupport *GO_objDBSupport;
extern clsDBLogData *GO_objDBLogData;
// The three shared connections are Qt connection names (QSqlDatabase::database(name) gives the
// handle); empty while not set.
extern QString GO_conDBMain;
extern QString GO_conDBSupport;
extern QString GO_conDBLogData;

extern bool GB_blnDebugEnable;
extern double GD_dblDebugSwitches;
extern bool GB_blnChamberListChanged;
extern bool GB_blnPortListChanged;
extern qint16 GI_intChamberOp;
extern qint16 GI_intPortOp;
extern bool GB_blnAlertServerOn;
extern qint32 GL_lngActiveChamberID;
extern qint32 GL_lngStatusChamberID;
extern bool GB_blnManualMsgShown;
extern bool GB_blnPDFMsgShown;
extern QString GS_strProgAlarmText;
extern QString GS_strProgAlarmSource;
extern QString GS_strProfilePath;
extern QString GS_strProfileFolder;
// Devices per GPIB board 0 and 1; -1 until counted.
extern qint32 GI_intGPIBCount[2];
