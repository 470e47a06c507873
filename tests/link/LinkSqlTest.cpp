// Names taken from data rows reach SQL only as checked, quoted names of real columns.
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
