// The link as the chamber window's blackboard: hand-overs, relays and the values with rules of their
// own.
#include "LinkTestSupport.h"

TEST(LinkObject, hostIsTakenOnceAndRelaysReachIt)
{
    RecordingHost first, second;
    clsChamberCntrl l;
    l.DataRcv(QStringLiteral("OK:100:1")); // no host yet: dropped
    l.HostChamber(&first);
    l.HostChamber(&second);
    EXPECT_EQ(l.HostRef(), &first);
    l.DataRcv(QStringLiteral("OK:100:1,2"));
    l.CommPortStatus(QStringLiteral("90004:0"));
    EXPECT_EQ(first.replies, QStringList({ "OK:100:1,2" }));
    EXPECT_EQ(first.statuses, QStringList({ "90004:0" }));
    EXPECT_TRUE(second.replies.isEmpty());
}

TEST(LinkObject, statusTextsAndOnceOnlyValues)
{
    clsChamberCntrl l;
    l.setChamberStatusStr(QStringLiteral("A"));
    l.setChamberAlarmStr(QStringLiteral("B"));
    l.setProgramAlarmStr(QStringLiteral("C"));
    EXPECT_TRUE(l.StatusRead());
    EXPECT_EQ(l.ChamberStatusReadStr(), QStringLiteral("A     B     C"));
    EXPECT_FALSE(l.StatusRead());
    l.setChamberAlarmStr(QStringLiteral("B"));
    EXPECT_TRUE(l.StatusRead());

    l.setPortErrorOffset(7);
    l.setPortErrorOffset(9);
    EXPECT_EQ(l.PortErrorOffset(), 7);

    l.setY750Mode(1);
    EXPECT_TRUE(l.Y750RunMode());
    l.setY750Mode(2);
    EXPECT_FALSE(l.Y750RunMode());

    EXPECT_EQ(l.GetErrorInfo(), QStringLiteral(",,,CLSCHAMBERCNTRL"));
}

TEST(LinkObject, profileOneExistsIsAWatlowF4Value)
{
    clsChamberCntrl l;
    l.setInterfaceID(3);
    l.setProfileOneExists(5);
    EXPECT_EQ(l.ProfileOneExists(), 0);
    l.setInterfaceID(7);
    EXPECT_EQ(l.ProfileOneExists(), 0); // stored as 0 while the link was not a Watlow F4
    l.setProfileOneExists(5);
    EXPECT_EQ(l.ProfileOneExists(), 5);
}
