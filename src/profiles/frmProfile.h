#pragma once
// The profile editor window. It holds one profile (a clsProfileList), shows it as a step list with
// the panel of the selected step below it, as a graph, or replaces both by the set-up page of the
// editor limits and display settings, and reads and writes profile files (.mvp, .tvp).
//
// Two kinds of owner create editors, and several editors can be open at once:
// - a chamber window keeps at most one editor for its chamber (ChamberID not 0);
// - the main window's "Start Editor" opens the generic editor (ChamberID 0), which can edit and save
//   profiles but offers nothing to a chamber.
//
// How a chamber window uses it:
//   auto *editor = new frmProfile;              // top-level window, no parent
//   editor->setChamberID(link.ChamberID());     // these three before Show() or OpenProfile():
//   editor->setChamberName(link.ChamberName()); // they name the settings section and the caption
//   editor->setChamberMode(link.ChamberMode()); // and pick the default channel types
//   editor->Show();                             // modeless; loads the window on first show
//   ...
//   if (editor->ProfileReady())                 // saved, and no change since
//       link.ProfileDownload(editor->ProfileData(), editor->ProfileName());
// For a download without showing the editor: create it, set the three values, call OpenProfile()
// (the operator picks a file), then read ProfileReady / ProfileData / ProfileName and Unload() it.
// Once a second the owner checks IsVisible(); an editor the operator has closed is hidden and is then
// unloaded by its owner.
//
// Closing: every close() of a shown editor holding unsaved changes (its close box, Alt+F4, the
// program's exit) asks Close's question first and is refused when the operator cancels or the save
// does not happen; a close while the program ends for the operating system or the desktop session
// (FClosingFor) does not ask. Unload() never asks: an owner that lets an editor go while the operator
// may still want it closes it instead.
//
// Lifetime: never delete an editor directly. Unload() hides it and deletes it with deleteLater();
// while one of its questions, its file dialogs or a drag of a step waits (they keep the event loop
// running, so the owner's timers and a chamber disconnect can run meanwhile) the deletion waits until
// that wait returned. Its step-list pop-up menu goes with it. The system's request to end closes them
// first, as cancelled, and waits for them.
// Hold the pointer in a QPointer.
//
// Unattended runs: questions go through FShowMsgBox (frmMsgBox.h), file dialogs through
// FOpenDialogSetHook (frmOpen.h); under MERVANE32_AUTOANSWER without a hook every file dialog is
// cancelled.
#include <QDateTime>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <map>
#include <memory>

#include "profilemodel/ProfileGraph.h"
#include "profilemodel/ProfileLimits.h"
#include "profilemodel/clsProfileList.h"
#include "profiles/StepPanelControls.h"

class QAction;
class QComboBox;
class QLabel;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class ProfileChart;
class StepListView;

class frmProfile : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmProfile(QWidget *parent = nullptr);
    ~frmProfile() override;

    // ---- What owners use ----
    void setChamberID(qint32 id) { m_chamberId = id; }
    void setChamberName(const QString &name) { m_chamberName = name; }
    void setChamberMode(qint32 mode) { m_chamberMode = mode; }
    qint32 ChamberID() const { return m_chamberId; }
    QString ChamberName() const { return m_chamberName; }
    qint32 ChamberMode() const { return m_chamberMode; }
    // Path of the profile file last read or written, "" for none.
    QString ProfileName() const { return m_profileName; }
    // True exactly when the profile was loaded, saved to a chamber profile file or read from a file,
    // and has not been changed since. An editor that was never shown and read no file says False.
    bool ProfileReady() const { return m_blnProfileSaved && !m_blnUnsavedChanges; }
    // The profile hand-off text (ProfileDataString) of the step list.
    QString ProfileData() const { return m_list.ProfileData(); }
    // Asks (when there are unsaved changes) whether to drop them, lets the operator choose a file and
    // reads it. True when a file was chosen, also when reading it failed (ProfileReady then says so);
    // False when the operator declined or cancelled, or a dialog of this editor is already up. Works
    // on an editor that was never shown; its settings are loaded first, so a Fahrenheit Tavrel V file
    // comes back in Celsius.
    bool OpenProfile();
    // Shows the window modeless (loading it the first time), or brings it back to normal size and to
    // the front.
    void Show();
    // Hides the window, unloads it and deletes it later (see Lifetime above).
    void Unload();

    // ---- The editor's own operations (public as the other parts of the editor call them) ----
    void MarkChanges(bool saved);
    qint16 ProfileMsgBox(const QString &prompt, qint16 buttons, const QString &title);
    void GenericError(qint32 errorNum, const QString &errorDesc, const QString &errLoc);
    bool CheckRangeLimit(float val, qint16 minVal, qint16 maxVal) const;
    QString ConvertTemp(float temp, qint16 channel);
    float FConvertTemp(float temp, qint16 channel);
    float ConvertTempToInternal(const QString &temp, qint16 channel);
    bool ValidateStep(const clsSTEP &step, QString &text);
    void InitLimits();
    void LoadIniValues();
    void ReadProfileLimits();
    void CreateDefaultIniFile();
    // Writes the limits to profiler.ini and announces a new generation. False when the file could not
    // be written (the reason is kept for the caller's one message).
    bool WriteProfileLimits();
    void UpdateGraph();
    bool ResetGraphStepList();
    bool GetNextDrawStep(clsSTEP &tstep, bool updateCounter);
    void OnNewOpen();
    void OnNewSave();
    void OnNewSaveAs();

    // Toolbar commands, by the key of their button ("TB_NEW", ...); any other key does nothing.
    void Toolbar1_ButtonClick(const QString &key);
    QAction *ToolbarButton(const QString &key) const;

    // Step list events and commands.
    void ProgList_ItemClick(int row); // row: 1-based
    void ProgList_DblClick();
    void ProgList_OLEDragDrop(int targetRow); // the row under the drop point, 0 for none
    void MnuPopupChange_Click();
    void MnuPopupCopy_Click();
    void MnuPopupPaste_Click();
    void mnuPopupAdd_Click();
    // The step type editor laid over the list: Enter (13) applies, Escape (27) drops the change.
    void cbStepType_KeyDown(int keyCode);

    // Step panels: Apply with index 0 (the button) or 1 (before the list moves to another step).
    void cmdApply_Click(int stepType, int index = 0);
    void cmdCancel_Click(int stepType);

    // Set-up page.
    void RefreshLimits();
    bool CheckLimitChanges();
    void OnSetupApply();
    void OnSetupCancel();
    void OnSetupOK();

    // ---- State, for the owner's checks and for tests ----
    bool FormLoaded() const { return m_blnFormLoaded; }
    bool UnsavedChanges() const { return m_blnUnsavedChanges; }
    bool StepChanged() const { return m_blnStepChanged; }
    bool InsertMode() const { return m_blnInsertMode; }
    bool GraphView() const { return m_graphView; }
    // The current step number as the list keeps it ("" for none).
    QString CurrentStepTag() const { return m_currentTag; }
    const clsProfileList &Steps() const { return m_list; }
    ProfileLimitsType ProfileLimits;
    ProfileDisplay Display; // CH1Type, CH2Type, ShowCelcius
    qint32 LimitsGenerationSeen = 0;
    const ProfileGraphDrawing &Graph() const { return m_graph; }
    QString StatusText() const;
    QString ModeText() const;

    QTreeWidget *ProgList = nullptr;
    QComboBox *cbStepType = nullptr;
    ProfileChart *progGraph = nullptr;
    StepPanelControls P;
    SetupPageControls S;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class StepListView;
    // frmProfile.cpp
    void Form_Load();
    void Form_Resize();
    void Form_Unload();
    void buildToolbar();
    void setButtons(const QStringList &keys, bool visible, QWidget *focusTo = nullptr);
    void OnNew();
    void OnClose();
    // Close's question about unsaved changes, and the save its Yes asks for. True when the window may
    // go: no unsaved changes, No, or Yes and the profile stored.
    bool FQueryClose();
    void OnGraph();
    void OnEditMode();
    void OnExtents();
    void OnSetup();
    void Timer2_Timer();
    void tbSetup_Click(int tabBeingLeft);
    int firstVisiblePanel() const;
    void hideAllPanels();
    void focusAfterSwap(const QPointer<QWidget> &before, QWidget *to);
    void finishPendingUnload();
    // frmProfile_panels_build.cpp
    void buildPanels(QWidget *host);
    void connectPanelRules();
    // frmProfile_panels.cpp
    void ShowStepData(const clsSTEP &step);
    void ShowSetpointData(const clsSTEP &step);
    void ShowHoldData(const clsSTEP &step);
    void ShowLoopData(const clsSTEP &step);
    void ShowStartData(const clsSTEP &step);
    void ShowStopData(const clsSTEP &step);
    void UpdateStepData();
    void UpdateSetpointData(const clsSTEP &step);
    void UpdateHoldData(const clsSTEP &step);
    void record();
    void setpointChanged(QLineEdit *box);
    void optionControl(QLineEdit *box);
    void optionDontControl(QLineEdit *box);
    void setUnitLabels(const std::array<QLabel *, 2> &labels);
    QString displaySetpoint(float value, qint16 channel);
    clsSTEP currentStoredStep();
    qint16 currentStepNumber() const;
    // frmProfile_list.cpp
    void RedrawProgramHeaders();
    void RedrawProgramList(bool withHeaders);
    void selectRow(int row, bool scroll);
    int selectedRow() const;
    void addStep(qint16 type, const char *source);
    void OnInsert();
    void OnDelete();
    void openTypeEditor(bool byLabelEdit, const char *source);
    void ProgList_MouseDown(const QPoint &pos);
    void ProgList_MenuKey();
    void ProgList_StartLabelEdit();
    void popupMenu(const QPoint &globalPos, const char *source);
    bool startDrag(int row);
    // frmProfile_setup.cpp
    void buildSetupPage(QWidget *host);
    void setupEnableRules();
    bool copyPageToLimits();
    // frmProfile_files.cpp
    void ReadProfileFile(const QString &path);
    void ReadTvpFile(const QString &path);
    bool WriteProfileFile(const QString &path, bool askOverwrite);
    bool WriteTvpFile(const QString &path);
    void markLoaded(const QString &path);
    bool ShowOpenSaveDialog(bool save, QString &path, bool modal);
    bool chooseCloseSavePath(QString &path);
    void reportWriteFailure(const QString &where, const QString &reason);

    clsProfileList m_list;
    qint32 m_chamberId = 0;
    QString m_chamberName;
    qint32 m_chamberMode = 0;
    QString m_profileName;
    bool m_blnFormLoaded = false;
    bool m_blnProfileSaved = false;
    bool m_blnUnsavedChanges = false;
    bool m_graphView = false;
    qint16 m_intHiddenPanel = -1;
    bool m_tabBusy = false;
    int m_setupTab = 0;
    bool m_blnStepChanged = false;
    bool m_blnRecordChanges = false;
    std::map<QLineEdit *, QString> m_setpointMarks;
    QString m_currentTag;
    bool m_blnInsertMode = false;
    bool m_blnStepCopied = false;
    std::unique_ptr<clsSTEP> m_objCopiedStep;
    bool m_settingsLoaded = false;
    qint32 m_failedLimitsGeneration = -1;
    QString m_lastWriteError;
    bool m_dialogUp = false;
    int m_busy = 0;
    bool m_unloadPending = false;
    bool m_unloaded = false;
    ProfileGraphWalk m_walk;
    ProfileGraphDrawing m_graph;

    QToolBar *m_toolbar = nullptr;
    std::map<QString, QAction *> m_tb;
    QLabel *m_pnlStatus = nullptr;
    QLabel *m_pnlMode = nullptr;
    QTimer *Timer2 = nullptr;
    QWidget *m_central = nullptr;

    friend class BusyScope;
};
