#include "profilemodel/ProfilerIni.h"

#include <QFile>
#include <QLoggingCategory>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/PrivateProfile.h"
#include "platform/ProgramFolder.h"
#include "platform/TextRules.h"

Q_LOGGING_CATEGORY(lcProfilerIni, "mervane32.profiles.ini")

qint32 LimitsGeneration = 0;

namespace
{

const QString kLimits = QStringLiteral("LIMITS");
// The old reader's buffer held 20 characters, the last one its end mark.
constexpr qsizetype kValueChars = 19;

QString boolText(bool v)
{
    return v ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

QString ProfilerIniPath()
{
    return ProgramFile(QStringLiteral("profiler.ini"));
}

QString ChamberSectionName(qint32 chamberId)
{
    return u'C' + QString::number(chamberId);
}

void ChannelTypesForMode(qint32 chamberMode, qint16 &ch1, qint16 &ch2)
{
    switch (chamberMode) {
    case 0:
        ch1 = ChannelNone, ch2 = ChannelNone;
        break;
    case 1:
        ch1 = ChannelTemperature, ch2 = ChannelNone;
        break;
    case 2:
        ch1 = ChannelHumidity, ch2 = ChannelNone;
        break;
    case 3:
        ch1 = ChannelPressure, ch2 = ChannelNone;
        break;
    case 4:
        ch1 = ChannelTemperature, ch2 = ChannelTemperature;
        break;
    case 5:
        ch1 = ChannelTemperature, ch2 = ChannelHumidity;
        break;
    case 6:
    case 8:
        ch1 = ChannelTemperature, ch2 = ChannelPressure;
        break;
    default:
        break;
    }
}

QString IniNumberText(double value)
{
    return PaddedNumberText(value, 7);
}

QList<QPair<QString, QString>> LimitsKeyValues(const ProfileLimitsType &l)
{
    const auto num = [](double v) { return IniNumberText(v); };
    return {
        { QStringLiteral("SPAllowCH2"), boolText(l.SPAllowCH2) },
        { QStringLiteral("SPAllowEvents"), boolText(l.SPAllowEvents) },
        { QStringLiteral("SPCH1Min"), num(l.SPCH1Min) },
        { QStringLiteral("SPCH1Max"), num(l.SPCH1Max) },
        { QStringLiteral("SPCH2Min"), num(l.SPCH2Min) },
        { QStringLiteral("SPCH2Max"), num(l.SPCH2Max) },
        { QStringLiteral("SPHourMin"), num(l.SPHourMin) },
        { QStringLiteral("SPHourMax"), num(l.SPHourMax) },
        { QStringLiteral("WFAllowCH2"), boolText(l.WFAllowCH2) },
        { QStringLiteral("WFAllowEvent"), boolText(l.WFAllowEvent) },
        { QStringLiteral("WFCH1Min"), num(l.WFCH1Min) },
        { QStringLiteral("WFCH1Max"), num(l.WFCH1Max) },
        { QStringLiteral("WFCH2Min"), num(l.WFCH2Min) },
        { QStringLiteral("WFCH2Max"), num(l.WFCH2Max) },
        { QStringLiteral("WFHourMin"), num(l.WFHourMin) },
        { QStringLiteral("WFHourMax"), num(l.WFHourMax) },
        { QStringLiteral("JLCountMin"), num(l.JLCountMin) },
        { QStringLiteral("JLCountMax"), num(l.JLCountMax) },
        { QStringLiteral("ASAllowStart"), boolText(l.ASAllowStart) },
        { QStringLiteral("ASDaysMin"), num(l.ASDaysMin) },
        { QStringLiteral("ASDaysMax"), num(l.ASDaysMax) },
        { QStringLiteral("ASHourMin"), num(l.ASHourMin) },
        { QStringLiteral("ASHourMax"), num(l.ASHourMax) },
    };
}

QString IniValue(const PrivateProfile &ini, const QString &section, const QString &key)
{
    return ini.Value(section, key, QString()).left(kValueChars);
}

bool IniBoolean(const QString &text)
{
    return !text.contains(QStringLiteral("false"), Qt::CaseInsensitive);
}

bool IniShowCelcius(const QString &text)
{
    return text.toUpper().contains(QStringLiteral("TRUE"));
}

float IniFloat(const QString &text)
{
    const double v = Val(text);
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
        throw std::overflow_error("Overflow");
    return static_cast<float>(v);
}

qint16 IniInt16(const QString &text)
{
    return CheckedInt16(Val(text));
}

void ReadLimitsSection(const PrivateProfile &ini, ProfileLimitsType &l)
{
    const auto value = [&ini](const char *key) { return IniValue(ini, kLimits, QLatin1String(key)); };
    l.SPAllowCH1 = true;
    l.SPAllowCH2 = IniBoolean(value("SPAllowCH2"));
    l.SPAllowEvents = IniBoolean(value("SPAllowEvents"));
    l.SPCH1Min = IniFloat(value("SPCH1Min"));
    l.SPCH1Max = IniFloat(value("SPCH1Max"));
    l.SPCH2Min = IniFloat(value("SPCH2Min"));
    l.SPCH2Max = IniFloat(value("SPCH2Max"));
    l.SPHourMin = IniInt16(value("SPHourMin"));
    l.SPHourMax = IniInt16(value("SPHourMax"));
    l.WFAllowCH1 = true;
    l.WFAllowCH2 = IniBoolean(value("WFAllowCH2"));
    l.WFAllowEvent = IniBoolean(value("WFAllowEvent"));
    l.WFCH1Min = IniFloat(value("WFCH1Min"));
    l.WFCH1Max = IniFloat(value("WFCH1Max"));
    l.WFCH2Min = IniFloat(value("WFCH2Min"));
    l.WFCH2Max = IniFloat(value("WFCH2Max"));
    l.WFHourMin = IniInt16(value("WFHourMin"));
    l.WFHourMax = IniInt16(value("WFHourMax"));
    l.JLCountMin = IniInt16(value("JLCountMin"));
    l.JLCountMax = IniInt16(value("JLCountMax"));
    l.ASAllowStart = IniBoolean(value("ASAllowStart"));
    l.ASDaysMin = IniInt16(value("ASDaysMin"));
    l.ASDaysMax = IniInt16(value("ASDaysMax"));
    l.ASHourMin = IniInt16(value("ASHourMin"));
    l.ASHourMax = IniInt16(value("ASHourMax"));
}

namespace
{

bool writeKeys(
    const QString &path, const QString &section, const QList<QPair<QString, QString>> &keys, QString *error)
{
    PrivateProfile ini(path);
    QString loadError;
    if (!ini.Load(&loadError) && QFile::exists(path)) {
        if (error)
            *error = loadError;
        return false;
    }
    for (const auto &[key, value] : keys)
        ini.SetValue(section, key, value);
    return ini.Save(error);
}

} // namespace

bool WriteLimitsSection(const QString &path, const ProfileLimitsType &limits, QString *error)
{
    return writeKeys(path, kLimits, LimitsKeyValues(limits), error);
}

bool WriteDisplaySection(const QString &path, qint32 chamberId, const ProfileDisplay &display, QString *error)
{
    return writeKeys(path, ChamberSectionName(chamberId),
        { { QStringLiteral("CH1Type"), IniNumberText(display.CH1Type) },
            { QStringLiteral("CH2Type"), IniNumberText(display.CH2Type) },
            { QStringLiteral("ShowCelcius"), boolText(display.ShowCelcius) } },
        error);
}

void ModProfilerConstants::PDelChamberSection(qint32 chamberId)
{
    const QString header = QStringLiteral("[C") + QString::number(chamberId) + u']';
    PrivateProfile ini(ProfilerIniPath());
    if (!ini.Load())
        return;
    QStringList kept;
    bool inside = false;
    for (const QString &line : ini.Lines()) {
        if (TrimBlanks(line.toUpper()) == header) {
            inside = true;
            continue;
        }
        if (TrimBlanks(line).startsWith(u'[')) {
            inside = false;
            kept << line;
        } else if (!inside) {
            kept << line;
        }
    }
    ini.SetLines(kept);
    QString error;
    if (!ini.Save(&error))
        qCWarning(lcProfilerIni) << "profiler.ini: the section of chamber" << chamberId << "stays:" << error;
}
