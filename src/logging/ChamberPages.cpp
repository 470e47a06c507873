#include "logging/ChamberPages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>

#include <map>

#include "chamber/ChamberWindowHost.h"
#include "chamber/ChamberWindowState.h"
#include "chamber/ControlStore.h"
#include "chamber/PointStore.h"
#include "chamber/panels/PanelTable.h"
#include "core/ControllerModels.h"
#include "coreui/FocusInSight.h"
#include "link/clsChamberCntrl.h"
#include "logging/DisplayUUT.h"
#include "logging/LogUUTCTL.h"
#include "logging/LoggingPage.h"
#include "logging/TrendChartPage.h"

namespace
{

// One set of pages per window; the services hold them, this only finds them.
std::map<const ChamberWindowHost *, std::weak_ptr<ChamberPages>> &Registry()
{
    static std::map<const ChamberWindowHost *, std::weak_ptr<ChamberPages>> pages;
    return pages;
}

const QString kGraphMenu = QStringLiteral("fraGMenu");

} // namespace

std::shared_ptr<ChamberPages> ChamberPages::For(ChamberWindowHost &host)
{
    if (std::shared_ptr<ChamberPages> found = Find(host))
        return found;
    auto made = std::make_shared<ChamberPages>(host);
    Registry()[&host] = made;
    return made;
}

std::shared_ptr<ChamberPages> ChamberPages::Find(const ChamberWindowHost &host)
{
    const auto it = Registry().find(&host);
    return it == Registry().end() ? nullptr : it->second.lock();
}

ChamberPages::ChamberPages(ChamberWindowHost &host)
    : m_host(host)
    , m_link(host.Cntrlr())
{
    m_chart = new TrendChartPage(*this, m_link);
    m_chart->setObjectName(QStringLiteral("TrendChartPage"));
    m_chart->PGraphInit();
    m_logging = new LoggingPage(*this, m_link);
    m_logging->setObjectName(QStringLiteral("LoggingPage"));
    if (IsModel(m_link.InterfaceID(), InterfaceId::QY5)) {
        buildUutPages();
        m_logging->SetUutControls(m_uutSelection, m_uuts);
    }

    // The chart page brings its own menu: the window's frame of that name only carries the state the
    // window sets (enabled while connected), which the page's menu follows.
    ControlStore &controls = host.Controls();
    if (controls.Has(kGraphMenu)) {
        controls.SetVisible(kGraphMenu, -1, false);
        m_chart->fraGMenu()->setEnabled(controls.Get(kGraphMenu).enabled);
        connect(&controls, &ControlStore::ControlChanged, this, [this](const QString &name, int) {
            if (name == kGraphMenu && m_chart)
                m_chart->fraGMenu()->setEnabled(m_host.Controls().Get(kGraphMenu).enabled);
        });
    }
}

ChamberPages::~ChamberPages()
{
    for (auto it = Registry().begin(); it != Registry().end();)
        it = it->second.expired() ? Registry().erase(it) : std::next(it);
    // Pages the window placed are its children now; deleting them takes them out of it.
    delete m_uutPages.data();
    delete m_logging.data();
    delete m_chart.data();
}

void ChamberPages::buildUutPages()
{
    m_uutPages = new QTabWidget;
    m_uutPages->setObjectName(QStringLiteral("tbQY5UUTs"));
    m_uutSelection = new LogUUTCTL;
    m_uutSelection->setObjectName(QStringLiteral("UUTLogCTL"));
    m_uutPages->addTab(m_uutSelection, QStringLiteral("Export Enables"));
    for (int n = 1; n <= 8; ++n) {
        auto *d = new DisplayUUT;
        d->setObjectName(QStringLiteral("UUTD%1").arg(n));
        m_uuts[static_cast<size_t>(n - 1)] = d;
        // The fifth caption ends in a blank, as the operators know it.
        m_uutPages->addTab(d, n == 5 ? QStringLiteral("UUT 5 ") : QStringLiteral("UUT %1").arg(n));
    }
}

DisplayUUT *ChamberPages::Uut(int n) const
{
    return n >= 1 && n <= 8 ? m_uuts[static_cast<size_t>(n - 1)] : nullptr;
}

QString ChamberPages::DataText(qint32 code) const
{
    PointStore &points = m_host.Points();
    // A code the panel lacks reads as no value: the reader reports it as unreadable.
    return points.HasData(code) ? points.Data(code) : QString();
}

void ChamberPages::LogChamberMsg(qint32 code, const QString &source, const QString &message, qint32 category)
{
    m_host.PLogChamberMsg(code, source, message, category);
}

void ChamberPages::ShowStatusMsg(const QString &message, bool hold)
{
    m_host.PShowStatusMsg(message, hold);
}

void ChamberPages::FocusTabControl()
{
    // As the window's own return to its tabs: only while the window takes input, and never to the tab
    // row while it is out of sight (the expanded chart, the key pad in the panel's place).
    if (!m_host.State().windowEnabled)
        return;
    if (QTabWidget *tabs = tabControl())
        GiveFocus(tabs->tabBar());
}

bool ChamberPages::WindowEnabled() const
{
    return m_host.State().windowEnabled;
}

QWidget *ChamberPages::ChamberWindow()
{
    for (QWidget *w = m_chart ? m_chart->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w))
            return sub;
    return nullptr;
}

QSize ChamberPages::MainClientSize() const
{
    for (QWidget *w = m_chart ? m_chart->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w))
            return sub->mdiArea() ? sub->mdiArea()->viewport()->size() : QSize();
    return {};
}

QWidget *ChamberPages::windowControl(const QString &name, int index) const
{
    QWidget *window = m_chart ? m_chart->window() : nullptr;
    if (!window)
        return nullptr;
    for (QWidget *w : window->findChildren<QWidget *>(name))
        if (w->property("index").toInt() == index)
            return w;
    return nullptr;
}

QTabWidget *ChamberPages::tabControl() const
{
    for (QWidget *w = m_chart ? m_chart->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(w))
            return tabs;
    return nullptr;
}

QWidget *ChamberPages::ModelPanel()
{
    // The chart's page sits in the model panel's tab control: what makes way for the expanded chart is
    // the tab bar, so that the page takes the whole of the grown window.
    QTabWidget *tabs = tabControl();
    return tabs ? tabs->tabBar() : nullptr;
}

QWidget *ChamberPages::BottomPicture()
{
    return windowControl(QStringLiteral("picChamber"), -1);
}

QString ChamberPages::CurrentTabCaption() const
{
    const QString tabs = QStringLiteral("sstChamberInfo");
    const int id = m_link.InterfaceID();
    if (!m_host.Controls().Has(tabs, id))
        return {};
    return ChamberTabCaptions().value(m_host.Controls().Get(tabs, id).value);
}

void ChamberPages::SetStatusPanelText(const QString &text)
{
    m_host.Controls().SetPanelText(QStringLiteral("stsCaption"), -1, QStringLiteral("STATUS"), text);
}

void ChamberPages::GraphExpanded(bool expanded)
{
    m_host.State().mblnGraphExpanded = expanded;
    // While the chart fills the window the tab row is hidden; the tab control would still take Tab
    // and hand it to its hidden row, where the keys stop and a screen reader hears a tab row that is
    // not there.
    if (QTabWidget *tabs = tabControl())
        tabs->setFocusPolicy(expanded ? Qt::NoFocus : Qt::TabFocus);
}

void ChamberPages::SetLogSetPanel(const QString &text)
{
    m_host.Controls().SetPanelText(QStringLiteral("stsCaption"), -1, QStringLiteral("LogSet"), text);
}

void ChamberPages::ShowIntervalKeyPad(const QString &interval)
{
    ChamberWindowState &s = m_host.State();
    constexpr qint16 kLogIntervalEntry = 3;
    s.m_intKeyPadMode = kLogIntervalEntry;
    s.m_strKeyPadCmdIndex.clear();
    s.m_strKeyPadTab = QStringLiteral("Logging");
    m_host.Controls().SetCaption(QStringLiteral("lblDataTitle"), -1, QStringLiteral("Logging Interval"));
    m_host.Controls().SetCaption(QStringLiteral("lblDataValue"), -1, interval);
    m_host.PShowKeyPad(true);
}
