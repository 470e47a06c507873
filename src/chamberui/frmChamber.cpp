// The chamber window's life: binding, load into the main window's MDI area, the close by reason, and
// the factory through which FLoadChamber opens it.
#include "chamberui/frmChamber.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>

#include "chamberui/ChamberProfileEditor.h"
#include "chamberui/ReadingsOnly.h"
#include "core/ChamberWindowFactory.h"
#include "core/ProgramParts.h"
#include "coreui/ChildWindowFrame.h"
#include "coreui/CloseReason.h"
#include "coreui/MainWindowServices.h"
#include "coreui/modACSupportUi.h"

namespace
{

class ChamberWindowLoaderImpl : public ChamberWindowLoader
{
public:
    ChamberWindowLoaderImpl()
        : m_window(new frmChamber)
    {
    }
    ~ChamberWindowLoaderImpl() override
    {
        if (!m_loaded)
            delete m_window.data();
    }
    bool DBChamberSet(std::shared_ptr<clsChamber> record, OpError *) override
    {
        m_window->DBChamberSet(std::move(record));
        return true;
    }
    bool Load(OpError *error) override
    {
        m_loaded = m_window->Form_Load();
        if (!m_loaded)
            PassError(error,
                OpError { 429, QStringLiteral("frmChamber"),
                    QStringLiteral("There is no main window to open the chamber in") });
        return m_loaded;
    }

private:
    QPointer<frmChamber> m_window;
    bool m_loaded = false;
};

} // namespace

void RegisterChamberParts()
{
    Parts().chamberWindow = [] { return std::make_unique<ChamberWindowLoaderImpl>(); };
    RegisterChamberProfileEditor();
}

frmChamber::frmChamber()
    : m_model(std::make_unique<ChamberWindowModel>())
{
    setObjectName(QStringLiteral("frmChamber"));
}

frmChamber::~frmChamber()
{
    // The key preview watches the application's events for this window's controls: as the window
    // goes, its controls hide and are deleted after this object is no longer a frmChamber.
    delete m_keyPreview;
    m_keyPreview = nullptr;
    // The model's services may own widgets of this window; they go while it still exists.
    m_model.reset();
}

void frmChamber::DBChamberSet(std::shared_ptr<clsChamber> record)
{
    m_model->DBChamberSet(std::move(record));
}

bool frmChamber::Form_Load()
{
    QMdiArea *area = FMainMdiArea();
    if (!area)
        return false;
    PSetFormIcon(this);
    m_model->Form_Load();
    BuildWindow();
    RenderAll();
    InstallKeyPreview();
    // A station that may not change its chambers only watches them.
    if (!m_model->Options().enableChanges)
        new ReadingsOnly(this);
    ChamberWindowModel *m = m_model.get();
    connect(&m->Controls(), &ControlStore::ControlChanged, this, &frmChamber::RenderControl);
    connect(&m->Controls(), &ControlStore::ListChanged, this, &frmChamber::RenderList);
    connect(&m->Controls(), &ControlStore::GridChanged, this, &frmChamber::RenderGrid);
    connect(&m->Controls(), &ControlStore::PanelChanged, this, &frmChamber::RenderPanel);
    connect(&m->Controls(), &ControlStore::ToolButtonChanged, this,
        [this](const QString &, int index, const QString &key) {
            if (index == m_model->InterfaceID())
                RenderToolButton(key);
        });
    connect(m, &ChamberWindowModel::StateChanged, this, &frmChamber::RenderState);
    connect(m, &ChamberWindowModel::FocusTabControl, this, &frmChamber::FocusTabs);
    connect(m, &ChamberWindowModel::FlashTitle, this, [this] { QApplication::alert(this); });

    QMdiSubWindow *sub = AddChildWindow(area, this);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(windowIcon());
    sub->resize(780, 600);
    sub->show();
    m_model->StartTimers();
    if (m_model->State().windowEnabled)
        FocusTabs();
    return true;
}

void frmChamber::FocusTabs()
{
    // Not while the key pad has the tab control parked: hidden, it would be told to a screen reader
    // as focused while the keys stay where they are.
    if (m_tabs && m_tabs->isVisibleTo(this))
        m_tabs->setFocus();
}

QWidget *frmChamber::Control(const QString &name, int index) const
{
    return m_widgets.value(ControlStore::Key(name, index));
}

void frmChamber::closeEvent(QCloseEvent *event)
{
    if (m_unloaded) {
        event->accept();
        return;
    }
    if (!m_model->QueryUnload(FCloseReason(this))) {
        event->ignore();
        return;
    }
    m_unloaded = true;
    m_model->Form_Unload();
    event->accept();
}
