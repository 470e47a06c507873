// The export's column list and title, the proposed file name, and the checks on a typed name.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "core/ControllerModels.h"
#include "logging/LogColumnSource.h"
#include "logging/LogExport.h"

namespace
{

std::array<ExportBox, 8> boxes(std::initializer_list<int> on, std::initializer_list<int> disabled = {})
{
    const char *tags[]
        = { "CH1Act", "CH1SetP", "CH1Cool", "CH1Heat", "CH2Act", "CH2SetP", "CH2Hum", "CH2DeHum" };
    std::array<ExportBox, 8> b;
    for (int i = 0; i < 8; ++i)
        b[static_cast<size_t>(i)] = { true, false, QLatin1String(tags[i]) };
    for (int i : on)
        b[static_cast<size_t>(i - 1)].checked = true;
    for (int i : disabled)
        b[static_cast<size_t>(i - 1)].enabled = false;
    return b;
}

struct BoxSource : LogColumnSource {
    bool balanced = true;
    bool AppendLogData(QString &, QString &) override { return true; }
    bool AppendExportColumns(QString &columns, QString &titles) override
    {
        columns += QStringLiteral(",[UUT001] as [M00-T00],[UUT017] as [M00-Amb]");
        titles += balanced ? QStringLiteral(",M00-T00,M00-Amb") : QStringLiteral(",M00-T00");
        return columns.count(u',') == titles.count(u',');
    }
};

TEST(LogExportTest, columnListFollowsTheEnabledCheckedBoxesThenModulesThenSources)
{
    const QString base = QStringLiteral("LogID,ChamberID,TempMode,LogTime,Date,Time");
    const std::array<bool, 8> none {};
    std::array<bool, 8> modules25 {};
    modules25[1] = modules25[4] = true;
    BoxSource box;
    const struct {
        const char *name;
        std::array<ExportBox, 8> b;
        InterfaceId model;
        std::array<bool, 8> uut;
        std::vector<LogColumnSource *> sources;
        QString list, title;
    } cases[] = {
        { "boxes1and3", boxes({ 1, 3 }), InterfaceId::QY3, none, {}, base + ",CH1Act,CH1Cool",
            base + ",CH1Act,CH1Cool" },
        { "disabledBoxIsNotExported", boxes({ 1, 8 }, { 8 }), InterfaceId::QY5, none, {}, base + ",CH1Act",
            base + ",CH1Act" },
        { "tavrel5Modules2And5", boxes({ 2 }), InterfaceId::QY5, modules25, {},
            base + ",CH1SetP,S21,S22,S23,S24,S25,S26,S27,S28,S51,S52,S53,S54,S55,S56,S57,S58",
            base + ",CH1SetP,S21,S22,S23,S24,S25,S26,S27,S28,S51,S52,S53,S54,S55,S56,S57,S58" },
        { "modulesOnlyOnATavrel5", boxes({ 2 }), InterfaceId::QY4, modules25, {}, base + ",CH1SetP",
            base + ",CH1SetP" },
        { "sourceColumnsReadUnderTheirTitles", boxes({ 5 }), InterfaceId::QY3, none, { &box },
            base + ",CH2Act,[UUT001] as [M00-T00],[UUT017] as [M00-Amb]", base + ",CH2Act,M00-T00,M00-Amb" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ExportColumns e = FExportColumns(c.b, ToId(c.model), c.uut, c.sources);
        EXPECT_EQ(e.list, c.list);
        EXPECT_EQ(e.title, c.title);
    }
    box.balanced = false; // the title keeps the chamber's own columns
    const ExportColumns e = FExportColumns(boxes({ 1 }), ToId(InterfaceId::QY3), none, { &box });
    EXPECT_EQ(e.title, base + ",CH1Act");
    EXPECT_FALSE(e.titleFromSources);
}

TEST(LogExportTest, proposedNameIsTheChamberNameWithTheDate)
{
    const QDateTime d(QDate(2026, 3, 3), QTime(9, 0));
    EXPECT_EQ(FDefaultExportName(QStringLiteral(" Oven 2"), d), QStringLiteral("Oven_2_D03032026"));
    EXPECT_EQ(FDefaultExportName(QStringLiteral(" A  b "), d), QStringLiteral("A__b_D03032026"));
    // A name with a dot proposes a name the check refuses.
    EXPECT_TRUE(FHasForbiddenChar(FDefaultExportName(QStringLiteral(" Rig 1.5"), d)));
}

TEST(LogExportTest, lengthRuleCountsFolderAndName)
{
    EXPECT_TRUE(FExportNameLengthOk(QString(127, u'a'), QStringLiteral("C:\\Data\\")));
    EXPECT_FALSE(FExportNameLengthOk(QString(125, u'a'), QString(130, u'f')));
    EXPECT_TRUE(FExportNameLengthOk(QString(124, u'a'), QString(130, u'f')));
    EXPECT_FALSE(FExportNameLengthOk(QString(), QStringLiteral("/x/")));
}

TEST(LogExportTest, fileIsWrittenOnlyInsideTheExportFolderUnderAnAcceptedName)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    EXPECT_EQ(FExportFilePath(folder, QStringLiteral(" Oven_2_D03032026 ")),
        folder + QStringLiteral("Oven_2_D03032026.csv"));
    for (const QString &bad : { QStringLiteral("a/b"), QStringLiteral(".."), QStringLiteral("..\\x"),
             QStringLiteral("x:y"), QStringLiteral("a\tb"), QStringLiteral("a\nb"), QString(QChar(0x7F)),
             QStringLiteral("a\u200Eb"), QStringLiteral("~home"), QStringLiteral("   "), QString() }) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_EQ(FExportFilePath(folder, bad), QString());
    }
    for (QChar c : QStringLiteral("\"'*,./:;<>?[\\]`{|}~"))
        EXPECT_TRUE(FIsForbiddenNameChar(c)) << QString(c).toStdString();
    EXPECT_FALSE(FIsForbiddenNameChar(u'-'));
}

} // namespace
