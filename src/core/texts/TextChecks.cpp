#include "core/texts/TextChecks.h"

#include <algorithm>

#include "platform/TextRules.h"

namespace
{

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isHexDigit(QChar c)
{
    const QChar u = c.toUpper();
    return isDigit(c) || (u >= u'A' && u <= u'F');
}

} // namespace

bool FCheckDigitStr(const QString &text)
{
    return std::all_of(
        text.begin(), text.end(), [](QChar c) { return isDigit(c) || c == u' ' || c == QChar(0); });
}

bool FCheckHexStr(const QString &text)
{
    return std::all_of(text.begin(), text.end(), isHexDigit);
}

bool FCheckNumericStr(const QString &text)
{
    return std::all_of(text.begin(), text.end(),
        [](QChar c) { return isDigit(c) || c == u' ' || c == u'+' || c == u'-' || c == u'.'; });
}

qint32 FCountDigits(const QString &text)
{
    return static_cast<qint32>(std::count_if(text.begin(), text.end(), isDigit));
}

bool FCheckHexArray(const QStringList &elements)
{
    bool tested = false;
    for (const QString &element : elements) {
        const QString e = TrimBlanks(element);
        if (!FCheckHexStr(e))
            return false;
        tested = tested || !e.isEmpty();
    }
    return tested;
}

bool FCheckAlarmFlags(const QString &list)
{
    const QStringList items = list.split(u',');
    if (items.size() < 2)
        return false;
    return std::any_of(items.begin(), items.end(), [](const QString &item) { return Val(item) == 1; });
}
