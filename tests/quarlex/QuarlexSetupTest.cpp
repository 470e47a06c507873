// The box address from the host and the operator, and the export enables with their hold after a
// connect.
#include "QuarlexBoxFixture.h"

namespace
{
struct QuarlexSetupTest : QuarlexBoxFixture {
    int clears = 0;
    bool clearAnswer = true;
    bool saveAnswer = true;
    QStringList savedAddresses;
    void SetUp() override
    {
        QuarlexBoxFixture::SetUp();
        QObject::connect(box.get(), &QuarlexControl::QuarlexClrIPAddr, [this](bool &ok) {
            ++clears;
            ok = clearAnswer;
        });
        QObject::connect(box.get(), &QuarlexControl::QuarlexSaveIPAddr, [this](const QString &a, bool &ok) {
            savedAddresses << a;
            ok = saveAnswer;
        });
    }
};
} // namespace

TEST_F(QuarlexSetupTest, addressFromTheHost)
{
    box->Quarlex_SetIPAddr(QStringLiteral("192.168.1.10"));
    EXPECT_EQ(box->BoxAddress(), QStringLiteral("192.168.1.10"));
    EXPECT_EQ(box->View().txtTCPIP, QStringLiteral("192.168.1.10"));
    EXPECT_TRUE(box->View().connectEnabled);
    EXPECT_FALSE(box->View().acceptVisible);

    box->Quarlex_SetIPAddr(QStringLiteral("x"));
    EXPECT_EQ(box->BoxAddress(), QStringLiteral("192.168.1.10")) << "one character changes nothing";

    box->Quarlex_SetIPAddr(QStringLiteral("none"));
    EXPECT_EQ(box->BoxAddress(), QStringLiteral("None"));
    EXPECT_EQ(box->View().txtTCPIP, QStringLiteral("ENTER IP ADDRESS HERE"));
    EXPECT_EQ(clears, 0);

    box->Quarlex_SetIPAddr(QStringLiteral("192.168.1.10"));
    box->Quarlex_SetIPAddr(QStringLiteral("300.1.1.1"));
    EXPECT_TRUE(logHas(QStringLiteral("TCPIP Setting"),
        QStringLiteral("TCP IP Address not in proper format, and will not be used...")));
    EXPECT_EQ(clears, 1) << "the emptied box asks the host to clear the address";
    EXPECT_EQ(box->BoxAddress(), QStringLiteral("ENTER IP ADDRESS HERE"));
    EXPECT_FALSE(box->View().connectEnabled);
    EXPECT_FALSE(box->Quarlex_Connect());
    EXPECT_TRUE(logHas(QStringLiteral("TCPIP IP Address Setting"),
        QStringLiteral("TCP IP Address is not set ..., Enter an IP Address and Retry...")));
}

TEST_F(QuarlexSetupTest, operatorAcceptsClearsAndMeetsADuplicate)
{
    box->Quarlex_SetIPAddr(QStringLiteral("10.0.0.1"));
    box->OnAddressChanged(QStringLiteral("10.0.0."));
    EXPECT_FALSE(box->View().acceptEnabled);
    EXPECT_FALSE(box->View().connectEnabled);
    box->OnAddressChanged(QStringLiteral("10.0.0.2"));
    EXPECT_TRUE(box->View().acceptEnabled);
    saveAnswer = false;
    box->OnAddressEnter();
    EXPECT_EQ(savedAddresses, QStringList { QStringLiteral("10.0.0.2") });
    EXPECT_TRUE(logHas(QStringLiteral("TCPIP IP Address Problem"),
        QStringLiteral("Possible duplicate TCP/IP Address ..., Try again...")));
    EXPECT_EQ(box->View().txtTCPIP, QStringLiteral("10.0.0.1")) << "the old address comes back";
    EXPECT_EQ(box->BoxAddress(), QStringLiteral("10.0.0.1"));
    EXPECT_TRUE(box->View().connectEnabled);

    saveAnswer = true;
    box->OnAddressChanged(QStringLiteral("10.0.0.3"));
    box->OnConnectClick(2);
    EXPECT_EQ(box->BoxAddress(), QStringLiteral("10.0.0.3"));
    EXPECT_TRUE(box->View().connectEnabled);

    box->OnAddressChanged(QString());
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(box->View().txtTCPIP, QStringLiteral("ENTER IP ADDRESS HERE"));
    EXPECT_FALSE(box->View().connectEnabled);
    EXPECT_TRUE(logHas(QStringLiteral("TCPIP IP Address Cleared"),
        QStringLiteral("Quarlex IP address cleared, Quarlex no longer attached to Chamber...")));
}

TEST_F(QuarlexSetupTest, storedEnablesAreHeldUntilTheSweepFirstTurns)
{
    box->Quarlex_SetLogEnables(QStringLiteral("1,1"));
    EXPECT_EQ(box->LogEnables(), QStringLiteral("0,0,0,0,0,0,0,0,0,0,"));
    box->Quarlex_SetLogEnables(QString());
    EXPECT_EQ(box->LogEnables(), QStringLiteral("0,0,0,0,0,0,0,0,0,0,"));
    box->Quarlex_SetLogEnables(QStringLiteral("1,0,1,0,0,0,0,0,0,0,"));

    // A box with one slave: S2 is on until the box has rejected it and the sweep has turned.
    ScriptedBox peer;
    ASSERT_TRUE(peer.Listen());
    QList<QByteArray> asked;
    bool s2Checked = false;
    peer.reply = [&](int, const QByteArray &cmd) -> QByteArray {
        asked << cmd;
        if (cmd == "QUARLEXM02?")
            s2Checked = box->View().chkValue[2] == 1;
        return BoxReply(cmd == "QUARLEXM00?" || cmd == "QUARLEXM01?" ? DataLine() : "INVALID UNIT");
    };
    ASSERT_TRUE(connectTo(peer.Port()));
    EXPECT_EQ(box->View().chkValue[0], 1);
    EXPECT_EQ(box->View().chkValue[2], 1);
    EXPECT_EQ(box->View().lblUnit[2], QStringLiteral("Export ON"));
    ASSERT_TRUE(WaitFor([&] { return asked.size() >= 5; }));
    EXPECT_TRUE(s2Checked) << "held while S2 was asked";
    ASSERT_EQ(savedEnables.size(), 1) << savedEnables.join(u'|').toStdString();
    EXPECT_EQ(savedEnables[0], QStringLiteral("1,0,0,0,0,0,0,0,0,0,"));

    // The operator's clicks save at once; the same text is not offered twice.
    box->OnLogEnableClick(1, 1);
    box->OnLogEnableClick(0, 0);
    EXPECT_EQ(savedEnables.mid(1),
        QStringList({ QStringLiteral("1,1,0,0,0,0,0,0,0,0,"), QStringLiteral("0,1,0,0,0,0,0,0,0,0,") }));
    disconnectBounded();
    EXPECT_EQ(savedEnables.size(), 3);
}

// The host cannot store a change (the configuration database has left its path) and says why: the log
// tells that reason, not a duplicate address or a cleared one. An address keeps the stored one; the
// export enables stay in force.
TEST_F(QuarlexSetupTest, aChangeTheHostCannotStoreIsToldWithTheHostsReason)
{
    const QString reason = QStringLiteral(
        "The database /lab/AppSysDBA.mde is no longer at its path; the change was not saved.");
    const auto refuse = [&](bool &ok, QString &notSaved) {
        ok = false;
        notSaved = reason;
    };
    QObject::connect(box.get(), &QuarlexControl::QuarlexSaveIPAddr,
        [&](const QString &, bool &ok, QString &notSaved) { refuse(ok, notSaved); });
    QObject::connect(box.get(), &QuarlexControl::QuarlexClrIPAddr, refuse);
    box->Quarlex_SetIPAddr(QStringLiteral("10.0.0.1"));

    box->OnAddressChanged(QStringLiteral("10.0.0.2"));
    box->OnAddressEnter();
    EXPECT_TRUE(logHas(QStringLiteral("TCPIP IP Address Problem"),
        QStringLiteral("Quarlex IP address not saved: ") + reason));
    EXPECT_FALSE(logHas(QStringLiteral("TCPIP IP Address Problem"),
        QStringLiteral("Possible duplicate TCP/IP Address ..., Try again...")));
    EXPECT_EQ(box->BoxAddress(), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(box->View().txtTCPIP, QStringLiteral("10.0.0.1"));

    box->OnAddressChanged(QString());
    EXPECT_TRUE(logHas(QStringLiteral("TCPIP IP Address Problem"),
        QStringLiteral("Quarlex IP address not cleared: ") + reason));
    EXPECT_FALSE(logHas(QStringLiteral("TCPIP IP Address Cleared"),
        QStringLiteral("Quarlex IP address cleared, Quarlex no longer attached to Chamber...")));
    EXPECT_EQ(box->BoxAddress(), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(box->View().txtTCPIP, QStringLiteral("10.0.0.1"));
    EXPECT_TRUE(box->View().connectEnabled);

    // An export box clicked on a connected box, once its sweep has turned and has stored the enables it
    // holds to.
    box->Quarlex_SetLogEnables(QStringLiteral("1,0,1,0,0,0,0,0,0,0,"));
    ScriptedBox peer;
    ASSERT_TRUE(peer.Listen());
    peer.reply = [](int, const QByteArray &cmd) {
        return BoxReply(cmd == "QUARLEXM00?" ? DataLine() : "INVALID UNIT");
    };
    ASSERT_TRUE(connectTo(peer.Port()));
    ASSERT_TRUE(WaitFor([&] { return !savedEnables.isEmpty(); }));
    QObject::connect(box.get(), &QuarlexControl::QuarlexSaveLogEnables,
        [&](const QString &, bool &ok, QString &notSaved) { refuse(ok, notSaved); });
    box->OnLogEnableClick(0, 0);
    EXPECT_TRUE(logHas(QStringLiteral("Export Setting"),
        QStringLiteral("Quarlex export settings in use but not saved: ") + reason));
    EXPECT_EQ(box->LogEnables(), QStringLiteral("0,0,0,0,0,0,0,0,0,0,"));
    EXPECT_EQ(box->View().lblUnit[0], QStringLiteral("Export OFF"));
    disconnectBounded();
}

TEST(QuarlexMessageLog, oneRowPerTextNewestNumberFirstAndEmptiedAtFifty)
{
    std::vector<QuarlexLogRow> log;
    const QDateTime t0(QDate(2026, 3, 3), QTime(10, 0, 0));
    for (int i = 1; i <= 10; ++i)
        AddLogMessage(log, QStringLiteral(" Src "), QStringLiteral("m%1").arg(i), t0);
    EXPECT_EQ(log.front().item, QStringLiteral("9")) << "numbers sort as text";
    EXPECT_EQ(log.front().source, QStringLiteral("Src"));
    const int again = AddLogMessage(log, QStringLiteral("Other"), QStringLiteral("m3"), t0.addSecs(5));
    EXPECT_EQ(log.size(), 10u);
    EXPECT_EQ(log[size_t(again)].message, QStringLiteral("m3"));
    EXPECT_EQ(log[size_t(again)].source, QStringLiteral("Src")) << "the row keeps its source";
    EXPECT_EQ(log[size_t(again)].time, t0.addSecs(5));
    AddLogMessage(log, QString(), QStringLiteral("Src"), t0);
    EXPECT_EQ(log.size(), 10u) << "a text equal to a row's source matches that row";
    for (int i = 11; i <= 50; ++i)
        AddLogMessage(log, QStringLiteral("Src"), QStringLiteral("m%1").arg(i), t0);
    ASSERT_EQ(log.size(), 50u);
    AddLogMessage(log, QStringLiteral("Src"), QStringLiteral("m51"), t0);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].item, QStringLiteral("1"));
    EXPECT_EQ(log[0].message, QStringLiteral("m51"));
}
