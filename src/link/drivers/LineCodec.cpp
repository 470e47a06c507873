#include "link/drivers/LineCodec.h"

#include "link/PortForm.h"
#include "platform/TextRules.h"

namespace
{

// The number of values in a text; an empty text holds none.
int ValueCount(const QString &text, QChar sep)
{
    return text.isEmpty() ? 0 : int(text.count(sep)) + 1;
}

} // namespace

QByteArray FLineFrame(const QString &command)
{
    return (command + u'\r').toLatin1();
}

QByteArray FSharedFrame(const QString &station, const QString &command)
{
    return (QStringLiteral("C ") + station + u';' + command + u'\r').toLatin1();
}

QString FCleanAnswerLine(const QString &line)
{
    QString v = line;
    return v.remove(u'\r').remove(u'\n').remove(u':');
}

QString FAnswerReply(const QString &valueText, const QStringList &fields, bool commaChecks)
{
    const int expected = ValLong(fields.value(2));
    const QString ok = QStringLiteral("OK:") + fields.value(3) + u':' + valueText;
    if (!commaChecks)
        return ValueCount(valueText, u';') == expected ? ok : PortErrorReply(90104, valueText);
    if (valueText.contains(QLatin1String("TIMEOUT"), Qt::CaseInsensitive))
        return PortErrorReply(80210, QStringLiteral("CONTOLLER_TIMEOUT"));
    return ValueCount(valueText, u',') == expected ? ok
                                                   : PortErrorReply(80201, QStringLiteral("COMMAND_FORMAT"));
}
