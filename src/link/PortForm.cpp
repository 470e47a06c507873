#include "link/PortForm.h"

#include "platform/WinsockControl.h"

namespace
{
// The loaded drivers stand in for the old list of loaded windows the selection searched.
QList<PortForm *> &Loaded()
{
    static QList<PortForm *> list;
    return list;
}
} // namespace

QString PortErrorReply(qint32 code, const QString &detail)
{
    return QStringLiteral("Error:%1:").arg(code) + detail;
}

QString PortStatusText(qint32 code, int action)
{
    return QStringLiteral("%1:%2").arg(code).arg(action);
}

QString FSocketStatus(int state)
{
    const QString code = QString::number(50000 + state);
    if (state == WinsockControl::sckClosed || state == WinsockControl::sckClosing
        || state == WinsockControl::sckError)
        return code + QStringLiteral(":1");
    if (state >= 1 && state <= 7)
        return code + QStringLiteral(":0");
    return code + u':';
}

PortForm::PortForm(QObject *parent)
    : QObject(parent)
{
}

PortForm::~PortForm()
{
    Loaded().removeAll(this);
}

bool PortForm::Load()
{
    if (m_loaded || m_unloaded)
        return true;
    m_loaded = true;
    Loaded().append(this);
    if (OnLoad())
        return true;
    Loaded().removeAll(this);
    m_loaded = false;
    return false;
}

QList<PortForm *> PortForm::LoadedDrivers()
{
    return Loaded();
}

void PortForm::Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    m_loaded = false;
    Loaded().removeAll(this);
    emit Unloaded();
    deleteLater();
}
