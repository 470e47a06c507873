#pragma once
// The program's single gateway to the configuration database AppSysDBA.mde: chamber rows, port rows,
// system options, the controller catalogue, the communication methods and the debug switches. One
// instance, GO_objDBMain, lives from start-up to shut-down; its one connection (a Qt SQL connection
// name, DBConn) is shared with every chamber window's controller link.
//
// Operations report success by their result. Operations whose errors reach their caller take an
// optional OpError to fill; the others fail towards their stated failure value. Only construction and
// the AMainAppID setter write the object's error-info record.
#include <QString>
#include <QVariant>

#include <memory>

#include "core/ErrorInfo.h"
#include "core/OpError.h"

class clsChamber;
class clsSysPort;
class ChamberWindowLoader;
class QSqlDatabase;

class clsDBMain
{
public:
    // Opens the connection and caches the controller catalogue, the method list and the auto-load
    // list. Never fails as a whole: a failed step is recorded in the error info (GetErrorInfo).
    clsDBMain();
    ~clsDBMain();
    clsDBMain(const clsDBMain &) = delete;
    clsDBMain &operator=(const clsDBMain &) = delete;

    // The error-info texts (number, description, procedure, module) joined by ",", then reset.
    QString GetErrorInfo() { return m_errorInfo.Take(); }
    // The connection name; a new, unopened connection is made when the object holds none.
    QString DBConn();

    // --- debug switches ---
    // DebugSwitchListString: "code,description" CR per active switch; empty when none or on error.
    QString FGetDebugSwitches();

    // --- system options ---
    qint32 AMainAppID() const { return m_appId; }
    // Nonzero: stores the id and loads its options (AllOptionSet tells whether that worked). Zero:
    // error 1006 in the error info.
    void setAMainAppID(qint32 lngValue);
    bool AllOptionSet() const { return m_allOptionSet; }
    bool GB_blnEnableChanges() const { return m_enableChanges; }
    qint32 GL_MAXLOGRECORDS() const { return m_maxLogRecords; }
    qint32 GL_MAXALARMLOGS() const { return m_maxAlarmLogs; }
    bool GB_blnSplashOption() const { return m_splashOption; }
    bool GB_blnAutoLoadEnable() const { return m_autoLoadEnable; }
    qint16 GB_MaxAutoLoad() const { return m_maxAutoLoad; }
    QString GS_strExportFolderName() const { return m_exportFolder; }
    // Keeps an existing folder (or file) exactly as given, else the program folder; writes the
    // option either way. The folder taken is in force for this run also when the write fails (error).
    void setGS_strExportFolderName(const QString &strExportFolderName, OpError *error = nullptr);
    // Reads one option of an application's row into ReturnVal, converted to its type; false (and
    // ReturnVal untouched) when the name is not an option column, there is no row, or on error.
    bool FGetOption(qint32 lngAppID, const QString &strOptionName, QVariant &ReturnVal);
    bool FGetOption(qint32 lngAppID, const QString &strOptionName, bool &ReturnVal);
    bool FGetOption(qint32 lngAppID, const QString &strOptionName, qint32 &ReturnVal);
    bool FGetOption(qint32 lngAppID, const QString &strOptionName, QString &ReturnVal);
    // Writes one option column of an existing row; false when the name is not an option column,
    // there is no row, the column cannot take the value, or on error (error filled). The option
    // properties keep their loaded values until the next start.
    bool FSetOption(
        qint32 lngAppID, const QString &strOptionName, const QVariant &strOptValue, OpError *error = nullptr);

    // --- chamber table ---
    qint32 FAddChamber(clsChamber &NewChamber, OpError *error = nullptr);
    bool FSaveChamber(clsChamber &ChamberData, OpError *error = nullptr);
    qint32 FNewChamber(clsChamber &NewChamber, OpError *error = nullptr);
    // False without error when the chamber has no row or its window is open.
    bool FDelChamber(qint32 lngChamberID, OpError *error = nullptr);
    bool FFindChamber(qint32 lngChamberID, clsChamber &ChamberData, OpError *error = nullptr);
    bool FCheckStationID(qint32 lngComMethodID, qint32 lngComID, qint32 lngStationId, qint32 lngChamberID,
        const QString &strPortSetup);
    bool FCheckDupStationID(qint32 lngComMethodID, qint32 lngComID, qint32 lngStationId, qint32 lngChamberID);
    // Opens the chamber's window through the registered ChamberWindowFactory. False without error
    // when the chamber has no row; false with error filled when the window could not be opened.
    bool FLoadChamber(qint32 lngChamberID, OpError *error = nullptr);
    bool FCheckQuarlexIPAddr(
        const clsChamber &ChamberData, const QString &strIPAddress, OpError *error = nullptr);
    bool FUpdateChamberField(int intChamberField, const clsChamber &ChamberData, OpError *error = nullptr);
    bool FUnLoadChamber(qint32 lngChamberID);
    // Clears the Loaded marks left by an earlier run; runs once per object (false the second time).
    bool FClearChambers();

    // --- chamber lists ---
    QString FGetChamberList(OpError *error = nullptr);
    QString FGetAutoLoadList(OpError *error = nullptr);
    qint32 FGetAutoLoadChamberCnt();
    QString FGetAutoLoadChamberList(OpError *error = nullptr);
    QString AutoLoadList() const { return m_autoLoadList; }

    // --- controller catalogue and mode look-ups ---
    QString GetControllerList() const { return m_controllerList; }
    qint16 FGetProgramID(qint16 intModeID);
    qint16 FCheckProgramID(qint16 intProgramID);
    QString FGetQY5_ALMStr(qint32 lngControllerID, qint16 intAlmID);

    // --- port table ---
    qint32 FPAddSysPort(clsSysPort &NewPort, OpError *error = nullptr);
    qint32 FPNewSysPort(clsSysPort &NewPort, OpError *error = nullptr);
    qint32 FPSaveSysPort(clsSysPort &OldPort, OpError *error = nullptr);
    // False without error when a chamber row names the port or it is not a defined port.
    bool FDelSysPort(qint32 lngComPortID, OpError *error = nullptr);
    bool FFindSysPort(qint32 lngComPortID, clsSysPort &PortData, OpError *error = nullptr);
    bool FGetComPort(qint32 lngComPortID, clsSysPort &PortInfo);
    qint32 FGetComPortType(qint32 lngComPortID);

    // --- port lists and checks ---
    QString GetCommMethodList() const { return m_commMethodList; }
    QString FGetDefinedPortListNew();
    QString FGetDefinedSystemPorts();
    QString FGetDefinedCommPortsNew();
    // The same list into a caller's text, as the port wizard reads it.
    void FGetDefinedCommPortsNew(QString &list) { list = FGetDefinedCommPortsNew(); }
    bool FGetDefGPIBPorts(QString &varList);
    bool FGetPortList(const QVariant &methodId, QString &strDbName, QString &strRstQry);
    qint32 FFindComPort(qint32 lngMethodID, const QString &strPortSetup);
    qint32 FFindServerPort(qint32 lngMethodID, const QString &strPortSetup);
    bool FFindDupTCPPort(qint32 lngComPortID, qint32 lngChamberID);
    qint32 FFindTCPIPAddr(const QString &StrAddr, qint32 MethodID);
    bool FFindGPIBPort(const QString &strGPIBPort);
    bool FCheckServerPortUse(qint32 lngComPortID, const QString &strGPIBCard);
    bool FCheckForLoadedPort(qint32 lngComPortID);
    bool FCheckGPIBAddr(qint32 lngComID, qint32 lngStationId);
    void FGetGPIBDeviceCounts();
    // True when a loaded chamber talks through GPIB board 0 or 1 (over a card port or a shared GPIB
    // device port); also true when the look-up fails, so that a probe never disturbs a live board.
    bool FGpibBoardInUse(qint32 board);

private:
    // The path of AppSysDBA.mde as start-up set it.
    static QString FilePath();
    QSqlDatabase Db() const;
    QString FBuildControllerList();
    QString FBuildCommMethodList();
    qint32 FGetDeletedChamberID();
    bool SaveChamberRow(clsChamber &ChamberData, bool resetQuarlex);
    void PCopyChamberToRow(const clsChamber &ChamberData, qint32 chamberId);
    bool FIsOptionName(const QString &name, QString *column = nullptr);
    bool FLoadOptions(qint32 appId);
    bool ReadOption(qint32 lngAppID, const QString &strOptionName, QVariant *value);
    qint32 FGetDeletedPortID();

    ErrorInfo m_errorInfo;
    bool m_chambersCleared = false;
    QString m_conn;
    QString m_controllerList;
    QString m_commMethodList;
    QString m_autoLoadList;
    std::unique_ptr<ChamberWindowLoader> m_windowBeingOpened;

    qint32 m_appId = 0;
    bool m_allOptionSet = false;
    bool m_enableChanges = false;
    qint32 m_maxLogRecords = 0;
    qint32 m_maxAlarmLogs = 0;
    bool m_splashOption = false;
    bool m_autoLoadEnable = false;
    qint16 m_maxAutoLoad = 0;
    QString m_profilePath;
    QString m_exportFolder;
};
