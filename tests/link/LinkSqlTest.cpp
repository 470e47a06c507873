// Names taken from data rows reach SQL only as checked, quoted names of real columns.
#include <limits>

#include "link/LinkSql.h"
#include "LinkTestSupport.h"

class LinkSqlNames : public LinkDb
{
};

TEST_F(LinkSqlNames, columnListsAreCheckedNameByNameAgainstTheView)
{
    const QSqlDatabase db = QSqlDatabase::database(sup);
    Exec(sup,
        QStringLiteral("create view qryTest as select StepNum as \"StepNum;9016\", P_CMDSTRING, "
                       "CMDSENT from tblZQY3ProfileInput"));
    struct Case {
        const char *list, *quoted;
    };
    const Case cases[] = {
        { "[StepNum;9016], [P_CMDSTRING]", "\"StepNum;9016\", \"P_CMDSTRING\"" },
        { " p_cmdstring ,CMDSENT", "\"P_CMDSTRING\", \"CMDSENT\"" },
        { "[StepNum;9016], [Nope]", "" },
        { "CMDSENT from tblZQY3ProfileInput; delete from tblZQY3ProfileInput; select CMDSENT", "" },
        { "", "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(QuotedColumnList(db, QStringLiteral("qryTest"), QString::fromLatin1(c.list)),
            QString::fromLatin1(c.quoted));
    }
    EXPECT_EQ(QuotedColumn(db, QStringLiteral("qryTest"), QStringLiteral("cmdsent")),
        QStringLiteral("\"CMDSENT\""));
    EXPECT_EQ(QuotedColumn(db, QStringLiteral("noSuchView"), QStringLiteral("CMDSENT")), QString());
}

TEST(LinkSqlCells, numbersThatAreNotFiniteAreNoNumbers)
{
    for (const QVariant &v : { QVariant(QStringLiteral("NaN")), QVariant(QStringLiteral("-inf")),
             QVariant(std::numeric_limits<double>::infinity()) }) {
        SCOPED_TRACE(v.toString().toStdString());
        double d = 0;
        qint64 n = 0;
        EXPECT_FALSE(ToNumber(v, &d));
        EXPECT_FALSE(ToWhole(v, INT32_MIN, INT32_MAX, &n));
    }
    qint64 n = 0;
    EXPECT_TRUE(ToWhole(QVariant(QStringLiteral(" 2.5")), -5, 5, &n));
    EXPECT_EQ(n, 2);
}
