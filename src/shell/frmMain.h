#pragma once
// The program's main window: the MDI parent of the chamber windows and the other child windows. It
// builds the Chambers and Ports menus from the configuration database, opens chambers (from the menu
// and by auto-load at start), keeps the status line and status bar on its one-second timer, offers
// the support documents and the About box, and is the only way out of the program: its close request
// refuses while chamber windows are open and otherwise shuts down in order.
#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QSize>

#include <memory>

#include "coreui/CloseReason.h"
#include "coreui/MainWindowServices.h"

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QStatusBar;
class QTimer;
class AlertServerClient;
class ConfigWizards;
class ProfileEditorWindow;

class frmMain : public QMainWindow, public MainWindowServices
{
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // --- life cycle ---
    // The window's load, once: initialises the program-wide state, builds the menus, checks the
    // export folder, shows the window, runs auto-load and builds the support menus. A failing step
    // is written to the error log and ends the load there.
    void Form_Load();
    bool IsLoadedForm() const { return m_loaded; }
    QMdiArea *MdiArea() const override { return m_mdi; }
    QMdiArea *mdiArea() const { return m_mdi; }
    bool IsFormOpen(const QString &strFrmName) const;
    qint16 FCountChamberWindows() const;
    bool ExitRequested() const { return m_blnExitRequested; }
    // The operating system's request to end (a signal, the desktop session ending): the program shuts
    // down in order without asking and ends, whatever is under way, the operator's own exit still
    // asking its question included. Every dialog and menu up is closed as cancelled first, and the
    // shut-down runs once their loops have returned; should one not return within kEndLoopsBoundMs,
    // the program ends without closing its windows, its databases closed and the error log saying so.
    void PEndForSystem(CloseReason reason);
    // "height;width" of the window at the end of its load; empty before.
    QString Tag() const { return m_tag; }
    // The base size (twips) the layout scales from: 11520 x 8920 on a screen above 768 x 576 pixels,
    // else half the screen.
    static QSize FResizeBase(const QSize &screenPixels);

    // --- menus ---
    void PBuildChamberMenu();
    void PBuildPortMenu();
    void PSetSplashOption(bool blnShow);
    bool SplashOption() const { return m_blnSplashOption; }

    // --- timer, status line, status bar ---
    void PShowStatusMsg(const QString &text, bool keep = false) override;
    void PUpdateStatusBar();
    void tmrMain_Timer();
    qint16 MsgAge() const { return m_intMsgAge; }
    // The status bar panel with this key ("Active", "ActiveChamber", "ChamberStatus").
    QLabel *Panel(const QString &key) const;

    // --- auto-load ---
    void CheckForAutoLoad();

    // --- support documents ---
    void PBuildPDFMenus();

    // --- commands (the menus call these; index is the member of a menu item array) ---
    void mnuCExit_Click();
    void mnuDCList_Click(int index);
    void mnuDCTitle_Click();
    void mnuDPList_Click(int index);
    void mnuCControl_Click(int index);
    void mnuCPort_Click(int index);
    void mnuSAutoload_Click();
    void mnuSplashScreen_Click();
    void mnuStartEditor_Click();
    void mnuOvelinStart_Click();
    void mnuWWindow_Click(int index);
    void mnuHAbout_Click();
    void mnuShowForm_Click();
    void mnuWindowTileVertical_Click();
    void mnuAcrobatReader_Click();
    void mnuDPDFlist_Click(int index);

    // The generic profile editor while it is open, else nullptr.
    ProfileEditorWindow *ProfileEditor() const { return m_frmProfileEditor.get(); }

    // --- controls, named as the window's controls are ---
    QMenu *mnuFile = nullptr;
    QMenu *mnuPrefSetup = nullptr;
    QAction *mnuSplashScreen = nullptr;
    QAction *mnuSAutoload = nullptr;
    QAction *mnuCExit = nullptr;
    QMenu *mnuChambers = nullptr;
    QMenu *mnuChamberSetup = nullptr;
    QMap<int, QAction *> mnuCControl;
    QAction *mnuDCTitle = nullptr;
    QList<QAction *> mnuDCList;
    QAction *mnuSF9 = nullptr;
    QMenu *mnuPortS = nullptr;
    QMenu *mnuPortSetup = nullptr;
    QMap<int, QAction *> mnuCPort;
    QAction *mnuDPTitle = nullptr;
    QList<QAction *> mnuDPList;
    QAction *mnuS3 = nullptr;
    QMenu *mnuProfileEditor = nullptr;
    QAction *mnuStartEditor = nullptr;
    QMenu *mnuOvelin = nullptr;
    QAction *mnuOvelinStart = nullptr;
    QMenu *mnuSupportDocs = nullptr;
    QMenu *mnuVManual = nullptr;
    QAction *mnuAcrobatReader = nullptr;
    QMenu *mnuDSupList = nullptr;
    QList<QAction *> mnuDPDFlist;
    QMenu *mnuWindow = nullptr;
    QMap<int, QAction *> mnuWWindow;
    QMenu *mnuHelp = nullptr;
    QAction *mnuHAbout = nullptr;
    QAction *mnuActiveControl = nullptr;
    QMenu *mnuDebugSwt = nullptr;
    QAction *mnuShowForm = nullptr;
    QAction *mnuWindowTileVertical = nullptr;
    QTimer *tmrMain = nullptr;
    QWidget *picMain = nullptr;
    QLabel *lblDisplay = nullptr;
    QLabel *lblMessage = nullptr;
    QStatusBar *stsAppBar = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Tab with the focus on nothing goes round the active child window, never into one behind it.
    bool focusNextPrevChild(bool next) override;

private:
    // Building the controls (frmMain_controls.cpp).
    void BuildMenus();
    void BuildChamberAndPortMenus();
    void BuildBottomStrip();
    void RebuildWindowList();
    // After the auto-load: the last chamber window opened becomes the active one, with the focus.
    void ActivateLastChamberWindow();
    // Appends member array.size() of a menu item array, placed before `before` (or at the end).
    QAction *AddListItem(QMenu *menu, QAction *before, const QString &arrayName, QList<QAction *> &array,
        void (frmMain::*handler)(int));
    // Destroys the members above 0.
    static void TrimList(QList<QAction *> &array);

    // Life cycle (frmMain.cpp).
    bool Form_QueryUnload(CloseReason reason);
    // The load's error record, with the error's own number and source.
    static void PLogLoadError(const struct OpError &error);
    bool FPrepareShutdown(bool blnGo);
    // PEndForSystem's shut-down, once no loop runs under it.
    void PShutDownForSystem(CloseReason reason);
    // PEndForSystem's end when a loop did not return.
    void PEndLeavingWindows();
    // Tells the alert server this program started to stop (ServerCmd 3), and that it runs no more.
    void PTellAlertServerToStop();
    // Closes the profile editors on the screen for the program's exit; each asks about its unsaved
    // steps as its Close does. False when one stays open.
    bool FCloseProfileEditors();
    void Form_Unload();
    void Form_Resize();
    void PCheckExportFolder();
    bool FAlertServerStop(bool blnShutdown);
    void PlaceAlertStatusWindow();

    // Status bar (frmMain_status.cpp).
    void PShowActiveControl();
    void PSetChamberPanels(const QString &name, const QString &status);

    // Support documents (frmMain_docs.cpp).
    void PShowDocumentProblem(int mode, const QString &text);

    QMdiArea *m_mdi;
    bool m_loaded = false;
    bool m_unloaded = false;
    bool m_inClose = false;
    bool m_endingForSystem = false;
    bool m_blnExitRequested = false;
    bool m_blnSplashOption = false;
    qint16 m_intMsgAge = 0;
    QString m_tag;
    QSize m_resizeBase;
    QMap<QString, QLabel *> m_panels;
    QList<QAction *> m_windowListItems;
    std::shared_ptr<ConfigWizards> m_wizards;
    std::unique_ptr<ProfileEditorWindow> m_frmProfileEditor;
    std::unique_ptr<AlertServerClient> m_objAlertServer;
};
