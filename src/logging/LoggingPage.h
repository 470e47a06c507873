#pragma once
// The chamber window's "Process Logging Setup" page: the choice of logged variables and interval,
// logging on and off with its one-second timer that writes a row when the interval is due, the clear
// of the chamber's stored log, and the export of the log to a comma-separated file in the program's
// export folder. Every button goes through one handler that asks for a communicating chamber whose
// units are settled.
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "core/clsCLogData.h"
#include "logging/LogFieldCodes.h"

class ChamberLinkView;
class ChamberPageHost;
class DisplayUUT;
class LogColumnSource;
class LogUUTCTL;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

class LoggingPage : public QWidget
{
    Q_OBJECT
public:
    LoggingPage(ChamberPageHost &host, ChamberLinkView &cntrlr, QWidget *parent = nullptr);
    ~LoggingPage() override;

    // The Tavrel 5's unit-under-test controls, when the window has them.
    void SetUutControls(LogUUTCTL *selection, std::array<DisplayUUT *, 8> displays);
    // Extra column sources (the multi-sensor box), logged after the chamber's own columns.
    void AddLogColumnSource(LogColumnSource *source) { m_sources.push_back(source); }
    // A source that goes before the page (its service ends first) takes itself out.
    void RemoveLogColumnSource(LogColumnSource *source) { std::erase(m_sources, source); }

    // ----- set-up -----
    // Loads the chamber's stored set-up; once, at window load.
    void PLoadLogSetup();
    // Stores the set-up in the chamber record.
    void PSaveLogSetup();
    // The key pad's commit of a new interval: "" when taken, else the message to show.
    QString FCommitLogInterval(const QString &entry);
    // The one entry of every logging button (0 to 9).
    void OnLogButtonClick(int index);
    // Enables the variable selection on connect, disables it on disconnect.
    void PEnableLogSelect(bool enable);
    // The window's disconnect: logging off, any export or clear of this window stopped.
    void PStopForDisconnect();

    // ----- the logging timer -----
    void OnLogDataTimer();
    bool TimerActive() const { return m_tmrLogData.isActive(); }
    clsCLogData &LogData() { return m_logData; }

    // ----- export -----
    // Builds the column list and title and has the store write the file. True when written; a failure
    // fills *failure (when given) with what happened.
    bool FExportLogData(const QString &fileName, DbFailure *failure = nullptr);

    // Controls, by their names.
    QPushButton *cmdlog(int index) const { return m_cmdlog[static_cast<size_t>(index)]; }
    QCheckBox *chkField(int index) const { return m_chkField[static_cast<size_t>(index - 1)]; }
    QLabel *lblLogInfo(int index) const { return m_lblLogInfo[static_cast<size_t>(index)]; }
    QGroupBox *fraDataLog() const { return m_fraDataLog; }
    QGroupBox *fraLog1() const { return m_fraLog1; }
    QGroupBox *fraLog2() const { return m_fraLog2; }
    QGroupBox *fraExportFile() const { return m_fraExportFile; }
    QGroupBox *fraExportFolder() const { return m_fraExportFolder; }
    QFrame *fraLogCntrl() const { return m_fraLogCntrl; }
    QLineEdit *txtExportFilename() const { return m_txtExportFilename; }
    QLabel *lblExportSts() const { return m_lblExportSts; }
    QLabel *lblExportFolderName() const { return m_lblExportFolderName; }
    QLabel *lblNewExportFolderName() const { return m_lblNewExportFolderName; }
    QComboBox *ExpDrive() const { return m_expDrive; }
    QListWidget *ExpDir() const { return m_expDir; }
    QProgressBar *prgLogWork() const { return m_progress; }
    // The folder the folder list shows.
    QString ExpDirPath() const { return m_dirPath; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    QGroupBox *buildExportFile();
    QGroupBox *buildExportFolder();
    void PLogAction(int index);
    void enableButtons(int first, int last, bool enable);
    void setCount(qint32 count);
    // Tells the operator once of a data log the store found replaced, and counts again from the store.
    void PTellLogFileChange();
    void onLogFileChanged();
    qint32 count() const;
    std::array<int, 8> boxValues() const;
    bool anyBoxChecked() const;
    void onFieldToggled();
    void onUpdateRecCount(qint32 remaining);
    void onExportProgress(qint32 rows);
    void startProgress(qint32 total);
    void stopProgress();
    void showPage(bool dataLog, bool exportFile, bool exportFolder);

    void actionLogging();
    void actionClear();
    void actionClearSelections();
    void actionExportOpen();
    void actionExport();
    void actionCancelExport();
    void actionChangeFolder();
    void actionFolderOk();
    void actionFolderCancel();
    void onNameChanged();
    void onNameEnter();
    void onDriveChanged(int index);
    void onDirClicked(const QString &entry);
    bool onDirKey(const QKeyEvent &key);
    void setDirPath(const QString &path);
    QString exportFolderOption() const;
    void setExportFolderOption(const QString &folder);

    ChamberPageHost &m_host;
    ChamberLinkView &m_cntrlr;
    clsCLogData m_logData;
    QTimer m_tmrLogData;
    // The store's count of data-log files replaced, as this window last told it.
    int m_logFileChanges = 0;
    std::optional<LogFieldCodeList> m_logFieldCodes;
    LogUUTCTL *m_uutSelection = nullptr;
    std::array<DisplayUUT *, 8> m_uutDisplays {};
    std::vector<LogColumnSource *> m_sources;

    std::array<QPushButton *, 10> m_cmdlog {};
    std::array<QCheckBox *, 8> m_chkField {};
    std::array<QLabel *, 3> m_lblLogInfo {};
    QFrame *m_fraLogCntrl = nullptr;
    QGroupBox *m_fraDataLog = nullptr;
    QGroupBox *m_fraLog1 = nullptr;
    QGroupBox *m_fraLog2 = nullptr;
    QGroupBox *m_fraExportFile = nullptr;
    QGroupBox *m_fraExportFolder = nullptr;
    QLineEdit *m_txtExportFilename = nullptr;
    QLabel *m_lblExportFolderName = nullptr;
    QLabel *m_lblExportSts = nullptr;
    QLabel *m_lblNewExportFolderName = nullptr;
    QComboBox *m_expDrive = nullptr;
    QListWidget *m_expDir = nullptr;
    QProgressBar *m_progress = nullptr;
    QString m_dirPath;
    qint32 m_progressBase = 0;
};
