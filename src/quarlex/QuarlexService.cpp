/*
 * Ties one chamber window's Quarlex control to that window. The constructor connects the control's
 * save, clear and socket signals to handlers that write the chamber record or log chamber
 * messages. It also adds the box's columns to the logging page when the window has pages. The save
 * and clear handlers fill the control's out-parameters from the record update and its failure
 * text, and the address handlers then refresh the chamber information list. The destructor removes
 * the column source before the page is deleted.
 */
#include "quarlex/QuarlexService.h"

#include "chamber/ChamberWindowHost.h"
#include "chamber/ChamberWindowModel.h"
#include "core/DbFailure.h"
#include "link/clsChamberCntrl.h"
#include "logging/ChamberPages.h"
#include "logging/LoggingPage.h"
#include "logging/TrendChartPage.h"
#include "quarlex/QuarlexPage.h"

namespace
{
// The chamber record's fields of the box.
constexpr int kFieldAddress = 12;
constexpr int kFieldLogEnables = 13;
} // namespace

QuarlexService::QuarlexService(ChamberWindowHost &host)
    : m_host(host)
    , m_pages(ChamberPages::For(host))
    , m_page(new QuarlexPage(m_control))
{
    connect(&m_control, &QuarlexControl::QuarlexClrIPAddr, this, &QuarlexService::OnQuarlexClrIPAddr);
    connect(&m_control, &QuarlexControl::QuarlexSaveIPAddr, this, &QuarlexService::OnQuarlexSaveIPAddr);
    connect(
        &m_control, &QuarlexControl::QuarlexSaveLogEnables, this, &QuarlexService::OnQuarlexSaveLogEnables);
    connect(&m_control, &QuarlexControl::QuarlexSocketClosed, this, &QuarlexService::OnQuarlexSocketClosed);
    connect(
        &m_control, &QuarlexControl::QuarlexSocketConnected, this, &QuarlexService::OnQuarlexSocketConnected);
    connect(&m_control, &QuarlexControl::QuarlexSocketError, this, &QuarlexService::OnQuarlexSocketError);
    // m_pages can be null. The box then adds no log columns, and the destructor skips the removal
    // as well.
    if (m_pages)
        m_pages->Logging().AddLogColumnSource(&m_columns);
    // The box answers on port 23; a simulator on a port of its own stands in for it when asked.
    bool ok = false;
    // Only ports 1 to 65535 are taken. An unset, non-numeric or out-of-range value leaves the
    // control's own port.
    const int port = qEnvironmentVariableIntValue("MERVANE32_QUARLEX_PORT", &ok);
    if (ok && port > 0 && port < 65536)
        m_control.setRemotePort(port);
}

QuarlexService::~QuarlexService()
{
    if (m_pages)
        m_pages->Logging().RemoveLogColumnSource(&m_columns);
    // A page the window never placed is still ours; a placed one goes with the window, but not
    // before the control it renders.
    delete m_page.data();
}

ServicePage QuarlexService::Page()
{
    return { m_page, "fraAUtils", 6 };
}

void QuarlexService::PRefreshChamberInfo()
{
    // The information list is refilled only when the host is a ChamberWindowModel; other hosts get
    // nothing.
    if (auto *window = dynamic_cast<ChamberWindowModel *>(&m_host)) {
        const clsChamberCntrl &l = m_host.Cntrlr();
        window->PFillChamberInfo(
            l.CommPortType(), l.PortSetup(), l.CommMethodName(), QStringLiteral("lvwChamberConfig"));
    }
}

void QuarlexService::OnQuarlexClrIPAddr(bool &blnClrOk, QString &strNotSaved)
{
    DbFailure failure;
    // Clearing writes the text "None" into the address field rather than leaving it empty.
    m_host.Cntrlr().ChamberVarUpdate(kFieldAddress, QStringLiteral("None"), blnClrOk, &failure);
    strNotSaved = failure.text;
    PRefreshChamberInfo();
}

void QuarlexService::OnQuarlexSaveIPAddr(const QString &strIPAddress, bool &blnSaveOk, QString &strNotSaved)
{
    DbFailure failure;
    m_host.Cntrlr().ChamberVarUpdate(kFieldAddress, strIPAddress, blnSaveOk, &failure);
    strNotSaved = failure.text;
    PRefreshChamberInfo();
}

void QuarlexService::OnQuarlexSaveLogEnables(
    const QString &strLogEnables, bool &blnSaveOk, QString &strNotSaved)
{
    DbFailure failure;
    m_host.Cntrlr().ChamberVarUpdate(kFieldLogEnables, strLogEnables, blnSaveOk, &failure);
    strNotSaved = failure.text;
}

void QuarlexService::OnQuarlexSocketClosed()
{
    m_host.PLogChamberMsg(5012, QStringLiteral("Quarlex Connection Closed"),
        QStringLiteral("Quarlex TCP/IP connection closed."), 5012);
}

void QuarlexService::OnQuarlexSocketConnected()
{
    m_host.PLogChamberMsg(5011, QStringLiteral("Quarlex Connection Status"),
        QStringLiteral("Quarlex Master Connected and Communicating ...."), 5011);
}

void QuarlexService::OnQuarlexSocketError()
{
    m_host.PLogChamberMsg(5010, QStringLiteral("Quarlex Socket Error"),
        QStringLiteral("See 'Quarlex' page for Error description ...."), 5010);
}
