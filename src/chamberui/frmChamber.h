#pragma once
// The chamber window: an MDI child of the main window, one per loaded chamber. It is a view: the
// chamber's state and procedures live in its ChamberWindowModel; this class builds one widget per
// control of the model's panel tables (named as the control, so tests and tools find it by
// objectName), mirrors every change of the model's controls, and forwards the operator's clicks, keys
// and tab changes to the model. The implementation is split by concern: frmChamber_<concern>.cpp.
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <memory>

#include "chamber/ChamberWindowModel.h"
#include "coreui/ChamberWindowView.h"

class QAbstractButton;
class QKeyEvent;
class QLabel;
class QTabWidget;
class QTreeWidget;
class QToolButton;
struct PanelEntry;

class frmChamber : public QWidget, public ChamberWindowView
{
    Q_OBJECT
public:
    frmChamber();
    ~frmChamber() override;

    ChamberWindowModel &Model() { return *m_model; }

    // Binds the window to its chamber (the record goes to the model's link).
    void DBChamberSet(std::shared_ptr<clsChamber> record);
    // The load: the model's load sequence, the widgets, the MDI child shown, the status timer started.
    // False when there is no main window to open in.
    bool Form_Load();

    // The widget of a control, or nullptr (controls of other models' panels have none).
    QWidget *Control(const QString &name, int index = -1) const;

    // ----- ChamberWindowView -----
    qint32 ChamberID() const override { return m_model->ChamberID(); }
    QString ChamberName() const override { return m_model->ChamberName(); }
    QString ChamberStatus() override { return m_model->ChamberStatus(); }
    bool ChamberStatusChange() const override { return m_model->ChamberStatusChange(); }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class KeyPreview;
    // Gives the tab control the focus, as the model asks after a command or a key pad key.
    void FocusTabs();
    // The window's frame in the main window (its MDI sub-window), or the window itself.
    QWidget *Frame() const;
    // Whether the control is part of this window, its frame included.
    bool Holds(const QWidget *w) const;
    // frmChamber_build.cpp
    void BuildWindow();
    void NameDisplays();
    QWidget *MakeWidget(const PanelEntry &e, QWidget *parent);
    void Place(const PanelEntry &e, QWidget *w);
    QWidget *BuildToolBar();
    QWidget *BuildStatusBar(const QString &bar, int index, const QStringList &keys);
    // frmChamber_render.cpp
    void RenderControl(const QString &name, int index);
    void NameButton(QAbstractButton *b);
    void RenderList(const QString &name, int index);
    void RenderGrid(const QString &name);
    void RenderPanel(const QString &bar, int index, const QString &key);
    void RenderToolButton(const QString &key);
    void RenderState();
    void RenderAll();
    bool Covered(const QString &key) const;
    // frmChamber_input.cpp
    void ConnectInput(const PanelEntry &e, QWidget *w);
    void OnButton(const QString &name, int index);
    void OnListClicked(const QString &name, int row);
    bool OnStepListKey(QTreeWidget *list, QKeyEvent *event);
    // A key typed anywhere in the window, before the control with the focus sees it: the key pad's
    // keys while it is open. True when the key pad took it.
    bool PreviewKey(QKeyEvent *event);
    // When the focus is on a control of this window that is no longer shown (or `lost`, the control
    // the operator just used, gave it up to nothing), gives it to a shown one: the key pad's keys
    // while it is open, else the first control of the nearest part of the window still shown.
    void KeepFocusShown(QWidget *lost = nullptr);
    void QueueFocusCheck();
    void InstallKeyPreview();

    std::unique_ptr<ChamberWindowModel> m_model;
    QObject *m_keyPreview = nullptr; // the KeyPreview, a child: deleted first as the window goes
    QHash<QString, QWidget *> m_widgets; // by ControlStore::Key(name, index)
    QHash<QString, QLabel *> m_panels; // status-bar panels by "bar|index|key"
    QHash<QString, QToolButton *> m_toolButtons; // by key
    QHash<QString, QStringList> m_cells; // "parent|row|col" -> controls sharing the cell, in order
    QHash<QString, QString> m_cellOf; // control key -> its cell
    QSet<QString> m_emptyFrames; // frames that hold only raw-value stores: never shown
    QWidget *m_content = nullptr;
    QTabWidget *m_tabs = nullptr;
    bool m_rendering = false;
    bool m_unloaded = false;
    bool m_stepListKey = false; // a step list is handling a key the window passed on to it
    bool m_keyPadShown = false;
    bool m_focusCheckQueued = false;
};

// The chamber library's parts (core/ProgramParts.h): the chamber window FLoadChamber opens and the
// profile editor its windows open.
void RegisterChamberParts();
