/*
 * Builds the auto-load wizard's single page on the shared wizard frame and drives its
 * AutoLoadWizard directly, passing no WizardFrame to the shell so that the shell's step rendering
 * and list wiring stay off. Every list or check-box signal, and each navigation click, goes
 * through Run. Run performs the wizard's handler, then either closes the window (after showing any
 * close notice) or re-renders the list, the check box, Clear All, the count and the status line
 * from the wizard's state. A show-now hook lets a handler push its status text mid-way; the
 * destructor removes that hook before m_wizard is destroyed.
 */
#include "wizards/frmAutoLoadWiz.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "coreui/MsgBox.h"
#include "wizards/WizListView.h"

// Captions give cmdNav 0 and 1; cancel index 1 makes Esc press cmdNav[1], "Clear All".
frmAutoLoadWiz::frmAutoLoadWiz(QWidget *parent)
    : frmWizardFrame(QStringLiteral("frmAutoLoadWiz"), nullptr,
        { QStringLiteral("Close / Cancel"), QStringLiteral("Clear All") }, 1, parent)
{
    setWindowTitle(QStringLiteral("Set Chamber AutoLoad"));
    fraAutolLoadrList = AddStepPage(0, QStringLiteral("Currently Defined Chambers"));
    fraAutolLoadrList->setObjectName(QStringLiteral("fraAutolLoadrList"));
    fraAutolLoadrList->show();
    auto *page = new QVBoxLayout(fraAutolLoadrList);
    auto *top = new QHBoxLayout;
    lblCaption = new QLabel(QStringLiteral("# Selected, Max. 5"), fraAutolLoadrList);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCurStep = new QLabel(fraAutolLoadrList);
    lblCurStep->setObjectName(QStringLiteral("lblCurStep"));
    lblCurStep->setFrameShape(QFrame::Box);
    lblCurStep->setMinimumWidth(30);
    top->addStretch();
    top->addWidget(lblCaption);
    top->addWidget(lblCurStep);
    page->addLayout(top);
    // With a null frame AddList connects none of the shell's handlers, so the connections below
    // are the list's only wiring.
    lvwChamberList = AddList(kAutoLoadList, { "Index", " Name", "Description" }, fraAutolLoadrList, true);
    lvwChamberList->setAccessibleName(fraAutolLoadrList->title());
    page->addWidget(lvwChamberList, 1);
    chkAutoLoad = new QCheckBox(QStringLiteral("Enable AutoLoad On Startup"), fraAutolLoadrList);
    chkAutoLoad->setObjectName(QStringLiteral("chkAutoLoad"));
    page->addWidget(chkAutoLoad);

    connect(lvwChamberList, &WizListView::keyDown, this,
        [this] { Run([this] { m_wizard.lvwChamberList_KeyDown(); }); });
    connect(lvwChamberList, &WizListView::mouseUp, this,
        [this] { Run([this] { m_wizard.lvwChamberList_MouseUp(); }); });
    connect(lvwChamberList, &WizListView::mouseDown, this, [this](bool hit) {
        // Capturing by reference only needs hit to outlive Run, which calls the action before it
        // returns.
        Run([&] {
            // The view's current selection is copied into the wizard's list model first, so the
            // mouse-down handler reads the row the operator picked.
            m_wizard.List().selected = lvwChamberList->SelectedRow();
            m_wizard.lvwChamberList_MouseDown(hit);
        });
    });
    connect(lvwChamberList, &WizListView::itemClick, this,
        [this](int row, bool selected) { Run([&] { m_wizard.lvwChamberList_ItemClick(row, selected); }); });
    connect(lvwChamberList, &WizListView::itemCheck, this,
        [this](int row, bool checked) { Run([&] { m_wizard.lvwChamberList_ItemCheck(row, checked); }); });
    connect(chkAutoLoad, &QCheckBox::clicked, this,
        [this](bool on) { Run([&] { m_wizard.chkAutoLoad_Click(on); }); });
    // The status line shows at once, before the handler goes on.
    m_wizard.setShowNowHook([this] {
        SetStatusText(m_wizard.StatusCaption());
        QCoreApplication::processEvents();
    });
    // Only the children that exist now get the key preview, so this comes after every control is
    // built.
    InstallKeyPreview();
}

frmAutoLoadWiz::~frmAutoLoadWiz()
{
    // The hook captures this; it is cleared while the window's members still exist.
    m_wizard.setShowNowHook({});
    // m_frame is null here, so this runs Form_Unload if no close ran it and disconnects every
    // child's signals from the window.
    DetachFrame();
}

void frmAutoLoadWiz::Form_Load()
{
    // Going through Run renders the loaded state, or closes at once when the load asked to close.
    Run([this] {
        m_wizard.Form_Load();
        if (m_wizard.List().enabled)
            lvwChamberList->setFocus();
    });
}

void frmAutoLoadWiz::Run(const std::function<void()> &action)
{
    action();
    if (m_wizard.CloseRequested()) {
        if (!m_wizard.CloseNotice().isEmpty()) {
            // Should this window close while the notice waits, the notice goes with it, and nothing of
            // the window is touched after it.
            const QPointer<frmAutoLoadWiz> self(this);
            MsgBox(m_wizard.CloseNotice(), QMessageBox::Ok, windowTitle(), QMessageBox::Warning,
                QMessageBox::Ok, this);
            // MsgBox runs its own event loop, during which the window can be deleted; the guard
            // then stops any use of this.
            if (!self)
                return;
        }
        CloseWizard();
        return;
    }
    // Reached only when no close was requested, so a closing window is never rendered.
    Render();
}

void frmAutoLoadWiz::Render()
{
    lvwChamberList->Render(m_wizard.List());
    {
        // The box's signals stay blocked while the wizard's value is written back, so the write
        // does not reach a handler.
        const QSignalBlocker b(chkAutoLoad);
        chkAutoLoad->setChecked(m_wizard.EnableAutoLoad());
    }
    chkAutoLoad->setEnabled(m_wizard.EnableAutoLoadEnabled());
    // cmdNav[1] is Clear All; its state comes from the wizard, not from the shell's Back logic.
    cmdNav[1]->setEnabled(m_wizard.ClearAllEnabled());
    picNav->setEnabled(m_wizard.NavEnabled());
    lblCurStep->setText(m_wizard.CountCaption());
    SetStatusText(m_wizard.StatusCaption());
}

// Overrides the shell's version, so there is no strip disabling and no frame rendering; index 0 or
// 1 goes straight to the wizard.
void frmAutoLoadWiz::NavClicked(int index)
{
    Run([&] { m_wizard.cmdNav_Click(index); });
}

void frmAutoLoadWiz::Form_Unload()
{
    // RunUnload's flag makes this run once, whether it comes from close, the destructor or
    // DetachFrame.
    m_wizard.Form_Unload();
}
