// Shared-port frames: a converter or a multi-drop line with up to five controllers, each taking only
// the commands framed with its own station ("C 3;PV?" on TCP and GPIB, "C 03;PV?" on RS-232).
#include "SimProtocols.h"

namespace
{

// Splits "C <digits>;<command>"; false for an unframed line.
bool SplitFrame(const QString &line, int *station, QString *command)
{
    if (!line.startsWith(QLatin1String("C ")))
        return false;
    const qsizetype semi = line.indexOf(u';', 2);
    if (semi < 0)
        return false;
    bool ok = false;
    const int n = line.mid(2, semi - 2).toInt(&ok);
    if (!ok || n < 0)
        return false;
    *station = n;
    *command = line.mid(semi + 1);
    return true;
}

} // namespace

QString SimController::answer(
    const QString &line, int address, bool *found, int *station, SimDevice::Line kind) const
{
    QString command = line;
    *station = -1;
    const bool framed = SplitFrame(line, station, &command);
    if (framed && !stations.isEmpty() && !stations.contains(*station)) {
        *found = false;
        return {};
    }
    const int key = framed ? *station : address;
    if (SimDevice *device = deviceFor(key)) {
        QString reply;
        *found = device->ascii(command, framed, kind, &reply);
        return reply;
    }
    QString reply = key > 0 ? lookup(QString::number(key) + u'@' + command, found) : QString();
    if (key <= 0 || !*found)
        reply = lookup(command, found);
    return reply.replace(QLatin1String("$S"), QString::number(key));
}
