#include "alarms/OvelinClient.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>

#include "alarms/OvelinLink.h"
#include "alarms/frmAlertStatus.h"
#include "core/AppGlobals.h"
#include "core/Logs.h"
#include "core/clsDBLogData.h"
#include "coreui/MainWindowServices.h"
#include "platform/ProgramFolder.h"

Q_LOGGING_CATEGORY(lcOvelinClient, "mervane32.alarms.ovelinclient")

OvelinClient *OvelinClient::s_current = nullptr;

namespace
{
// Error numbers of the start path as the operator sees them: the server could not be reached or
// started, and a call to it failed.
constexpr int kErrCannotCreate = 429;
constexpr int kErrCallFailed = 440;

const QString kStart = QStringLiteral("Start Ovelin");
const QString kStop = QStringLiteral("Stop Ovelin");

QString ClientName()
{
    return ProgramName();
}
} // namespace

OvelinClient::OvelinClient(const QDBusConnection &connection, QObject *parent)
    : QObject(parent)
    , m_link(new OvelinLink(connection, this))
{
    connect(m_link, &OvelinLink::AlertStatus, this, &OvelinClient::m_objAlertServer_AlertStatus);
    connect(m_link, &OvelinLink::ServerClosing, this, &OvelinClient::m_objAlertServer_ServerClosing);
    s_current = this;
}

OvelinClient::~OvelinClient()
{
    if (s_current == this)
        s_current = nullptr;
}

OvelinClient *OvelinClient::Current()
{
    return s_current;
}

bool OvelinClient::LinkOn() const
{
    return GB_blnAlertServerOn && m_item && m_item->isChecked();
}

void OvelinClient::SetMenu(bool checked, const QString *caption)
{
    if (!m_item)
        return;
    m_item->setChecked(checked);
    if (caption)
        m_item->setText(*caption);
}

void OvelinClient::ReleaseServer()
{
    m_link->Release();
    m_handedOver.clear();
}

void OvelinClient::StartClick(QAction *item)
{
    if (item)
        m_item = item;
    const bool checked = m_item && m_item->isChecked();
    if (!GB_blnAlertServerOn && !checked) {
        QString error;
        if (!m_link->Create(&error)) {
            ErrorPath(kErrCannotCreate, error);
            return;
        }
        bool ok = false;
        const qint16 linked = m_link->ServerCmd(ClientName(), 1, QString(), &ok, &error);
        if (!ok) {
            ErrorPath(kErrCallFailed, error);
            return;
        }
        if (linked == 0) {
            GB_blnAlertServerOn = false;
            SetMenu(false, &kStart);
            ReleaseServer();
            PShowStatusMsg(QStringLiteral("Ovelin did not Start."), false);
            return;
        }
        GB_blnAlertServerOn = true;
        SetMenu(true, &kStop);
        if (frmAlertStatus::FStartMonitor(m_link)) {
            if (frmAlertStatus *w = frmAlertStatus::Current())
                w->show();
            PShowStatusMsg(QStringLiteral("Ovelin Enabled / Started"), false);
            return;
        }
        frmAlertStatus::PCloseMonitor();
        const qint16 unlinked = m_link->ServerCmd(ClientName(), 2, QString(), &ok, &error);
        if (!ok) {
            ErrorPath(kErrCallFailed, error);
            return;
        }
        if (unlinked != 0) {
            GB_blnAlertServerOn = false;
            SetMenu(false, &kStart);
            ReleaseServer();
            PShowStatusMsg(QStringLiteral("Ovelin Stopped, error loading Status monitor."), false);
        }
        return;
    }
    if (GB_blnAlertServerOn && checked) {
        bool ok = false;
        QString error;
        const qint16 unlinked = m_link->ServerCmd(ClientName(), 2, QString(), &ok, &error);
        if (!ok) {
            ErrorPath(kErrCallFailed, error);
            return;
        }
        if (unlinked != 0) {
            GB_blnAlertServerOn = false;
            SetMenu(false, &kStart);
            frmAlertStatus::PCloseMonitor();
            ReleaseServer();
            PShowStatusMsg(QStringLiteral("Ovelin Stopped"), false);
        } else {
            PShowStatusMsg(QStringLiteral("Ovelin Busy, try again later."), false);
        }
    }
}

void OvelinClient::ErrorPath(int number, const QString &description)
{
    qCWarning(lcOvelinClient) << "alert server error" << number << description;
    const QString text = QStringLiteral("There was an Ovelin Error ... ") + QStringLiteral(", Error: ")
        + QString::number(number) + QStringLiteral(", Description: ") + description
        + QStringLiteral(", Please try again Later ...");
    PShowStatusMsg(text, false);
    PLogError(text);
    GB_blnAlertServerOn = false;
    SetMenu(false, nullptr);
    frmAlertStatus::PCloseMonitor();
    ReleaseServer();
    PShowStatusMsg(QStringLiteral("Ovelin Stopped due to this error, ") + QString::number(number)
            + QStringLiteral(": ") + description,
        false);
}

bool OvelinClient::ServerCmd(const QString &clientName, qint16 code)
{
    if (!m_link->IsCreated())
        return false;
    bool ok = false;
    const qint16 r = m_link->ServerCmd(clientName, code, QString(), &ok, nullptr);
    if (code == 3) {
        // Unlinked at once: the server ends by itself, nothing more comes from it.
        frmAlertStatus::PCloseMonitor();
        ReleaseServer();
    }
    return ok && r != 0;
}

bool OvelinClient::FAlertShapeOk(const QString &strAlert)
{
    static constexpr int kFields[] = { 1, 8, 2, 4, 4, 1, 1 };
    const QStringList sections = strAlert.split(u'|');
    if (sections.size() != 7)
        return false;
    for (int i = 0; i < 7; ++i) {
        // An empty section holds no field.
        const int fields = sections[i].isEmpty() ? 0 : int(sections[i].split(u';').size());
        if (fields != kFields[i])
            return false;
    }
    return true;
}

bool OvelinClient::FCheckAlertMsg(const QString &strAlert)
{
    if (strAlert.isEmpty())
        return false;
    if (FAlertShapeOk(strAlert))
        return true;
    PLogError(QStringLiteral("Alert Message Corruption, ") + strAlert);
    PShowStatusMsg(QStringLiteral("Alert Message Corruption "), false);
    return false;
}

OvelinClient::SendResult OvelinClient::FSendAlertResult(const QString &strAlert)
{
    if (!LinkOn()) {
        PShowStatusMsg(QStringLiteral("Ovelin is disabled  ... "), false);
        return SendResult::NotSent;
    }
    if (strAlert.isEmpty())
        return SendResult::NotSent;
    if (!FCheckAlertMsg(strAlert))
        return SendResult::Corrupt;
    bool ok = false;
    const bool taken = m_link->SendAlert(strAlert, &ok, nullptr);
    if (!ok || !taken)
        return SendResult::NotSent;
    bool idOk = false;
    const qint32 id = strAlert.section(u'|', 0, 0).trimmed().toInt(&idOk);
    if (idOk)
        m_handedOver.insert(id);
    return SendResult::Sent;
}

void OvelinClient::m_objAlertServer_AlertStatus(qint32 lngAlertID, qint16 intRezevEzu, bool blnStatus)
{
    QString text;
    if (intRezevEzu == 1 || intRezevEzu == 2)
        text = (intRezevEzu == 1 ? QStringLiteral("Email for Alert ID: ")
                                 : QStringLiteral("Fax for Alert ID: "))
            + QString::number(lngAlertID) + QStringLiteral(", Status: ")
            + (blnStatus ? QStringLiteral("Sent") : QStringLiteral("Not Sent"));
    // Only an alert this client handed over is marked answered: the id comes from the server and
    // must not mark another program's or another session's row.
    if (m_handedOver.contains(lngAlertID) && GO_objDBLogData)
        GO_objDBLogData->FAlertStatusUpdate(lngAlertID);
    PShowStatusMsg(text, false);
}

void OvelinClient::m_objAlertServer_ServerClosing()
{
    GB_blnAlertServerOn = false;
    SetMenu(false, nullptr);
    if (IsFormOpen(QStringLiteral("frmAlertStatus")) || frmAlertStatus::Current())
        frmAlertStatus::PCloseMonitor();
    ReleaseServer();
    const QString text = QStringLiteral("Ovelin Shutdown by Operating System");
    PShowStatusMsg(text, false);
    PLogError(text);
}
