#include "clsChamberCntrl.h"

#include <QEventLoop>
#include <QTimer>

#include "ChamberHost.h"
#include "Logs.h"
#include "ProfileCompiler.h"

namespace
{
ProfileCompiler *g_defaultCompiler = nullptr;

// The old date origin minus one day: what an unset date holds.
QDateTime UnsetDate()
{
    return QDateTime(QDate(1899, 12, 29), QTime(0, 0));
}
} // namespace

clsChamberCntrl::clsChamberCntrl(QObject *parent)
    : QObject(parent)
    , m_currentTime(UnsetDate())
    , m_startTime(UnsetDate())
{
}

clsChamberCntrl::~clsChamberCntrl() = default;

void clsChamberCntrl::SetDefaultProfileCompiler(ProfileCompiler *c)
{
    g_defaultCompiler = c;
}

ProfileCompiler *clsChamberCntrl::Compiler() const
{
    return m_compiler ? m_compiler : g_defaultCompiler;
}

QString clsChamberCntrl::ChamberName() const
{
    if (m_chamberName.isEmpty())
        return QStringLiteral("Chamber ID: ") + QString::number(m_chamberId);
    return u' ' + m_chamberName;
}

void clsChamberCntrl::HostChamber(ChamberHost *host)
{
    if (m_hostSet)
        return;
    m_host = host;
    m_hostSet = true;
}

void clsChamberCntrl::DataRcv(const QString &strDataInfo)
{
    if (m_host)
        m_host->DataRcv(strDataInfo);
}

void clsChamberCntrl::CommPortStatus(const QString &strCommPortStatus)
{
    if (m_host)
        m_host->PortStatus(strCommPortStatus);
}

void clsChamberCntrl::ChamberInit()
{
    setCurrentTime(QDateTime::currentDateTime());
    if (!m_cmdSetLoaded) {
        m_cmdSetLoaded = FLoadCommandSet(ControllerID());
        // A chamber without a command set can still be connected; it then never counts as
        // connected. Say why once, so the log explains a chamber that stays silent.
        if (!m_cmdSetLoaded && !m_cmdSetReported) {
            m_cmdSetReported = true;
            PLogError(QStringLiteral("clsChamberCntrl.ChamberInit: no command set for controller %1 "
                                     "(chamber %2); nothing will be polled.")
                          .arg(ControllerID())
                          .arg(ChamberID()));
        }
    }
    if (!m_optionsLoaded)
        m_optionsLoaded = FLoadCntrlOptions(ControllerID());
}

QString clsChamberCntrl::ChamberStatusReadStr()
{
    m_statusRead = false;
    const QString gap = QStringLiteral("     ");
    return m_statusStr + gap + m_alarmStr + gap + m_progAlarmStr;
}

void clsChamberCntrl::YieldFor(int ms)
{
    if (ms <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}
