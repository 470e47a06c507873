#include "shell/frmChamberStandIn.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVBoxLayout>

#include "core/AppGlobals.h"
#include "core/ChamberWindowFactory.h"
#include "core/ProgramParts.h"
#include "coreui/CloseReason.h"
#include "core/Logs.h"
#include "coreui/MainWindowServices.h"
#include "core/clsChamber.h"
#include "core/clsDBMain.h"
#include "core/modACSupport.h"
#include "coreui/modACSupportUi.h"

namespace
{

const QString kCategory = QStringLiteral("Full Release Version");
const QString kDisconnected = QStringLiteral("Disconnected");

class ChamberStandInLoader : public ChamberWindowLoader
{
public:
    ChamberStandInLoader()
        : m_window(new frmChamberStandIn)
    {
    }
    ~ChamberStandInLoader() override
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
    QPointer<frmChamberStandIn> m_window;
    bool m_loaded = false;
};

} // namespace

void PRegisterChamberStandIn()
{
    if (!Parts().chamberWindow)
        Parts().chamberWindow = [] { return std::make_unique<ChamberStandInLoader>(); };
}

frmChamberStandIn::frmChamberStandIn()
{
    setObjectName(QStringLiteral("frmChamber"));
    auto *layout = new QVBoxLayout(this);
    m_details = new QLabel(this);
    m_details->setObjectName(QStringLiteral("lblDetails"));
    m_details->setTextFormat(Qt::PlainText);
    m_details->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_details);
}

frmChamberStandIn::~frmChamberStandIn() = default;

void frmChamberStandIn::DBChamberSet(std::shared_ptr<clsChamber> record)
{
    m_record = std::move(record);
}

bool frmChamberStandIn::Form_Load()
{
    QMdiArea *area = FMainMdiArea();
    if (!area || !m_record)
        return false;
    PSetFormIcon(this);
    PLogSession(
        QStringLiteral("Chamber form Load"), kCategory, QStringLiteral("Chamber form Loaded"), ChamberID());
    setWindowTitle(ChamberName());
    m_details->setText(QStringList {
        m_record->ChamberName(),
        m_record->ChamberDesc(),
        QStringLiteral("Controller: ") + m_record->ControllerName(),
        QStringLiteral("Port: ") + m_record->CommMethodName() + QStringLiteral(" - ") + m_record->GroupName(),
        QStringLiteral("Status: ") + kDisconnected,
    }
                           .join(u'\n'));
    QMdiSubWindow *sub = area->addSubWindow(this);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(windowIcon());
    sub->resize(440, 230);
    sub->show();
    return true;
}

qint32 frmChamberStandIn::ChamberID() const
{
    return m_record ? m_record->ChamberID() : 0;
}

QString frmChamberStandIn::ChamberName() const
{
    return m_record ? m_record->ChamberName() : QString();
}

QString frmChamberStandIn::ChamberStatus()
{
    // Status, the chamber alarm text and the program alarm text; this window raises no alarms.
    return kDisconnected + QString(5, u' ') + QString(5, u' ');
}

void frmChamberStandIn::closeEvent(QCloseEvent *event)
{
    if (m_unloaded) {
        event->accept();
        return;
    }
    switch (FCloseReason(this)) {
    case crCloseBox:
    case crProgram:
        // Never connected, so always "Disconnected": the operator's close goes ahead.
        break;
    case crOsRequest:
    case crParentClosing:
        PShowStatusMsg(QStringLiteral("Chamber shutting down ...  Please Wait..."), false);
        break;
    default:
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

void frmChamberStandIn::Form_Unload()
{
    m_unloaded = true;
    if (GO_objDBMain)
        GO_objDBMain->FUnLoadChamber(ChamberID());
    GB_blnChamberListChanged = true;
    PLogSession(
        QStringLiteral("Chamber form UnLoad"), kCategory, QStringLiteral("Chamber form UnLoad"), ChamberID());
}
