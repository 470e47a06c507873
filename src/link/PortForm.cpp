#include "link/PortForm.h"

#include "platform/WinsockControl.h"

#include <array>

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
    // Every poll tick of every driver asks for its port's status, nearly always one of a few texts:
    // those made last are kept, so a tick shares one instead of formatting it again.
    struct Made {
        qint32 code = 0;
        int action = 0;
        QString text;
    };
    thread_local std::array<Made, 8> made;
    thread_local size_t next = 0;
    for (const Made &m : made)
        if (m.code == code && m.action == action && !m.text.isNull())
            return m.text;
    Made &m = made[next++ % made.size()];
    m = { code, action, QStringLiteral("%1:%2").arg(code).arg(action) };
    return m.text;
}

QString FSocketStatus(int state)
{
    // Asked on every poll tick; the few states' texts are made once per thread.
    thread_local std::array<QString, 16> made;
    const bool known = state >= 0 && state < int(made.size());
    if (known && !made[size_t(state)].isNull())
        return made[size_t(state)];
    const QString code = QString::number(50000 + state);
    QString text;
    if (state == WinsockControl::sckClosed || state == WinsockControl::sckClosing
        || state == WinsockControl::sckError)
        text = code + QStringLiteral(":1");
    else if (state >= 1 && state <= 7)
        text = code + QStringLiteral(":0");
    else
        text = code + u':';
    if (known)
        made[size_t(state)] = text;
    return text;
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
