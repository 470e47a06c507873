// One log row built from a chamber's panel values, per controller model.
#include <gtest/gtest.h>

#include <QStringList>

#include <map>

#include "core/ControllerModels.h"
#include "logging/LogColumnSource.h"
#include "logging/LogRecord.h"

namespace
{

struct Row {
    QString values, names;
    bool ok = false;
};

Row build(InterfaceId model, const std::map<qint32, QString> &texts,
    std::vector<LogColumnSource *> sources = {}, std::array<bool, 8> installed = {},
    std::array<QString, 8> sensors = {})
{
    LogRecordInput in;
    in.interfaceId = ToId(model);
    in.codes = *FLogFieldCodes(in.interfaceId);
    in.dataText = [&](qint32 code) {
        const auto it = texts.find(code);
        return it == texts.end() ? QString() : it->second;
    };
    in.uutInstalled = installed;
    in.uutSensors = sensors;
    in.extraSources = std::move(sources);
    Row r;
    r.ok = FBuildLogRecord(in, r.values, r.names);
    return r;
}

const QString kFixed = QStringLiteral("CH1Act,CH1Setp,CH1Heat,CH1Cool,CH2Act,CH2Setp,CH2Hum,CH2DeHum");

TEST(LogRecordTest, eachModelLogsItsOwnCodesInFieldOrder)
{
    const struct {
        InterfaceId model;
        std::vector<qint32> codes;
    } cases[] = {
        { InterfaceId::QY3, { 108, 106, 110, 111, 109, 107, 112, 113 } },
        { InterfaceId::QY4, { 215, 213, 217, 219, 216, 214, 218, 220 } },
        { InterfaceId::W942, { 408, 407 } },
        { InterfaceId::P1460, { 509, 510, 511, 512 } },
        { InterfaceId::Y750, { 628, 629, 630, 631, 644, 645, 646, 647 } },
        { InterfaceId::WF4, { 713, 711, 716, 717, 714, 712, 718, 719 } },
        { InterfaceId::T4800, { 807, 806, 809, 810, 813, 812, 815, 816 } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(FControllerModel(c.model).tag);
        std::map<qint32, QString> texts;
        QStringList expected;
        for (size_t i = 0; i < 8; ++i) {
            if (i < c.codes.size()) {
                texts[c.codes[i]] = QString::number(i + 1) + QStringLiteral(".5");
                expected.append(QString::number(i + 1) + QStringLiteral(".5"));
            } else {
                expected.append(QStringLiteral("-255"));
            }
        }
        const Row r = build(c.model, texts);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.values, expected.join(u','));
        EXPECT_EQ(r.names, kFixed);
    }
}

TEST(LogRecordTest, valuesAreWrittenAsSinglesOfSevenDigits)
{
    const Row r
        = build(InterfaceId::W942, { { 408, QStringLiteral(" 12345678 ") }, { 407, QStringLiteral("0.1") } });
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.values.startsWith(QStringLiteral("1.234568E+07,0.1,-255,")));
}

TEST(LogRecordTest, fieldThatIsNotANumberRefusesTheRow)
{
    for (const char *bad : { "", "--", "OFF", "1e50" }) {
        SCOPED_TRACE(bad);
        QString values = QStringLiteral("kept"), names = QStringLiteral("kept");
        LogRecordInput in;
        in.interfaceId = ToId(InterfaceId::W942);
        in.codes = *FLogFieldCodes(in.interfaceId);
        in.dataText = [&](qint32 code) { return code == 407 ? QLatin1String(bad) : QStringLiteral("1"); };
        EXPECT_FALSE(FBuildLogRecord(in, values, names));
        EXPECT_EQ(values, QStringLiteral("kept"));
    }
}

TEST(LogRecordTest, tavrel5LogsInstalledModulesAndMinusTenThousandForTheRest)
{
    std::map<qint32, QString> texts;
    for (qint32 code : { 307, 305, 309, 310, 308, 306, 311, 312 })
        texts[code] = QStringLiteral("1");
    std::array<bool, 8> installed {};
    std::array<QString, 8> sensors;
    installed[0] = true;
    sensors[0] = QStringLiteral("11,12,13,14,15,16,17,18");
    installed[2] = true;
    sensors[2] = QStringLiteral("31,32,33,34,35,36,37,38");
    installed[4] = true; // installed, no reading yet
    sensors[6] = QStringLiteral("71,72,73,74,75,76,77,78"); // a reading, but not installed
    const Row r = build(InterfaceId::QY5, texts, {}, installed, sensors);
    ASSERT_TRUE(r.ok);
    const QStringList v = r.values.split(u',');
    const QStringList n = r.names.split(u',');
    ASSERT_EQ(v.size(), 72);
    ASSERT_EQ(n.size(), 72);
    EXPECT_EQ(n[8], QStringLiteral("S11"));
    EXPECT_EQ(n[71], QStringLiteral("S88"));
    EXPECT_EQ(v.mid(8, 8).join(u','), sensors[0]);
    EXPECT_EQ(v[16], QStringLiteral("-10000"));
    EXPECT_EQ(v.mid(24, 8).join(u','), sensors[2]);
    EXPECT_EQ(v.mid(40, 8), QStringList(8, QStringLiteral("-10000")));
    EXPECT_EQ(v.mid(56, 8), QStringList(8, QStringLiteral("-10000")));
}

struct FakeSource : LogColumnSource {
    QString values, names;
    bool AppendLogData(QString &v, QString &n) override
    {
        v += values;
        n += names;
        return v.count(u',') == n.count(u',');
    }
    bool AppendExportColumns(QString &, QString &) override { return true; }
};

TEST(LogRecordTest, extraSourcesFollowTheFixedFieldsEachAfterOneSeparator)
{
    FakeSource a, b;
    a.values = QStringLiteral("-10000,23.5");
    a.names = QStringLiteral("UUT001,UUT002");
    b.values = QStringLiteral("7");
    b.names = QStringLiteral("UUT003");
    const Row r = build(
        InterfaceId::W942, { { 408, QStringLiteral("75.5") }, { 407, QStringLiteral("80") } }, { &a, &b });
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.values, QStringLiteral("75.5,80,-255,-255,-255,-255,-255,-255,-10000,23.5,7"));
    EXPECT_EQ(r.names, kFixed + QStringLiteral(",UUT001,UUT002,UUT003"));

    b.names = QStringLiteral("UUT003,UUT004"); // a source out of step spoils the row
    EXPECT_FALSE(
        build(InterfaceId::W942, { { 408, QStringLiteral("1") }, { 407, QStringLiteral("1") } }, { &b }).ok);
}

} // namespace
