#include "profilemodel/ProfileFiles.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/TextRules.h"

namespace
{

// The lines of a text as the old line reader returns them: ended by CR LF, CR or LF; a last line
// that is ended adds no empty line behind it.
QStringList fileLines(const QByteArray &bytes)
{
    QString text = QString::fromLatin1(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

bool numberField(const QString &field, double *value)
{
    return TextToNumber(field, value) && std::isfinite(*value);
}

bool floatField(const QString &field, float *value)
{
    double v = 0;
    if (!numberField(field, &v) || std::fabs(v) > std::numeric_limits<float>::max())
        return false;
    *value = static_cast<float>(v);
    return true;
}

bool wholeField(const QString &field, qint16 *value)
{
    double v = 0;
    if (!numberField(field, &v))
        return false;
    const double whole = std::floor(v);
    if (whole < std::numeric_limits<qint16>::min() || whole > std::numeric_limits<qint16>::max())
        return false;
    *value = static_cast<qint16>(whole);
    return true;
}

bool roundsTo(float value, double target)
{
    return RoundHalfEven(static_cast<double>(value), 0) == target;
}

// S(x): tenths as a 16-bit whole number, rounded half to even, as the old Str writes it. The product
// is taken in single precision, as the stored value is one.
QString tenths(float value)
{
    const float scaled = value * 10.0f;
    return PaddedNumberText(CheckedInt16(static_cast<double>(scaled)));
}

QString padded(qint64 value)
{
    return PaddedNumberText(static_cast<double>(value));
}

QString tvpLine(clsSTEP s, qint16 position, const ProfileDisplay &display)
{
    const auto zeroUnset = [&s](int from, int to) {
        for (int i = from; i <= to; ++i)
            if (roundsTo(s.Args(i), -1000))
                s.setArgs(i, 0);
    };
    const QString head = QStringLiteral("=STP 0") + padded(position);
    QString line;
    switch (s.StepType()) {
    case clsSTEP::Ramp:
        zeroUnset(2, 10);
        line = head + QStringLiteral(" 0 ") + tenths(FConvertTemp(display, s.Args(0), 1)) + u' '
            + tenths(FConvertTemp(display, s.Args(1), 2));
        for (int i = 2; i <= 10; ++i)
            line += tenths(s.Args(i));
        return line + QStringLiteral(" 0 0 -10000");
    case clsSTEP::Loop:
        return head + QStringLiteral(" 1") + tenths(s.Args(17))
            + (s.Args(18) < 0 ? QStringLiteral(" ") : QString()) + tenths(s.Args(18));
    case clsSTEP::Hold: {
        zeroUnset(13, 15);
        const int code = roundsTo(s.Args(16), -1000) ? 0 : roundsTo(s.Args(16), 0) ? 2 : 1;
        return head + QStringLiteral(" 2 ") + tenths(FConvertTemp(display, s.Args(11), 1)) + u' '
            + tenths(FConvertTemp(display, s.Args(12), 2)) + tenths(s.Args(13)) + tenths(s.Args(14))
            + QStringLiteral(" 0 -10000") + tenths(s.Args(15)) + padded(code * 10);
    }
    case clsSTEP::Start:
        zeroUnset(0, clsSTEP::kArgCount - 1);
        return head + QStringLiteral(" 3") + tenths(s.Args(19)) + tenths(s.Args(20)) + tenths(s.Args(21));
    case clsSTEP::Stop:
        zeroUnset(0, clsSTEP::kArgCount - 1);
        return head + QStringLiteral(" 4") + tenths(s.Args(22));
    default:
        return QString();
    }
}

// A Tavrel V line in fields: runs of blanks made one, everything up to the first "=" dropped, the
// ends trimmed, split at the blanks.
QStringList tvpFields(QString line)
{
    while (line.contains(QStringLiteral("  ")))
        line.replace(QStringLiteral("  "), QStringLiteral(" "));
    const qsizetype eq = line.indexOf(u'=');
    if (eq >= 0)
        line = line.mid(eq + 1);
    return TrimBlanks(line).split(u' ');
}

} // namespace

bool IsTvpPath(const QString &path)
{
    const qsizetype dot = path.indexOf(u'.');
    return dot >= 0 && path.mid(dot + 1).compare(QStringLiteral("TVP"), Qt::CaseInsensitive) == 0;
}

bool FileHasContent(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile() && info.size() != 0;
}

QByteArray MvpFileBytes(const clsProfileList &list)
{
    QString text = list.ProfileData();
    text.replace(u'\r', QStringLiteral("\r\n"));
    return (text + QStringLiteral("\r\n")).toLatin1();
}

bool ReadMvpBytes(const QByteArray &bytes, clsProfileList &list)
{
    const QStringList lines = fileLines(bytes);
    for (qsizetype n = 0; n + 1 < lines.size(); ++n) {
        const QStringList fields = lines[n].split(u',');
        if (fields[0].toUpper() == QLatin1String("LIMITS"))
            continue;
        if (fields.size() < 25)
            return false;
        clsSTEP step;
        qint16 num = 0, type = 0;
        if (!wholeField(fields[0], &num) || !wholeField(fields[1], &type))
            return false;
        step.setStepNum(num);
        step.setStepType(type);
        for (int i = 0; i < clsSTEP::kArgCount; ++i) {
            float v = 0;
            if (!floatField(fields[i + 2], &v))
                return false;
            step.setArgs(i, v);
        }
        list.AddStep(step);
    }
    return true;
}

QByteArray TvpFileBytes(const clsProfileList &list, const ProfileDisplay &display)
{
    QString text = display.ShowCelcius ? QStringLiteral("= QYVINFO 1 0 0 0\r\n")
                                       : QStringLiteral("= QYVINFO 1 0 0 1\r\n");
    const qint16 count = list.StepCount();
    for (qint16 p = 1; p <= count; ++p) {
        clsSTEP s;
        list.GetStep(p, s);
        const QString line = tvpLine(s, p, display);
        if (!line.isEmpty())
            text += line + QStringLiteral("\r\n");
    }
    return text.toLatin1();
}

bool ReadTvpBytes(const QByteArray &bytes, clsProfileList &list, ProfileDisplay display)
{
    const QStringList lines = fileLines(bytes);
    for (const QString &raw : lines) {
        const QStringList f = tvpFields(raw);
        const QString kind = f[0].toUpper();
        if (f.size() == 1 && f[0].isEmpty())
            return false;
        if (kind == QLatin1String("QYVINFO")) {
            if (f.size() < 5)
                return false;
            display.ShowCelcius = Val(f[4]) != 1;
            continue;
        }
        if (kind != QLatin1String("STP"))
            continue;
        if (f.size() < 4)
            return false;
        clsSTEP s;
        qint16 num = 0, type = 0;
        if (!wholeField(f[2], &num) || !wholeField(f[3], &type))
            return false;
        s.setStepNum(num);
        s.setStepType(type);
        const auto need = [&f](int count) { return f.size() >= count; };
        const auto v = [&f](int k) { return Val(f[k]) / 10; };
        const auto temp = [&](int k, qint16 channel) {
            return ConvertTempToInternal(display, NumberText(v(k)), channel);
        };
        const auto unsetZeros = [&s](std::initializer_list<int> keep) {
            for (int i = 0; i < clsSTEP::kArgCount; ++i)
                if (std::find(keep.begin(), keep.end(), i) == keep.end() && roundsTo(s.Args(i), 0))
                    s.setArgs(i, clsSTEP::kUnset);
        };
        // The type's decimal value picks the fields; a value that is no type leaves every field unset.
        const double typeValue = Val(f[3]);
        const int selected = typeValue == std::floor(typeValue) && typeValue >= 0 && typeValue <= 4
            ? static_cast<int>(typeValue)
            : -1;
        try {
            switch (selected) {
            case clsSTEP::Ramp:
                if (!need(15))
                    return false;
                s.setArgs(0, temp(4, 1));
                s.setArgs(1, temp(5, 2));
                for (int i = 2; i <= 10; ++i)
                    s.setArgs(i, static_cast<float>(v(i + 4)));
                unsetZeros({ 0, 1 });
                break;
            case clsSTEP::Hold: {
                if (!need(12))
                    return false;
                s.setArgs(11, temp(4, 1));
                s.setArgs(12, temp(5, 2));
                s.setArgs(13, static_cast<float>(v(6)));
                s.setArgs(14, static_cast<float>(v(7)));
                s.setArgs(15, static_cast<float>(v(10)));
                const qint16 code = CheckedInt16(v(11));
                s.setArgs(16, code == 0 ? clsSTEP::kUnset : code == 2 ? 0.0f : 1.0f);
                unsetZeros({ 11, 12, 16 });
                break;
            }
            case clsSTEP::Loop:
                if (!need(6))
                    return false;
                s.setArgs(17, static_cast<float>(v(4)));
                s.setArgs(18, static_cast<float>(v(5)));
                unsetZeros({});
                break;
            case clsSTEP::Start:
                if (!need(7))
                    return false;
                for (int i = 0; i < 3; ++i)
                    s.setArgs(19 + i, static_cast<float>(v(4 + i)));
                unsetZeros({});
                break;
            case clsSTEP::Stop:
                if (!need(5))
                    return false;
                s.setArgs(22, static_cast<float>(v(4)));
                unsetZeros({ 22 });
                break;
            default:
                break;
            }
        } catch (const std::exception &) {
            return false;
        }
        list.AddStep(s);
    }
    return true;
}
