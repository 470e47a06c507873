// The profile options of the controller model.
#include "LinkTestSupport.h"

class LinkOptions : public LinkDb
{
};

TEST_F(LinkOptions, withoutAnEnabledRowTheDefaultsStayAndTheLoadIsTriedAgain)
{
    AddOptions(1, { .enabled = false });
    clsChamberCntrl &l = MakeLink(1, 1);
    l.ChamberInit();
    EXPECT_EQ(l.ProfileTitle(), QStringLiteral("Profile Feature NOT Available ......:"));
    EXPECT_EQ(l.ProfileNum(), -1);
    EXPECT_FALSE(l.ProfileEnabled());
    EXPECT_EQ(l.ScaleAdjust(), 1);
    EXPECT_EQ(l.R1ScaleDiv(), -1);
    EXPECT_EQ(l.ProfileStepRange(), QStringLiteral("-1|-1"));
    EXPECT_EQ(l.ProfilePreFixCmd(), 0);

    AddOptions(1, { .profileNum = 4 });
    l.ChamberInit();
    EXPECT_TRUE(l.ProfileEnabled());
    EXPECT_EQ(l.ProfileNum(), 4);
    EXPECT_EQ(l.ProfileMaxSteps(), 99);
    EXPECT_EQ(l.ProfileTitle(), QStringLiteral("[StepNum], [P_CMDSTRING], [Detail]"));
    EXPECT_EQ(l.R1ScaleDiv(), 10);
    EXPECT_EQ(l.R2ScaleDiv(), 10);
}

TEST_F(LinkOptions, rangeTextsReadAsStoredOnlyWhenTheyAreTwoParts)
{
    const struct {
        const char *stored, *read;
    } cases[] = { { "1|99", "1|99" }, { "-5|5", "-5|5" }, { "1-99", "-1|-1" }, { "1|2|3", "-1|-1" },
        { "", "-1|-1" } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        Exec(dba, QStringLiteral("delete from tblAControllerOptions"));
        AddOptions(1, { .stepRange = QString::fromLatin1(c.stored) });
        clsChamberCntrl &l = MakeLink(1, 1);
        l.ChamberInit();
        EXPECT_EQ(l.ProfileStepRange(), QString::fromLatin1(c.read));
    }
}

TEST_F(LinkOptions, prefixAndSuffixListsByModelAndPortKind)
{
    struct Case {
        int model, method;
        const char *text;
        bool suffix;
        QStringList list; // empty: switched off
    };
    const Case cases[] = {
        { 1, 1, ":A;:B", false, { ":A", ":B" } },
        { 1, 1, ":A;:B;", false, {} }, // a trailing separator switches the list off
        { 1, 1, ":A;;:B", true, {} },
        { 7, 6, ":6:1:1:1;:6:2:1:1|:W 1,1:1:WRITE;:W 2,1:1:WRITE", true, { ":6:1:1:1", ":6:2:1:1" } },
        { 7, 4, ":6:1:1:1;:6:2:1:1|:W 1,1:1:WRITE;:W 2,1:1:WRITE", true,
            { ":W 1,1:1:WRITE", ":W 2,1:1:WRITE" } },
        { 7, 3, ":6:1:1:1;:6:2:1:1|:W 1,1:1:WRITE;:W 2,1:1:WRITE", true, {} },
        { 7, 3, ":6:1:1:1;:6:2:1:1", true, { ":6:1:1:1", ":6:2:1:1" } }, // one form: every port
        { 7, 4, ":6:1:1:1|", false, {} }, // no ASCII form given
        { 5, 2, ":6:1:1:1|:W 1,1:1:WRITE", false, { ":6:1:1:1" } },
        { 5, 6, ":6:1:1:1|:W 1,1:1:WRITE", false, {} },
        { 5, 2, ":6:1:1:1|:W 1,1:1:WRITE", true, { ":6:1:1:1|:W 1,1:1:WRITE" } }, // suffix: one command
        { 6, 9, ":W 1,1:1:WRITE|:W 2,1:1:WRITE|:R? 3,1:1:650", false,
            { ":W 1,1:1:WRITE", ":W 2,1:1:WRITE", ":R? 3,1:1:650" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.model << "/" << c.method << " " << c.text);
        Exec(dba, QStringLiteral("delete from tblAControllerOptions"));
        OptionsRow o;
        (c.suffix ? o.suffix : o.prefix) = true;
        (c.suffix ? o.suffixCmd : o.prefixCmd) = QString::fromLatin1(c.text);
        AddOptions(c.model, o);
        clsChamberCntrl &l = MakeLink(c.model, c.method);
        l.ChamberInit();
        EXPECT_EQ(c.suffix ? l.ProfileSuffixList() : l.ProfilePrefixList(), c.list);
        EXPECT_EQ(c.suffix ? l.ProfileSuffixCmd() : l.ProfilePreFixCmd(), c.list.isEmpty() ? 0 : -1);
        EXPECT_EQ(c.suffix ? l.ProfileSuFFixCmdStr() : l.ProfilePreFixCmdStr(), QString::fromLatin1(c.text));
    }
}

TEST_F(LinkOptions, aFlagWithoutCommandsOrCommandsWithoutTheFlagGiveNoList)
{
    AddOptions(
        1, { .prefix = true, .prefixCmd = QVariant(), .suffix = false, .suffixCmd = QStringLiteral(":A") });
    clsChamberCntrl &l = MakeLink(1, 1);
    l.ChamberInit();
    EXPECT_TRUE(l.ProfileEnabled());
    EXPECT_EQ(l.ProfilePreFixCmd(), 0);
    EXPECT_EQ(l.ProfilePreFixCmdStr(), QString());
    EXPECT_EQ(l.ProfileSuffixCmd(), 0);
}
