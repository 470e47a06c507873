// The editor's limits and display settings (profiler.ini), its temperature conversions and step check,
// and its message and error boxes.
#include <QFile>
#include <QLoggingCategory>

#include "coreui/frmMsgBox.h"
#include "platform/PrivateProfile.h"
#include "profilemodel/EditorError.h"
#include "profilemodel/ProfilerIni.h"
#include "profilemodel/StepValidation.h"
#include "profiles/EditorBusy.h"
#include "profiles/frmProfile.h"

Q_DECLARE_LOGGING_CATEGORY(lcEditor)

void frmProfile::InitLimits()
{
    ProfileLimits = DefaultProfileLimits();
}

void frmProfile::LoadIniValues()
{
    m_settingsLoaded = true;
    try {
        QFile probe(ProfilerIniPath());
        if (!probe.open(QIODevice::ReadOnly)) {
            if (!probe.exists())
                CreateDefaultIniFile();
            return;
        }
        probe.close();
        ReadProfileLimits();
        PrivateProfile ini(ProfilerIniPath());
        ini.Load();
        const QString section = ChamberSectionName(m_chamberId);
        qint16 ch1 = Display.CH1Type, ch2 = Display.CH2Type;
        ChannelTypesForMode(m_chamberMode, ch1, ch2);
        const QString t1 = IniValue(ini, section, QStringLiteral("CH1Type"));
        Display.CH1Type = t1.isEmpty() ? ch1 : IniInt16(t1);
        const QString t2 = IniValue(ini, section, QStringLiteral("CH2Type"));
        Display.CH2Type = t2.isEmpty() ? ch2 : IniInt16(t2);
        Display.ShowCelcius = IniShowCelcius(IniValue(ini, section, QStringLiteral("ShowCelcius")));
    } catch (const std::exception &e) {
        // What was read before the failure stays.
        qCWarning(lcEditor) << "frmProfile.LoadIniValues:" << e.what();
    }
}

void frmProfile::ReadProfileLimits()
{
    try {
        PrivateProfile ini(ProfilerIniPath());
        ini.Load();
        ReadLimitsSection(ini, ProfileLimits);
        LimitsGenerationSeen = LimitsGeneration;
    } catch (const std::exception &e) {
        m_failedLimitsGeneration = LimitsGeneration;
        const EditorErrorInfo info = EditorErrorOf(e);
        GenericError(info.number, info.description, QStringLiteral("frmProfile.ReadProfileLimits"));
    }
}

void frmProfile::CreateDefaultIniFile()
{
    try {
        InitLimits();
        ChannelTypesForMode(m_chamberMode, Display.CH1Type, Display.CH2Type);
        if (!WriteProfileLimits())
            reportWriteFailure(QStringLiteral("frmProfile.CreateDefaultIniFile"), m_lastWriteError);
    } catch (const std::exception &e) {
        const EditorErrorInfo info = EditorErrorOf(e);
        GenericError(info.number, info.description, QStringLiteral("frmProfile.CreateDefaultIniFile"));
    }
}

bool frmProfile::WriteProfileLimits()
{
    try {
        m_lastWriteError.clear();
        if (!WriteLimitsSection(ProfilerIniPath(), ProfileLimits, &m_lastWriteError))
            return false;
        ++LimitsGeneration;
        LimitsGenerationSeen = LimitsGeneration;
        return true;
    } catch (const std::exception &e) {
        const EditorErrorInfo info = EditorErrorOf(e);
        GenericError(info.number, info.description, QStringLiteral("frmProfile.WriteProfileLimits"));
        return false;
    }
}

void frmProfile::reportWriteFailure(const QString &where, const QString &reason)
{
    GenericError(kErrFileAccess,
        EditorErrorText(kErrFileAccess) + QStringLiteral(" (") + ProfilerIniPath() + QStringLiteral(": ")
            + reason + u')',
        where);
}

QString frmProfile::ConvertTemp(float temp, qint16 channel)
{
    try {
        return ::ConvertTemp(Display, temp, channel);
    } catch (const std::exception &e) {
        const EditorErrorInfo info = EditorErrorOf(e);
        GenericError(info.number, info.description, QStringLiteral("frmProfile.ConvertTemp"));
        return QString();
    }
}

float frmProfile::FConvertTemp(float temp, qint16 channel)
{
    try {
        return ::FConvertTemp(Display, temp, channel);
    } catch (const std::exception &e) {
        const EditorErrorInfo info = EditorErrorOf(e);
        GenericError(info.number, info.description, QStringLiteral("frmProfile.FConvertTemp"));
        return 0;
    }
}

float frmProfile::ConvertTempToInternal(const QString &temp, qint16 channel)
{
    try {
        return ::ConvertTempToInternal(Display, temp, channel);
    } catch (const std::exception &e) {
        const EditorErrorInfo info = EditorErrorOf(e);
        GenericError(info.number, info.description, QStringLiteral("frmProfile.ConvertTempToInternal"));
        return 0;
    }
}

bool frmProfile::ValidateStep(const clsSTEP &step, QString &text)
{
    try {
        return ::ValidateStep(step, ProfileLimits, Display, text);
    } catch (const std::exception &e) {
        const EditorErrorInfo info = EditorErrorOf(e);
        GenericError(info.number, info.description, QStringLiteral("frmProfile.ValidateStep"));
        return false;
    }
}

bool frmProfile::CheckRangeLimit(float val, qint16 minVal, qint16 maxVal) const
{
    return minVal <= val && val <= maxVal;
}

qint16 frmProfile::ProfileMsgBox(const QString &prompt, qint16 buttons, const QString &title)
{
    try {
        BusyScope busy(*this);
        return FShowMsgBox(this, prompt, buttons, title);
    } catch (const std::exception &e) {
        const EditorErrorInfo info = EditorErrorOf(e);
        GenericError(info.number, info.description, QStringLiteral("frmProfile.ProfileMsgBox"));
        return 0;
    }
}

void frmProfile::GenericError(qint32 errorNum, const QString &errorDesc, const QString &errLoc)
{
    const QString text = QStringLiteral("There was an unknown error in ") + errLoc
        + QStringLiteral(".  Error ") + (errorNum >= 0 ? QStringLiteral(" ") : QString())
        + QString::number(errorNum) + QStringLiteral(":  ") + errorDesc;
    qCWarning(lcEditor).noquote() << text;
    try {
        BusyScope busy(*this);
        FShowMsgBox(this, text, 1, QStringLiteral("Unknown Error"));
    } catch (const std::exception &e) {
        qCWarning(lcEditor) << "the error box could not be shown:" << e.what();
    }
}
