#include "core/DebugFacility.h"

#include <QCoreApplication>
#include <QStringList>

#include "core/AppGlobals.h"
#include "platform/ProgramFolder.h"
#include "platform/TextRules.h"
#include "core/clsDBMain.h"

namespace
{

qint32 maskAsLong(double mask)
{
    return static_cast<qint32>(RoundHalfEvenToInt(mask));
}

bool readsAsWholeNumber(const QString &token, qint64 *value)
{
    // A token counts as a number only when all of it is one ("3", " 5", "1E1"); "3X" is not a
    // switch number even though its leading number is 3.
    bool ok = false;
    const double v = token.trimmed().toDouble(&ok);
    if (!ok)
        return false;
    *value = RoundHalfEvenToInt(v);
    return true;
}

} // namespace

double FApplyDebugTokens(const QString &commandLine, double mask)
{
    const QStringList tokens = commandLine.toUpper().split(u' ');
    if (commandLine.isEmpty() || tokens.size() > 11)
        return mask;
    qint32 bits = maskAsLong(mask);
    for (const QString &t : tokens) {
        qint64 n = -1;
        if (readsAsWholeNumber(t, &n) && n >= 0 && n <= 30)
            bits |= qint32(1) << n;
    }
    return bits;
}

void PReadCommandLine(const QString &commandLine)
{
    if (commandLine.isEmpty() || !GB_blnDebugEnable) {
        GD_dblDebugSwitches = 0;
        return;
    }
    // A database without a "Command$" column refuses this write; the switches are read all the same.
    if (GO_objDBMain)
        GO_objDBMain->FSetOption(1, QStringLiteral("Command$"), commandLine.toUpper());
    GD_dblDebugSwitches = FApplyDebugTokens(commandLine, GD_dblDebugSwitches);
}

void PReadCommandLine()
{
    QStringList args = QCoreApplication::arguments();
    if (!args.isEmpty())
        args.removeFirst();
    PReadCommandLine(args.join(u' '));
}

bool FDebugSwitch(int bit)
{
    if (bit < 0 || bit > 31)
        return false;
    return (static_cast<quint32>(maskAsLong(GD_dblDebugSwitches)) >> bit) & 1u;
}

QString FDebugDumpFile(const QString &name)
{
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.contains(QChar(0)))
        return QString();
    return ProgramFile(name + QStringLiteral("_DBG.log"));
}
