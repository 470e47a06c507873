#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/PrivateProfile.h"
#include "profilemodel/ProfilerIni.h"
#include "profilemodel/StepListText.h"

namespace
{

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

const QByteArray kDefaultFile = "[LIMITS]\r\n"
                                "SPAllowCH2=True\r\n"
                                "SPAllowEvents=True\r\n"
                                "SPCH1Min=-200\r\n"
                                "SPCH1Max= 500\r\n"
                                "SPCH2Min=-200\r\n"
                                "SPCH2Max= 500\r\n"
                                "SPHourMin= 0\r\n"
                                "SPHourMax= 23\r\n"
                                "WFAllowCH2=True\r\n"
                                "WFAllowEvent=True\r\n"
                                "WFCH1Min=-200\r\n"
                                "WFCH1Max= 500\r\n"
                                "WFCH2Min=-200\r\n"
                                "WFCH2Max= 500\r\n"
                                "WFHourMin= 0\r\n"
                                "WFHourMax= 23\r\n"
                                "JLCountMin=-1\r\n"
                                "JLCountMax= 255\r\n"
                                "ASAllowStart=True\r\n"
                                "ASDaysMin= 0\r\n"
                                "ASDaysMax= 14\r\n"
                                "ASHourMin= 0\r\n"
                                "ASHourMax= 59\r\n";

} // namespace

TEST(ProfilerIni, defaultLimitsWriteExactlyTheTwentyThreeLinesAndReadBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("profiler.ini"));
    ASSERT_TRUE(WriteLimitsSection(path, DefaultProfileLimits()));
    EXPECT_EQ(readAll(path), kDefaultFile);

    PrivateProfile ini(path);
    ASSERT_TRUE(ini.Load());
    ProfileLimitsType read;
    ReadLimitsSection(ini, read);
    EXPECT_EQ(read, DefaultProfileLimits());
}

TEST(ProfilerIni, readRules)
{
    EXPECT_FALSE(IniBoolean(QStringLiteral("FALSE")));
    EXPECT_FALSE(IniBoolean(QStringLiteral("not false")));
    EXPECT_TRUE(IniBoolean(QStringLiteral("0")));
    EXPECT_TRUE(IniBoolean(QStringLiteral("No")));
    EXPECT_TRUE(IniBoolean(QString()));
    EXPECT_TRUE(IniShowCelcius(QStringLiteral("true")));
    EXPECT_FALSE(IniShowCelcius(QStringLiteral("-1")));
    EXPECT_FALSE(IniShowCelcius(QString()));
    EXPECT_EQ(IniInt16(QStringLiteral("2.5")), 2);
    EXPECT_EQ(IniInt16(QStringLiteral("3.5")), 4);
    EXPECT_EQ(IniInt16(QStringLiteral("abc")), 0);
    EXPECT_EQ(IniInt16(QStringLiteral(" 12abc")), 12);
    EXPECT_THROW(IniInt16(QStringLiteral("40000")), std::overflow_error);
    EXPECT_EQ(IniFloat(QStringLiteral(" .5")), 0.5f);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("profiler.ini"));
    // Values are cut to 19 characters before they are read; the missing LIMITS keys read as True / 0.
    writeAll(path, "[Limits]\r\nSPCH1Max=12345678901234567890\r\nSPAllowCH2=false\r\nJLCountMax=70000\r\n");
    PrivateProfile ini(path);
    ASSERT_TRUE(ini.Load());
    ProfileLimitsType l;
    EXPECT_THROW(ReadLimitsSection(ini, l), std::overflow_error);
    EXPECT_FLOAT_EQ(l.SPCH1Max, 1234567890123456789.0f);
    EXPECT_FALSE(l.SPAllowCH2);
    EXPECT_TRUE(l.SPAllowCH1);
    EXPECT_TRUE(l.WFAllowEvent);
    EXPECT_EQ(l.JLCountMin, 0);
    EXPECT_EQ(l.JLCountMax, 0); // the failing key and the ones after it keep their old values
}

TEST(ProfilerIni, displaySectionAndChannelDefaults)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("profiler.ini"));
    ASSERT_TRUE(WriteLimitsSection(path, DefaultProfileLimits()));
    ASSERT_TRUE(WriteDisplaySection(path, 12, { 1, 2, true }));
    EXPECT_EQ(readAll(path), kDefaultFile + "[C12]\r\nCH1Type= 1\r\nCH2Type= 2\r\nShowCelcius=True\r\n");

    const std::tuple<int, int, int> modes[] = { { 0, 0, 0 }, { 1, 1, 0 }, { 2, 2, 0 }, { 3, 3, 0 },
        { 4, 1, 1 }, { 5, 1, 2 }, { 6, 1, 3 }, { 7, 9, 9 }, { 8, 1, 3 }, { 42, 9, 9 } };
    for (const auto &[mode, ch1, ch2] : modes) {
        qint16 a = 9, b = 9;
        ChannelTypesForMode(mode, a, b);
        EXPECT_EQ(a, ch1) << mode;
        EXPECT_EQ(b, ch2) << mode;
    }
}

TEST(ProfilerIni, deletingAChamberRemovesItsSectionsOnly)
{
    QTemporaryDir dir;
    qputenv("MERVANE32_HOME", dir.path().toLocal8Bit());
    writeAll(ProfilerIniPath(),
        "[LIMITS]\r\nA=1\r\n[C12]\r\nCH1Type=1\r\n\r\n; note\r\n  [c12]  \r\nx=1\r\n[C120]\r\nCH1Type=2\r\n"
        "[ C12 ]\r\ny=2\r\n[C12]\r\nz=3");
    ModProfilerConstants::PDelChamberSection(12);
    EXPECT_EQ(readAll(ProfilerIniPath()),
        QByteArray("[LIMITS]\r\nA=1\r\n[C120]\r\nCH1Type=2\r\n[ C12 ]\r\ny=2\r\n"));
    ModProfilerConstants::PDelChamberSection(5); // nothing to remove: the file stays as it is
    EXPECT_EQ(readAll(ProfilerIniPath()),
        QByteArray("[LIMITS]\r\nA=1\r\n[C120]\r\nCH1Type=2\r\n[ C12 ]\r\ny=2\r\n"));
    QFile::remove(ProfilerIniPath());
    ModProfilerConstants::PDelChamberSection(12); // no file: nothing happens, nothing is created
    EXPECT_FALSE(QFile::exists(ProfilerIniPath()));
    qunsetenv("MERVANE32_HOME");
}

TEST(StepListText, rowsAndHeaders)
{
    const ProfileDisplay f { ChannelTemperature, ChannelHumidity, false };
    EXPECT_EQ(StepListHeaders(f).mid(2, 2), (QStringList { "Ch 1 F", "Ch 2 %" }));
    EXPECT_EQ(StepListHeaders({ 0, 3, true }).mid(2, 2), (QStringList { "N/A", "Ch 2 T" }));

    struct Case {
        const char *name;
        qint16 type;
        std::vector<std::pair<int, float>> args;
        ProfileDisplay display;
        QStringList cells;
    };
    const ProfileDisplay c { ChannelTemperature, ChannelHumidity, true };
    const std::vector<Case> cases {
        { "new ramp", 0, { { 0, 0 }, { 5, 0 }, { 6, 0 }, { 7, 0 }, { 8, 0 }, { 9, 0 }, { 10, 0 } }, c,
            { "1", "Ramp", "0", "Off", "00:00:00 hh:mm:ss", "", "", "000000", "" } },
        { "ramp in Fahrenheit", 0, { { 0, 25 }, { 1, 25 }, { 2, 100 }, { 4, 5 }, { 5, 1 }, { 7, 1.7f } }, f,
            { "1", "Ramp", "77", "25", "100:00:05 hh:mm:ss", "", "", "101000", "" } },
        { "rounded to one decimal", 0, { { 0, 25.25f }, { 1, 25.35f } }, c,
            { "1", "Ramp", "25.2", "25.4", "00:00:00 hh:mm:ss", "", "", "000000", "" } },
        { "hold", 2, { { 11, -40 }, { 13, 1 }, { 14, 5 }, { 15, 30 }, { 16, 1 } }, c,
            { "1", "Hold", "-40", "Off", "01:05:30 hh:mm:ss", "", "", "", "Closed" } },
        { "hold other input", 2, { { 16, 2 } }, c,
            { "1", "Hold", "Off", "Off", "00:00:00 hh:mm:ss", "", "", "", "" } },
        { "loop", 1, { { 17, 2 }, { 18, -1 } }, c, { "1", "Loop", "", "", "", "2", "-1", "", "" } },
        { "unset loop", 1, {}, c, { "1", "Loop", "", "", "", "0", "0", "", "" } },
        { "start", 3, { { 20, 12 } }, c, { "1", "Start", "", "", "00:12:00 dd:hh:mm", "", "", "", "" } },
        { "stop unset is on", 4, {}, c, { "1", "Stop", "On", "On", "", "", "", "", "" } },
        { "stop outputs off", 4, { { 22, 0 } }, c, { "1", "Stop", "Off", "Off", "", "", "", "", "" } },
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        clsSTEP s;
        s.setStepNum(1);
        s.setStepType(k.type);
        for (const auto &[i, v] : k.args)
            s.setArgs(i, v);
        EXPECT_EQ(StepRowCells(s, k.display), k.cells);
    }
}
