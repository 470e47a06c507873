#include "compilers/CompileRoutines.h"

#include <QSqlError>
#include <QSqlQuery>

#include <stdexcept>

#include "core/DbFailure.h"
#include "platform/TextRules.h"

qint16 FieldInt(const QString &field)
{
    return CheckedInt16(Val(field));
}

qint32 FieldLong(const QString &field)
{
    return CheckedInt32(Val(field));
}

QString FConvertCtoF(float celsius)
{
    return FormatNumber(9.0 / 5.0 * double(celsius) + 32.0, QStringLiteral("##.0"));
}

float FCheckSngRange(float value, float low, float high, bool &ok)
{
    if (value <= kNotSet) {
        ok = true;
        return 0;
    }
    ok = low <= value && value <= high;
    return ok ? value : 0;
}

qint16 FCheckIntRange(qint16 value, qint16 low, qint16 high, bool &ok)
{
    if (value <= kNotSet) {
        ok = true;
        return 0;
    }
    ok = low <= value && value <= high;
    return ok ? value : 0;
}

qint32 FCheckLngRange(qint32 value, qint16 low, qint16 high, bool &ok)
{
    if (value == kNotSet) {
        ok = true;
        return 0;
    }
    ok = low <= value && value <= high;
    return ok ? value : 0;
}

qint16 FEventFlag(qint16 value)
{
    return value == 0 || value == 1 ? value : 0;
}

qint16 FUnsetToZero(qint16 value)
{
    return value <= kNotSet ? 0 : value;
}

qint32 FUnsetToZeroLng(qint32 value)
{
    return value <= kNotSet ? 0 : value;
}

float FParseStepValue(const QString &text, int roundFlag)
{
    const double v = Val(text);
    if (v <= kNotSet)
        return kNotSetValue;
    if (roundFlag == -1)
        return float(Val(FormatNumber(v, QStringLiteral("##.0"))));
    return float(v);
}

QString FCalcRegister(qint32 a, qint32 b, qint32 c, qint32 d)
{
    return QString::number(CheckedInt32(double(qint64(a) * b + c + d)));
}

QString FFormatProfileName(const QString &name)
{
    QString kept;
    for (const QChar ch : name.toUpper()) {
        const ushort u = ch.unicode();
        if (u == ' ' || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z'))
            kept.append(ch);
    }
    if (kept.isEmpty())
        return QStringLiteral("PROFILE2  ");
    // The controller's name registers take ten characters; a shorter name is padded with blanks.
    while (kept.size() < 10)
        kept.append(u' ');
    return kept;
}

bool FCheckNumericFields(const QStringList &fields)
{
    for (const QString &f : fields)
        for (const QChar ch : f)
            if (ch != u' ' && ch != u'+' && ch != u'-' && ch != u'.' && !(ch >= u'0' && ch <= u'9'))
                return false;
    return true;
}

RangePair FSplitRange(const QString &range)
{
    const QStringList parts = range.split(u'|');
    if (parts.size() != 2)
        return {};
    return { CheckedInt16(Val(parts[0])), CheckedInt16(Val(parts[1])) };
}

QString FGetStepTypeDesc(const QSqlDatabase &db, const QString &stepType)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("Select [TypeDesc] from tblAProfileStepTypes where [ProgID] = ?;"));
    q.addBindValue(Val(stepType));
    if (!q.exec())
        throw std::runtime_error("step type query: " + DbFailureOf(db, q.lastError()).text.toStdString());
    if (!q.next())
        return QStringLiteral("Not Available ...");
    const QVariant desc = q.value(0);
    if (desc.isNull())
        throw std::runtime_error("step type without a description");
    return desc.toString();
}

QString FBuildRangeErrMsg(const QSqlDatabase &db, const QString &message, const QString (&errInfo)[2],
    const QString &actual, const QString &minimum, const QString &maximum)
{
    const QString crlf = QStringLiteral("\r\n");
    return message + crlf + QStringLiteral("Step Num = ") + errInfo[0] + QStringLiteral(", Step Type = ")
        + FGetStepTypeDesc(db, errInfo[1]) + crlf + QStringLiteral("Min = ") + minimum
        + QStringLiteral(", Max = ") + maximum + QStringLiteral(", Actual = ") + actual + crlf;
}

QString SingleText(float value)
{
    return NumberText(double(value), 7);
}

QString DoubleText(double value)
{
    return NumberText(value, 15);
}
