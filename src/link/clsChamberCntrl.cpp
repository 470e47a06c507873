#include "link/clsChamberCntrl.h"

#include <QEventLoop>
#include <QTimer>

#include "link/ChamberHost.h"
#include "core/clsChamber.h"
#include "core/Logs.h"
#include "link/ProfileCompiler.h"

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

void clsChamberCntrl::ChamberInfo(std::shared_ptr<clsChamber> &clsChamberInfo)
{
    if (m_chamber || !clsChamberInfo)
        return;
    m_chamber = std::move(clsChamberInfo);
    clsChamberInfo.reset();
    m_commPortType = m_chamber->CommMethodID();
    m_interfaceId = m_chamber->ControllerID();
}

// Record values; neutral values while no record is held.
qint32 clsChamberCntrl::ChamberID() const
{
    return m_chamber ? m_chamber->ChamberID() : 0;
}
qint32 clsChamberCntrl::ControllerID() const
{
    return m_chamber ? m_chamber->ControllerID() : 0;
}
qint32 clsChamberCntrl::CommMethodID() const
{
    return m_chamber ? m_chamber->CommMethodID() : 0;
}
QString clsChamberCntrl::ControllerName() const
{
    return m_chamber ? m_chamber->ControllerName() : QString();
}
QString clsChamberCntrl::CommMethodName() const
{
    return m_chamber ? m_chamber->CommMethodName() : QString();
}
QString clsChamberCntrl::ChamberDesc() const
{
    return m_chamber ? m_chamber->ChamberDesc() : QString();
}
QString clsChamberCntrl::CommandSetStr() const
{
    return m_chamber ? m_chamber->CommandSetStr() : m_commandSetStr;
}
void clsChamberCntrl::setCommandSet(const QString &s)
{
    if (m_chamber)
        m_chamber->setCommandSetStr(s);
    else
        m_commandSetStr = s;
}
QString clsChamberCntrl::GroupName() const
{
    return m_chamber ? m_chamber->GroupName() : QString();
}
QString clsChamberCntrl::ChamberModeStr() const
{
    return m_chamber ? m_chamber->ChamberModeStr() : QString();
}
QString clsChamberCntrl::PortSetup() const
{
    return m_chamber ? m_chamber->PortSetup() : QString();
}
QString clsChamberCntrl::AlarmSetup() const
{
    return m_chamber ? m_chamber->AlarmSetup() : QString();
}
QString clsChamberCntrl::LogSetup() const
{
    return m_chamber ? m_chamber->LogSetup() : QString();
}
QString clsChamberCntrl::ModeAbbrev() const
{
    return m_chamber ? m_chamber->ModeAbbrev() : QString();
}
QString clsChamberCntrl::Notes() const
{
    return m_chamber ? m_chamber->Notes() : QString();
}
QString clsChamberCntrl::QLX_IPAddress() const
{
    return m_chamber ? m_chamber->QLX_IPAddress() : QString();
}
QString clsChamberCntrl::QLX_LogEnables() const
{
    return m_chamber ? m_chamber->QLX_LogEnables() : QString();
}
qint32 clsChamberCntrl::ChamberPoll() const
{
    return m_chamber ? m_chamber->ChamberPoll() : 0;
}
qint32 clsChamberCntrl::ChamberTimeout() const
{
    return m_chamber ? m_chamber->ChamberTimeout() : 0;
}
qint32 clsChamberCntrl::ChamberMode() const
{
    return m_chamber ? m_chamber->ChamberMode() : -1;
}
qint32 clsChamberCntrl::DualChannel() const
{
    return m_chamber ? m_chamber->DualChannel() : -1;
}
void clsChamberCntrl::setDualChannel(qint32 lngChan)
{
    if (m_chamber && FControllerModel(m_interfaceId).link.dualChannelAtRunTime)
        m_chamber->setDualChannel(lngChan);
}
qint32 clsChamberCntrl::CommPortID() const
{
    return m_chamber ? m_chamber->ComPortID() : 0;
}
bool clsChamberCntrl::DefaultRangeEnabled() const
{
    return m_chamber && m_chamber->DefaultRangeEnabled();
}
qint16 clsChamberCntrl::StationID() const
{
    return m_chamber ? qint16(m_chamber->StationID()) : qint16(0);
}

QString clsChamberCntrl::ChamberName() const
{
    const QString name = m_chamber ? m_chamber->ChamberName() : QString();
    if (name.isEmpty())
        return QStringLiteral("Chamber ID: ") + QString::number(ChamberID());
    return u' ' + name;
}

void clsChamberCntrl::ChamberVarUpdate(int intChamberVar, const QString &varData, bool &blnSaveOk)
{
    if (!m_chamber)
        return;
    clsChamber &c = *m_chamber;
    switch (intChamberVar) {
    case cfLogSetup:
    case cfAlarmSetup:
    case cfNotes:
        if (intChamberVar == cfLogSetup)
            c.setLogSetup(varData);
        else if (intChamberVar == cfAlarmSetup)
            c.setAlarmSetup(varData);
        else
            c.setNotes(varData);
        // The set-ups are saved as they change; a failed save shows at the next start, not here.
        c.UpdateChamberField(intChamberVar);
        break;
    case cfQuarlexAddress:
        if (varData.trimmed().toUpper() != QStringLiteral("NONE") && c.FCheckQuarlexIPAddr(varData)) {
            blnSaveOk = false; // another chamber reads this box
            break;
        }
        c.setQLX_IPAddress(varData);
        blnSaveOk = c.UpdateChamberField(intChamberVar);
        break;
    case cfQuarlexLogEnables:
        c.setQLX_LogEnables(varData);
        blnSaveOk = c.UpdateChamberField(intChamberVar);
        break;
    default:
        break;
    }
}
