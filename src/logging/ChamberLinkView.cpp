#include "logging/ChamberLinkView.h"

#include "link/clsChamberCntrl.h"

namespace
{
// The chamber field of the log set-up text.
constexpr int kLogSetupField = 8;
} // namespace

qint32 LinkViewOver::ChamberID() const
{
    return m_link.ChamberID();
}
qint32 LinkViewOver::InterfaceID() const
{
    return m_link.InterfaceID();
}
QString LinkViewOver::ChamberName() const
{
    return m_link.ChamberName();
}
QString LinkViewOver::ChamberDesc() const
{
    return m_link.ChamberDesc();
}
QString LinkViewOver::ControllerName() const
{
    return m_link.ControllerName();
}
QDateTime LinkViewOver::CurrentTime() const
{
    return m_link.CurrentTime();
}
bool LinkViewOver::PortOpen() const
{
    return m_link.PortOpen();
}
bool LinkViewOver::ConStatus() const
{
    return m_link.ConStatus();
}
bool LinkViewOver::ScaleSet() const
{
    return m_link.ScaleSet() != 0;
}
bool LinkViewOver::TempModeCelsius() const
{
    return m_link.TempMode() != 0;
}
bool LinkViewOver::LogEnable() const
{
    return m_link.LogEnable();
}
void LinkViewOver::setLogEnable(bool v)
{
    m_link.setLogEnable(v);
}
bool LinkViewOver::LogTimerStopped() const
{
    return m_link.LogTimerStopped();
}
void LinkViewOver::setLogTimerStopped(bool v)
{
    m_link.setLogTimerStopped(v);
}
bool LinkViewOver::LogSetupFlag() const
{
    return m_link.LogSetupFlag();
}
void LinkViewOver::setLogSetupFlag(bool v)
{
    m_link.setLogSetupFlag(v);
}
bool LinkViewOver::ExportFolderSetup() const
{
    return m_link.ExportFolderSetup();
}
void LinkViewOver::setExportFolderSetup(bool v)
{
    m_link.setExportFolderSetup(v);
}
QString LinkViewOver::LogSetup() const
{
    return m_link.LogSetup();
}
DbFailure LinkViewOver::SaveLogSetup(const QString &text)
{
    bool saved = true;
    DbFailure failure;
    m_link.ChamberVarUpdate(kLogSetupField, text, saved, &failure);
    return failure;
}
