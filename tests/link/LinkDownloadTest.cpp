// Profile download: from the compiled rows of the support database to the end event.
#include "LinkTestSupport.h"

class LinkDownload : public LinkDb
{
protected:
    // Compiled rows as a compiler writes them for this chamber (7) and model.
    void AddStep(const char *table, int model, int step, const QString &cmd, const QString &asc = {})
    {
        Exec(sup,
            QStringLiteral("insert into %1 (ChamberID, ControllerID, StepNum, P_CMDSTRING%2) "
                           "values (7, ?, ?, ?%3)")
                .arg(QLatin1String(table), asc.isNull() ? QString() : QStringLiteral(", P_ASCSTRING"),
                    asc.isNull() ? QString() : QStringLiteral(", ?")),
            asc.isNull() ? QVariantList { model, step, cmd } : QVariantList { model, step, cmd, asc });
    }
    void AddRegister(
        int model, int cmdNum, int step, const QString &mod, const QString &asc, const QString &display)
    {
        Exec(sup,
            QStringLiteral("insert into tblZModBusAddressList (ChamberID, ControllerID, CmdNum, "
                           "StepNum, P_MODSTRING, P_MODDISPLAY, P_ASCSTRING, P_ASCDISPLAY) "
                           "values (7, ?, ?, ?, ?, ?, ?, ?)"),
            { model, cmdNum, step, mod, QStringLiteral("M ") + display, asc,
                QStringLiteral("A ") + display });
    }
    QList<int> Sent(const char *table)
    {
        QList<int> out;
        QSqlQuery q(QSqlDatabase::database(sup));
        q.exec(QStringLiteral("select CMDSENT from %1 order by ZRowID").arg(QLatin1String(table)));
        while (q.next())
            out.append(q.value(0).toInt());
        return out;
    }
    clsChamberCntrl &Ready(int model, int method)
    {
        const QString poll = QStringLiteral(":POLL:1:%1").arg(model * 100);
        AddCmd(model, { model * 100, poll, {}, poll });
        clsChamberCntrl &l = MakeLink(model, method);
        l.setProfileCompiler(&compiler);
        l.ChamberInit();
        return l;
    }
    ScriptedCompiler compiler;
};

TEST_F(LinkDownload, tavrel3ProfileFromCompiledRowsToTheEndEvent)
{
    AddOptions(1, {});
    clsChamberCntrl &l = Ready(1, 1);
    QString seenData;
    compiler.save = [&](const ProfileCompileInput &in, ProfileRowStore &) {
        seenData = in.ProfileStepData;
        AddStep("tblZQY3ProfileInput", 1, 2, QStringLiteral("2,50.0,1,0,30"));
        AddStep("tblZQY3ProfileInput", 1, 1, QStringLiteral("1,25.0,0,10,0"));
        AddStep("tblZQY3ProfileInput", 1, 3, QStringLiteral("3,0,0,0,0"));
        return Compiled(true, "Compile Completed ....");
    };
    Exec(sup,
        QStringLiteral("insert into tblZQY3ProfileInput (ChamberID, ControllerID, StepNum, "
                       "P_CMDSTRING) values (8, 1, 1, 'other chamber')"));
    LinkEventLog events(l);

    ASSERT_TRUE(l.ProfileDownload(QStringLiteral("STEP DATA"), QStringLiteral("C:\\prof\\soak.mvp")));
    EXPECT_EQ(seenData, QStringLiteral("STEP DATA"));
    EXPECT_EQ(l.ProfileMsg(), QStringLiteral("Preparing Download Commands ..."));
    EXPECT_TRUE(l.ProfileDwnLdMode());
    EXPECT_TRUE(l.SVRHold());
    EXPECT_EQ(events.take(), QStringList({ "Begin", "Update" }));

    EXPECT_EQ(l.NextCMD(), QStringLiteral("1:= STP 1,25.0,0,10,0:1:WRITE"));
    EXPECT_EQ(l.ProfileMsg(), QStringLiteral("Downloading ..."));
    EXPECT_EQ(l.PFCurrentStep(), 1);
    EXPECT_EQ(l.PFCurrentStep(), 0);
    EXPECT_EQ(l.PFCurrentCMDStr(), QStringLiteral("= STP 1,25.0,0,10,0"));
    EXPECT_EQ(l.PFCurrentCMDStr(), QString());
    EXPECT_EQ(Next(2), QStringList({ "1:= STP 2,50.0,1,0,30:1:WRITE", "1:= STP 3,0,0,0,0:1:WRITE" }));
    EXPECT_EQ(events.take(), QStringList({ "Update", "Update", "Complete" }));
    EXPECT_EQ(l.ProfileMsg(), QStringLiteral("Profile Download Completed ... "));
    EXPECT_FALSE(l.ProfileDwnLdMode());
    EXPECT_EQ(Sent("tblZQY3ProfileInput"), QList<int>({ 0, -1, -1, -1 }));
    EXPECT_EQ(l.NextCMD(), QStringLiteral("1:POLL:1:100"));
}

TEST_F(LinkDownload, tavrel5PrefixStepsAndSuffixWithUnitAndFileName)
{
    AddOptions(3,
        { .prefix = true,
            .prefixCmd = QStringLiteral("  QYVInfo ;PCLR"),
            .suffix = true,
            .suffixCmd = QStringLiteral("PEND; FileSave ") });
    clsChamberCntrl &l = Ready(3, 1);
    l.setTempMode(0); // degrees F
    compiler.save = [&](const ProfileCompileInput &, ProfileRowStore &) {
        AddStep("tblZQY5ProfileInput", 3, 1, QStringLiteral("unused"), QStringLiteral(" 1,25.0 "));
        AddStep("tblZQY5ProfileInput", 3, 2, QStringLiteral("unused"), QStringLiteral("2,30.0"));
        return Compiled(true);
    };
    LinkEventLog events(l);
    ASSERT_TRUE(l.ProfileDownload(QStringLiteral("x"), QStringLiteral("D:\\tvp\\soak test.tvp")));
    EXPECT_EQ(l.ProfileName(), QStringLiteral("soak test"));
    EXPECT_EQ(events.take(), QStringList({ "Update" })); // the step phase has not begun yet

    const QStringList expected = { "1:QYVInfo 1:1:901", "1:PCLR:1:901", "1:= STP 1,25.0:1:901",
        "1:= STP 2,30.0:1:901", "1:PEND:1:901", "1:FileSave \"soak test\":1:901" };
    QStringList sent;
    QStringList eventsPerCall;
    for (int i = 0; i < expected.size(); ++i) {
        sent << l.NextCMD();
        eventsPerCall << events.take().join(u',');
    }
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(eventsPerCall, QStringList({ "Update", "Begin", "Update", "Update", "Update", "Complete" }));
    EXPECT_EQ(l.ProfileMsg(), QStringLiteral("Profile Download Completed"));
    EXPECT_FALSE(l.ProfileDwnLdMode());
    EXPECT_EQ(Sent("tblZQY5ProfileInput"), QList<int>({ -1, -1 }));

    // In degrees C the unit argument is 0.
    l.setTempMode(-1);
    Exec(sup, QStringLiteral("update tblZQY5ProfileInput set CMDSENT = 0"));
    compiler.save = nullptr;
    ASSERT_TRUE(l.ProfileDownload(QStringLiteral("x"), QStringLiteral("D:\\tvp\\soak test.tvp")));
    EXPECT_EQ(l.NextCMD(), QStringLiteral("1:QYVInfo 0:1:901"));
}

TEST_F(LinkDownload, suffixCommandsGoOutInTheModelsFormAndEndTheDownloadAsCompleted)
{
    struct Case {
        int model, method;
        const char *suffix;
        QStringList tail; // the suffix commands sent
        const char *endMsg;
    };
    const Case cases[] = {
        { 1, 1, "PEND;PSTOP", { "1:PEND:1:WRITE", "1:PSTOP:1:WRITE" }, "Profile Download Completed ... " },
        { 4, 1, "PEND", { "1:PEND:1:WRITE" }, "Profile Download Completed ... " },
        { 5, 4, ":W 9,1:1:WRITE", { "1:W 9,1:1:WRITE" }, "Profile Download Completed ... " },
        { 2, 2, ":6:9:1:1", { "1:6:9:1:1" }, "Profile Download Completed ... " },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        Exec(dba, QStringLiteral("delete from tblAControllerOptions"));
        AddOptions(c.model, { .suffix = true, .suffixCmd = QString::fromLatin1(c.suffix) });
        clsChamberCntrl &l = Ready(c.model, c.method);
        compiler.save = [&](const ProfileCompileInput &, ProfileRowStore &) {
            if (c.model == 1 || c.model == 4)
                AddStep(c.model == 1 ? "tblZQY3ProfileInput" : "tblZW942ProfileInput", c.model, 1,
                    QStringLiteral("1,2"));
            else
                AddRegister(c.model, 1, 1, QStringLiteral(":6:1:1:5"), QStringLiteral(":W 1,5:1:WRITE"),
                    QStringLiteral("one"));
            return Compiled(true);
        };
        LinkEventLog events(l);
        ASSERT_TRUE(l.ProfileDownload(QStringLiteral("x"), QStringLiteral("/p/a.mvp")));
        l.NextCMD();
        EXPECT_TRUE(l.ProfileDwnLdMode()); // now in the suffix phase
        EXPECT_EQ(Next(int(c.tail.size())), c.tail);
        EXPECT_FALSE(l.ProfileDwnLdMode());
        EXPECT_EQ(l.ProfileMsg(), QString::fromLatin1(c.endMsg));
        EXPECT_EQ(events.names.count(QStringLiteral("Complete")), 1);
        EXPECT_EQ(l.NextCMD(), QStringLiteral("1:POLL:1:%1").arg(c.model * 100));
    }
}

TEST_F(LinkDownload, registerModelsReadTheFormOfTheirPort)
{
    struct Case {
        int model, method;
        QString first, display;
    };
    const Case cases[] = {
        { 6, 2, "1:W 1704,1:1:WRITE", "A run" },
        { 5, 2, "1:6:1704:1:1", "M run" },
        { 5, 4, "1:W 1704,1:1:WRITE", "A run" },
        { 2, 1, "1:6:1704:1:1", "M run" },
        { 7, 6, "1:6:1704:1:1", "M run" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.model << "/" << c.method);
        Exec(sup, QStringLiteral("delete from tblZModBusAddressList"));
        AddRegister(c.model, 2, 1, QStringLiteral(":3:1704:1:682"), QStringLiteral(":R? 1704,1:1:682"),
            QStringLiteral("read"));
        AddRegister(c.model, 1, 1, QStringLiteral(":6:1704:1:1"), QStringLiteral(":W 1704,1:1:WRITE"),
            QStringLiteral("run"));
        clsChamberCntrl &l = Ready(c.model, c.method);
        ASSERT_TRUE(l.ProfileDownload(QStringLiteral("x"), QString()));
        EXPECT_EQ(l.NextCMD(), c.first);
        EXPECT_EQ(l.PFCurrentCMDStr(), c.display);
        // Only the Yokogawa pauses after a run-register write.
        EXPECT_EQ(l.ProfileDownloadHold(), c.model == 6);
        l.NextCMD();
        EXPECT_FALSE(l.ProfileDownloadHold());
        EXPECT_FALSE(l.ProfileDwnLdMode());
    }
    // A port without a command form for the compiled rows cannot download.
    clsChamberCntrl &l = Ready(2, 3);
    EXPECT_FALSE(l.ProfileDownload(QStringLiteral("x"), QString()));
    EXPECT_EQ(l.ProfileMsg(), QStringLiteral("Profile Download Not Available for this Port ...."));
    EXPECT_FALSE(l.ProfileDwnLdMode());
}

TEST_F(LinkDownload, cancelKeepsTheSentRowsMarkedAndTheRestUnsent)
{
    clsChamberCntrl &l = Ready(4, 1);
    compiler.save = [&](const ProfileCompileInput &, ProfileRowStore &) {
        for (int s = 1; s <= 3; ++s)
            AddStep("tblZW942ProfileInput", 4, s, QStringLiteral("%1,1").arg(s));
        return Compiled(true);
    };
    ASSERT_TRUE(l.ProfileDownload(QStringLiteral("x"), QString()));
    l.NextCMD();
    LinkEventLog events(l);
    l.ProfileDwnLdReset(false);
    EXPECT_TRUE(l.ProfileDwnLdMode());
    l.setProfileDownloadHold(true);
    l.ProfileDwnLdReset(true);
    EXPECT_EQ(events.take(), QStringList({ "Complete" }));
    EXPECT_EQ(l.ProfileMsg(), QStringLiteral("DownLoad Canceled ..."));
    EXPECT_FALSE(l.ProfileDwnLdMode());
    EXPECT_FALSE(l.ProfileDownloadHold());
    EXPECT_EQ(Sent("tblZW942ProfileInput"), QList<int>({ -1, 0, 0 }));
    EXPECT_EQ(l.NextCMD(), QStringLiteral("1:POLL:1:400"));
    l.ProfileDwnLdReset(true); // nothing active: no event
    EXPECT_TRUE(events.names.isEmpty());
}

TEST_F(LinkDownload, rowsGoneBeforeTheStepPhaseEndTheDownloadWithTheModelsErrorText)
{
    clsChamberCntrl &l = Ready(1, 1);
    compiler.save = [&](const ProfileCompileInput &, ProfileRowStore &) {
        AddStep("tblZQY3ProfileInput", 1, 1, QStringLiteral("1"));
        return Compiled(true);
    };
    ASSERT_TRUE(l.ProfileDownload(QStringLiteral("x"), QString()));
    Exec(sup, QStringLiteral("delete from tblZQY3ProfileInput"));
    LinkEventLog events(l);
    EXPECT_EQ(l.NextCMD(), QString());
    EXPECT_EQ(l.ProfileMsg(), QStringLiteral("Profile Compile Error ... "));
    EXPECT_EQ(events.take(), QStringList({ "Complete" }));
    EXPECT_FALSE(l.ProfileDwnLdMode());

    // A row whose sent mark the database refuses is not sent: it would go out again and again.
    compiler.save = [&](const ProfileCompileInput &, ProfileRowStore &) {
        AddStep("tblZQY3ProfileInput", 1, 1, QStringLiteral("1"));
        AddStep("tblZQY3ProfileInput", 1, 2, QStringLiteral("2"));
        return Compiled(true);
    };
    ASSERT_TRUE(l.ProfileDownload(QStringLiteral("x"), QString()));
    events.take();
    Exec(sup,
        QStringLiteral("create trigger refuse before update on tblZQY3ProfileInput "
                       "begin select raise(abort, 'refused'); end"));
    EXPECT_EQ(l.NextCMD(), QString());
    EXPECT_EQ(l.ProfileMsg(), QStringLiteral("Profile Compile Error ... "));
    EXPECT_EQ(events.take(), QStringList({ "Complete" }));
    EXPECT_FALSE(l.ProfileDwnLdMode());
    EXPECT_EQ(l.NextCMD(), QStringLiteral("1:POLL:1:100"));
}

TEST_F(LinkDownload, refusedTransfersAndCompiles)
{
    clsChamberCntrl &l = Ready(1, 1);
    LinkEventLog events(l);
    for (const char *data : { "", "abc*****NONE" }) {
        SCOPED_TRACE(data);
        EXPECT_FALSE(l.ProfileDownload(QString::fromLatin1(data), QStringLiteral("C:\\a\\b.mvp")));
        EXPECT_EQ(l.ProfileMsg(), QStringLiteral("No Profile Data Transfer ...."));
        EXPECT_EQ(l.ProfileName(), QString());
        EXPECT_EQ(events.take(), QStringList({ "Update" }));
    }
    EXPECT_EQ(compiler.saves, 0);

    compiler.save = [](const ProfileCompileInput &, ProfileRowStore &) {
        return Compiled(false, "Error During Compile ....");
    };
    EXPECT_FALSE(l.ProfileDownload(QStringLiteral("x"), QString()));
    EXPECT_EQ(l.ProfileMsg(), QStringLiteral("Error During Compile ...."));

    // Compiled, but nothing to send: no download starts.
    compiler.save = [](const ProfileCompileInput &, ProfileRowStore &) {
        return Compiled(true, "Compile Completed ....");
    };
    EXPECT_FALSE(l.ProfileDownload(QStringLiteral("x"), QString()));
    EXPECT_EQ(l.ProfileMsg(), QStringLiteral("Compile Completed ...."));
    EXPECT_EQ(events.take(), QStringList({ "Update", "Update" }));

    // No compiler for the chamber: the profile was not compiled, so it was not transferred either.
    l.setProfileCompiler(nullptr);
    EXPECT_FALSE(l.ProfileDownload(QStringLiteral("x"), QString()));
    EXPECT_EQ(l.ProfileMsg(), QStringLiteral("Error During Compile ...."));
    EXPECT_EQ(l.ProfileTTLSteps(), 0);
    EXPECT_EQ(l.GetProfileDisplay(), QString::fromLatin1(kNoProfileSteps));
}

TEST_F(LinkDownload, profileNameFromThePathAndRefusedWhenItWouldBreakACommand)
{
    const struct {
        const char *path, *name;
    } names[] = { { "", "No Filename" }, { "soak.mvp", "No Filename" }, { "C:\\p\\b.c.mvp", "b" },
        { "/home/u/run 1.mvp", "run 1" }, { "C:\\p/x\\noext", "noext" } };
    clsChamberCntrl &l = Ready(1, 1);
    for (const auto &n : names) {
        SCOPED_TRACE(n.path);
        l.ProfileDownload(QStringLiteral("x"), QString::fromLatin1(n.path));
        EXPECT_EQ(l.ProfileName(), QString::fromLatin1(n.name));
    }
    // The Tavrel 5 saves the profile under its name: a name that would break the command is refused
    // before anything is compiled.
    AddOptions(3, { .suffix = true, .suffixCmd = QStringLiteral("FILESAVE") });
    clsChamberCntrl &t5 = Ready(3, 1);
    const int before = compiler.saves;
    EXPECT_FALSE(t5.ProfileDownload(QStringLiteral("x"), QStringLiteral("C:\\p\\a;b.tvp")));
    EXPECT_EQ(t5.ProfileMsg(), clsChamberCntrl::BadProfileNameMsg());
    EXPECT_EQ(compiler.saves, before);
    // The same name is harmless where it never reaches the controller.
    clsChamberCntrl &t3 = Ready(1, 1);
    t3.ProfileDownload(QStringLiteral("x"), QStringLiteral("C:\\p\\a;b.tvp"));
    EXPECT_EQ(compiler.saves, before + 1);
}

TEST_F(LinkDownload, aCompilerGetsStepsOptionsAndChamberValuesAndWritesThroughTheRowStore)
{
    AddOptions(4, { .stepRange = QStringLiteral("1|20"), .title = QStringLiteral("[StepNum], [Detail]") });
    clsChamberCntrl &l = Ready(4, 1);
    l.setTempMode(0);
    l.setR1H(150);
    AddStep("tblZW942ProfileInput", 4, 9, QStringLiteral("left from the last compile"));
    ProfileCompileInput seen;
    bool refusals = false;
    compiler.save = [&](const ProfileCompileInput &in, ProfileRowStore &rows) {
        seen = in;
        refusals = !rows.AppendRow(
                       QStringLiteral("tblZW942ProfileInput"), { QStringLiteral("NoSuchColumn") }, { 1 })
            && !rows.AppendRow(QStringLiteral("tblNoSuchTable"), { QStringLiteral("StepNum") }, { 1 })
            && !rows.FClearProfileRows(0, QStringLiteral("tblZW942ProfileInput"));
        ProfileCompileResult r;
        r.compiled = rows.FClearProfileRows(in.chamber.ChamberID, QStringLiteral("tblZW942ProfileInput"))
            && rows.AppendRow(QStringLiteral("tblZW942ProfileInput"),
                { QStringLiteral("ChamberID"), QStringLiteral("ControllerID"), QStringLiteral("StepNum"),
                    QStringLiteral("P_CMDSTRING") },
                { in.chamber.ChamberID, in.chamber.InterfaceID, 1, QStringLiteral("1,2") });
        r.ProfileMsg = QStringLiteral("Compile Completed ....");
        r.ProfileTTLSteps = 1;
        return r;
    };
    ASSERT_TRUE(l.ProfileDownload(QStringLiteral("1,0,25"), QStringLiteral("/p/soak.mvp")));
    EXPECT_EQ(seen.ProfileStepData, QStringLiteral("1,0,25"));
    EXPECT_EQ(seen.ProfileName, QStringLiteral("soak"));
    ASSERT_NE(seen.options, nullptr);
    EXPECT_EQ(seen.options->ProfileStepRange(), QStringLiteral("1|20"));
    EXPECT_EQ(seen.options->ProfileJCntRange(), QStringLiteral("-1|-1"));
    EXPECT_EQ(seen.chamber.ChamberID, 7);
    EXPECT_EQ(seen.chamber.InterfaceID, 4);
    EXPECT_EQ(seen.chamber.TempMode, 0);
    EXPECT_EQ(seen.chamber.R1H, 150.0f);
    EXPECT_TRUE(refusals);
    EXPECT_EQ(l.ProfileTTLSteps(), 1);
    EXPECT_EQ(Sent("tblZW942ProfileInput"), QList<int>({ 0 })); // the earlier row is gone
    EXPECT_EQ(l.NextCMD(), QStringLiteral("1:= STP 1,2:1:WRITE"));
    // The read-backs get the chamber and the display columns.
    EXPECT_EQ(l.GetProfileDisplay(), QStringLiteral("display 7 [StepNum], [Detail]"));
}
