#include "FaxModemPeer.h"

#include <QDir>
#include <QFile>

FaxModemPeer::FaxModemPeer(const QStringList &args)
{
    m_ok = m_cable.ok() && m_pages.isValid()
        && m_sim.start(BuiltProgram(QStringLiteral("mervane32-faxsim")),
            QStringList {
                QStringLiteral("--device"), m_cable.pathB(), QStringLiteral("--pages-dir"), m_pages.path() }
                + args)
        && m_sim.waitForOutput("READY ");
}

bool FaxModemPeer::control(const QString &line)
{
    m_sim.process().write((line + u'\n').toLocal8Bit());
    const QByteArray ack = "ACK " + line.toLocal8Bit();
    return WaitFor([&] { return m_sim.output().contains(ack); }, 10000);
}

QStringList FaxModemPeer::reports(const QString &prefix) const
{
    QStringList found;
    for (const QByteArray &line : m_sim.output().split('\n'))
        if (line.startsWith(prefix.toLocal8Bit()))
            found << QString::fromLocal8Bit(line.mid(prefix.toLocal8Bit().size())).trimmed();
    return found;
}

bool FaxModemPeer::waitForReport(const QString &prefix, int count, int timeoutMs) const
{
    return WaitFor([&] { return reports(prefix).size() >= count; }, timeoutMs);
}

QByteArray FaxModemPeer::page(int n) const
{
    QFile f(QDir(m_pages.path()).filePath(QStringLiteral("page-%1.g3").arg(n)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void MapSerialPort(const QString &programFolder, int n, const QString &device)
{
    QFile f(QDir(programFolder).filePath(QStringLiteral("comports.ini")));
    if (f.open(QIODevice::Append))
        f.write(QStringLiteral("[Ports]\n%1=%2\n").arg(n).arg(device).toLocal8Bit());
}
