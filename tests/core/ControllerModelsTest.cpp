// The controller-model table against the shipped catalogue, and the look-ups code relies on.
#include "DbMainFixture.h"

#include "core/ControllerModels.h"

namespace
{

using ModelTable = DbMainFixture;

} // namespace

TEST_F(ModelTable, everyShippedControllerHasItsRowAndNoRowIsMissingFromTheCatalogue)
{
    const QStringList rows = Query(
        QStringLiteral("SELECT ControllerID, ControllerName FROM tblSControllers ORDER BY ControllerID"))
                                 .split(u'|');
    ASSERT_EQ(rows.size(), qsizetype(ControllerModelRows().size()));
    for (const QString &row : rows) {
        SCOPED_TRACE(row.toStdString());
        const QStringList f = row.split(u',');
        const ControllerModel *m = FindControllerModel(f.at(0).toInt());
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(QString::fromLatin1(m->catalogueName), f.at(1));
    }
}

TEST_F(ModelTable, everyShippedMethodHasItsRowWithTheCatalogueNameAndPortListFlag)
{
    const QStringList rows = Query(
        QStringLiteral(
            "SELECT CommMethodID, CommMethodName, PortList FROM tblSCommMethods ORDER BY CommMethodID"))
                                 .split(u'|');
    ASSERT_EQ(rows.size(), qsizetype(CommMethodRows().size()));
    for (const QString &row : rows) {
        SCOPED_TRACE(row.toStdString());
        const QStringList f = row.split(u',');
        const CommMethodInfo *m = FindCommMethod(f.at(0).toInt());
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(QString::fromLatin1(m->catalogueName), f.at(1));
        EXPECT_EQ(m->offeredForPorts, f.at(2).toInt() == -1);
    }
}

// A chamber can only be made with a model and method the catalogue links; each such pair must have a
// driver and, for the models whose command rows differ by port, a command text to poll with.
TEST_F(ModelTable, everyLinkedModelAndMethodCanBeServed)
{
    const QStringList rows
        = Query(QStringLiteral("SELECT ControllerID, CommMethodID FROM tblSControllerCommMethods"))
              .split(u'|');
    ASSERT_FALSE(rows.isEmpty());
    for (const QString &row : rows) {
        SCOPED_TRACE(row.toStdString());
        const QStringList f = row.split(u',');
        const ControllerModel &model = FControllerModel(f.at(0).toInt());
        const CommMethodInfo *method = FindCommMethod(f.at(1).toInt());
        ASSERT_NE(method, nullptr);
        EXPECT_NE(method->sharing, PortSharing::None);
        const LinkQuirks &q = model.link;
        if (!q.pollModbus.empty() || !q.pollAscii.empty())
            EXPECT_TRUE(q.pollModbus.contains(method->id) || q.pollAscii.contains(method->id));
    }
}

TEST(ControllerModels, dataCodesRouteToTheirModelAndErrorSourcesCarryTheCodeWhereTheModelSaysSo)
{
    struct Case {
        int code;
        const char *tag; // nullptr: no model owns the code
        const char *errorSource;
    };
    const Case cases[] = {
        { 99, nullptr, nullptr },
        { 100, "QY3", "SubQY3 Exception" },
        { 450, "W942", "SubW942" },
        { 451, nullptr, nullptr },
        { 512, "P1460", "SUBP1460:512" },
        { 612, "Y750", "SubY750-612" },
        { 799, "WF4", "SubWF4" },
        { 850, "T4800", "SUBT4800" },
        { 851, nullptr, nullptr },
        { 900, nullptr, nullptr },
        { 901, nullptr, nullptr },
        { 1000, "WF4", "SubWF4" },
        { 1200, "WF4", "SubWF4" },
        { 1201, nullptr, nullptr },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const ControllerModel *m = FModelOfDataCode(c.code);
        if (!c.tag) {
            EXPECT_EQ(m, nullptr);
            continue;
        }
        ASSERT_NE(m, nullptr);
        EXPECT_STREQ(m->tag, c.tag);
        EXPECT_EQ(m->ErrorSource(c.code), QString::fromLatin1(c.errorSource));
    }
}

TEST(ControllerModels, unknownIdsGetARowThatKnowsNothing)
{
    for (const qint32 id : { -1, 9, 100 }) {
        SCOPED_TRACE(id);
        EXPECT_EQ(FindControllerModel(id), nullptr);
        const ControllerModel &m = FControllerModel(id);
        EXPECT_FALSE(m.gpib.known);
        EXPECT_EQ(m.decoder.name, nullptr);
        EXPECT_FALSE(m.ownsCode(100));
        EXPECT_TRUE(m.link.pollAscii.empty());
    }
    EXPECT_EQ(FindCommMethod(0), nullptr);
    EXPECT_EQ(FindCommMethod(13), nullptr);
    // Ids are the rows' own: the table is searched, never indexed.
    for (const ControllerModel &m : ControllerModelRows())
        EXPECT_EQ(&FControllerModel(m.interfaceId()), &m);
}
