#include "core/Logs.h"

#include "core/AppGlobals.h"

#include <QFile>

#include "platform/TextRules.h"

namespace {

const QByteArray kCrLf("\r\n");

void appendRecord(const QString &path, const QString &body)
{
    if (path.isEmpty())
        return;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    // Local 8-bit as the old program wrote its logs; the texts are plain ASCII in practice.
    f.write(body.toLocal8Bit());
    f.close();
}

} // namespace

void PLogToFile(const QString &text, const QString &path)
{
    appendRecord(path, QStringLiteral("\r\n") + NowStamp() + QStringLiteral("\r\n") + text
                           + QStringLiteral("\r\n"));
}

void PLogError(const QString &text)
{
    PLogToFile(text, GS_strErrLogFile);
}

void PLogSession(const QString &procedure, const QString &category, const QString &message,
                 long chamberId)
{
    // Both the mask and the bit are taken as 32-bit integers.
    const qint32 mask = static_cast<qint32>(RoundHalfEvenToInt(GD_dblDebugSwitches));
    if ((mask & 2) == 0)
        return;
    QString rec = QStringLiteral("\r\n") + NowStamp() + QStringLiteral("\r\n")
                  + QStringLiteral("Procedure Name: ") + procedure + QStringLiteral("\r\n")
                  + QStringLiteral("Category  Name: ") + category + QStringLiteral("\r\n")
                  + QStringLiteral("Message   Text: ") + message + QStringLiteral("\r\n");
    if (chamberId != -1)
        rec += QStringLiteral("Chamber ID: ") + QString::number(chamberId) + QStringLiteral("\r\n");
    rec += QStringLiteral("\r\n");
    appendRecord(GS_strSessionLogFile, rec);
}
