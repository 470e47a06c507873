// Define, edit and delete through the chamber wizard against real database files, with the rows they
// write and what a deletion purges.
#include "ChamberWizardFixture.h"

#include "profilemodel/ProfilerIni.h"

namespace
{

const char *const kFinishTcp = "5000;10.0.0.7";

struct ChamberWizardFinish : ChamberWizardFixture {
    // Defines "OVEN 1" on the port through every step, the address typed on the key pad.
    void DefineOn(
        qint32 port, InterfaceId controller, CommMethod method, const QString &address, bool autoLoad)
    {
        DefineToPortStep(controller, method);
        ClickTag(kPorts, port);
        EnterAddress(address);
        ASSERT_TRUE(Next()) << Status().toStdString();
        ASSERT_EQ(w->Step(), 6);
        w->setAutoLoadTicked(autoLoad);
        w->NavClick(3);
    }
    QString Row(qint32 id)
    {
        return Value(dba(),
            QStringLiteral(
                "SELECT ChamberName || '|' || ChamberDesc || '|' || ControllerID || '|' || CommMethodID "
                "|| '|' || ComPortID || '|' || StationID || '|' || CModeID || '|' || UserID || '|' || "
                "quote(LogSetup) || '|' || quote(AlarmSetup) || '|' || quote(Notes) || '|' || AutoLoad || "
                "'|' || Loaded || '|' || Deleted FROM tblAChamberlist WHERE ChamberID = %1")
                .arg(id))
            .toString();
    }
};

} // namespace

TEST_F(ChamberWizardFinish, defineWritesTheRowAndTakesOverADeletedId)
{
    const qint32 port = AddPort(CommMethod::Rs232, QStringLiteral("1;9600,N,8,1;2;1"), "COM1");
    AddChamber({ .name = "KEEP", .port = port });
    const qint32 reused = AddChamber({ .name = "", .port = -1, .deleted = true });
    Open(wmDefine);
    DefineOn(port, InterfaceId::W942, CommMethod::Rs232, QStringLiteral("12"), true);

    EXPECT_EQ(Status(),
        QStringLiteral(" Chamber addition successful. Please click the 'Next' button to add another "
                       "chamber or the 'Close / Cancel' button to close this window."));
    EXPECT_EQ(w->StatusTone(), WizardTone::Success);
    EXPECT_EQ(w->Step(), 0);
    EXPECT_TRUE(GB_blnChamberListChanged);
    EXPECT_TRUE(GB_blnPortListChanged);
    // Name, description, controller, method, port, address, the first mode row of chamber mode 1, no
    // user, the new chamber's log set-up, no alarm set-up or notes, marked for auto-load.
    EXPECT_EQ(Row(reused),
        QStringLiteral("OVEN 1|WALK-IN|4|2|%1|12|1|-1|'10,0,0,0,0,0,0,0,0;0'|''|''|-1|0|0").arg(port));
    // The chamber list shows it at once.
    EXPECT_GE(RowOf(kChamberList, reused), 0);
}

TEST_F(ChamberWizardFinish, reviewShowsTheDefinitionBeforeFinish)
{
    const qint32 port = AddPort(CommMethod::Rs232, QStringLiteral("1;9600,N,8,1;2;1"), "COM1");
    Open(wmDefine);
    DefineToPortStep(InterfaceId::W942, CommMethod::Rs232);
    ClickTag(kPorts, port);
    EXPECT_EQ(w->DisplayParmsCaption(), QStringLiteral("RS232 Port Settings"));
    EXPECT_EQ(w->List(kPortSettings).rows.value(0).cells,
        QStringList({ "1", "9600", "8", "N", "1", "RTS", "Modbus" }));
    EnterAddress(QStringLiteral("3"));
    ASSERT_TRUE(Next());
    QStringList review;
    for (const WizRow &r : w->List(kReview).rows)
        review << r.Cell(0) + u'=' + r.Cell(1);
    EXPECT_EQ(review,
        QStringList({ "Name=OVEN 1", "Description=WALK-IN", "Chamber Address=3", "Controller Type=Watlow 942",
            "Controller Mode=Temperature", "Port Name=COM1", "Method Name=RS-232", "Port=1", "Baud=9600",
            "Parity=N", "Data=8", "Stop=1", "Flow=RTS", "Protocol=Modbus" }));
    EXPECT_EQ(Status(),
        QStringLiteral(" Verify chamber definition, use 'Back and 'Next buttons to make corrections, "
                       "then click the 'Finish' button to accept."));
}

TEST_F(ChamberWizardFinish, editKeepsWhatTheWizardDoesNotShowAndItsOwnPortIsNoConflict)
{
    const qint32 port = AddPort(CommMethod::TcpIp, QString::fromLatin1(kFinishTcp), "Lab TCP");
    const qint32 id = AddChamber({ .name = "OLD", .method = CommMethod::TcpIp, .port = port });
    Open(wmEdit);
    Pick(id);
    EXPECT_EQ(w->Text(1), QStringLiteral("OLD"));
    w->TextChanged(1, QStringLiteral("NEW NAME"));
    for (int step = 1; step <= 5; ++step)
        ASSERT_TRUE(Next()) << step << Status().toStdString();
    w->NavClick(3);
    EXPECT_EQ(Status(),
        QStringLiteral(" Chamber edit successful. Please select another chamber to edit, then click "
                       "the 'Next' button to continue."));
    EXPECT_EQ(Row(id),
        QStringLiteral("NEW NAME|DESC|4|1|%1|1|1|-1|'20,1,0,0,0,0,0,0,0;7'|'ALARMS'|'NOTES'|0|0|0")
            .arg(port));
}

TEST_F(ChamberWizardFinish, deletePurgesEverythingKeptUnderTheIdBeforeTheIdIsReused)
{
    const qint32 port = AddPort(CommMethod::Rs232, QStringLiteral("1;9600,N,8,1;0;0"), "COM1");
    const qint32 other = AddChamber({ .name = "OTHER", .port = port, .station = 2 });
    const qint32 id = AddChamber({ .name = "GONE", .port = port });
    Sql(sup(),
        { QStringLiteral("INSERT INTO tblZErrorLog (ChamberID, ErrCode, ErrCategory) VALUES (%1, '1', 5002), "
                         "(%1, '2', 5002), (%2, '1', 5002)")
                .arg(id)
                .arg(other) });
    Sql(log(),
        { QStringLiteral(
            "INSERT INTO tblZChamberLogData (ChamberID, Deleted) VALUES (%1, 0), (%1, 0), (%2, 0)")
                .arg(id)
                .arg(other) });
    QFile ini(home.file(QStringLiteral("profiler.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[LIMITS]\r\nA=1\r\n[C%1]\r\nCH1Type=1\r\n[C%2]\r\nCH1Type=2\r\n")
                  .arg(id)
                  .arg(other)
                  .toLatin1());
    ini.close();

    Open(wmDelete);
    Pick(id);
    ASSERT_EQ(w->Step(), 6);
    EXPECT_EQ(w->List(kReview).rows.value(0).Cell(1), QStringLiteral("GONE"));
    w->NavClick(3);
    EXPECT_EQ(Status(),
        QStringLiteral(" Chamber deletion successful. Please select another chamber to delete, then "
                       "click the 'Next' button to continue."));
    EXPECT_EQ(Column(id, "Deleted").toInt(), -1);
    EXPECT_EQ(Value(sup(), QStringLiteral("SELECT count(*) FROM tblZErrorLog WHERE ChamberID = %1").arg(id))
                  .toInt(),
        0);
    EXPECT_EQ(Value(sup(), QStringLiteral("SELECT count(*) FROM tblZErrorLog")).toInt(), 1);
    EXPECT_EQ(
        Value(log(), QStringLiteral("SELECT count(*) FROM tblZChamberLogData WHERE ChamberID = %1").arg(id))
            .toInt(),
        0);
    EXPECT_EQ(
        Value(log(), QStringLiteral("SELECT count(*) FROM tblZChamberLogData WHERE Deleted = -1")).toInt(),
        2);
    EXPECT_EQ(home.read(QStringLiteral("profiler.ini")),
        QStringLiteral("[LIMITS]\r\nA=1\r\n[C%1]\r\nCH1Type=2\r\n").arg(other).toLatin1());
    EXPECT_EQ(RowOf(kChamberList, id), -1);

    // The next chamber defined takes the id over, with nothing of the old one.
    w.reset();
    Open(wmDefine);
    DefineOn(port, InterfaceId::W942, CommMethod::Rs232, QStringLiteral("5"), false);
    EXPECT_EQ(
        Value(dba(), QStringLiteral("SELECT ChamberID FROM tblAChamberlist WHERE ChamberName = 'OVEN 1'"))
            .toInt(),
        id);
}

TEST_F(ChamberWizardFinish, deleteRefusedOrFailedKeepsTheChamber)
{
    const qint32 port = AddPort(CommMethod::Rs232, QStringLiteral("1;9600,N,8,1;0;0"), "COM1");
    const qint32 id = AddChamber({ .name = "STAYS", .port = port });
    Sql(sup(),
        { QStringLiteral("INSERT INTO tblZErrorLog (ChamberID, ErrCode, ErrCategory) VALUES (%1, '1', 5002)")
                .arg(id) });
    Sql(log(),
        { QStringLiteral("INSERT INTO tblZChamberLogData (ChamberID, Deleted) VALUES (%1, 0)").arg(id) });
    const QString error1109
        = QStringLiteral(" Error deleting chamber definition Info. ... Contact Technical Support ...");

    // Its window opened after it was chosen: refused, nothing purged.
    Open(wmDelete);
    Pick(id);
    Sql(dba(), { QStringLiteral("UPDATE tblAChamberlist SET Loaded = -1 WHERE ChamberID = %1").arg(id) });
    w->NavClick(3);
    EXPECT_EQ(Status(), error1109);
    EXPECT_EQ(w->Step(), 6);
    EXPECT_FALSE(w->FinishEnabled());
    EXPECT_EQ(
        Value(log(), QStringLiteral("SELECT count(*) FROM tblZChamberLogData WHERE ChamberID = %1").arg(id))
            .toInt(),
        1);
    Sql(dba(), { QStringLiteral("UPDATE tblAChamberlist SET Loaded = 0 WHERE ChamberID = %1").arg(id) });

    // The data-log purge fails: the chamber stays defined and the error log says why.
    struct Failure {
        QString file;
        QString sabotage;
        const char *what;
    };
    const Failure failures[] = {
        { sup(),
            "CREATE TRIGGER NoDelete BEFORE DELETE ON tblZErrorLog BEGIN SELECT RAISE(ABORT, 'locked'); END",
            "its rows in the support database" },
        { log(), "DROP TABLE tblZChamberLogData", "its logged data" },
    };
    for (const Failure &f : failures) {
        SCOPED_TRACE(f.what);
        Sql(f.file, { f.sabotage });
        Open(wmDelete);
        Pick(id);
        w->NavClick(3);
        EXPECT_EQ(Status(), error1109);
        EXPECT_EQ(Column(id, "Deleted").toInt(), 0);
        EXPECT_EQ(Column(id, "ChamberName").toString(), QStringLiteral("STAYS"));
        EXPECT_TRUE(errorLogText().contains(QString::fromLatin1(f.what))) << errorLogText().toStdString();
        Sql(f.file, { QStringLiteral("DROP TRIGGER IF EXISTS NoDelete") });
    }
}

TEST_F(ChamberWizardFinish, autoLoadMarkFollowsTheChamberAndItsLimit)
{
    const qint32 port = AddPort(CommMethod::Rs232, QStringLiteral("1;9600,N,8,1;0;0"), "COM1");
    QList<qint32> marked;
    for (int i = 1; i <= 5; ++i)
        marked << AddChamber(
            { .name = QStringLiteral("M%1").arg(i), .port = port, .station = i, .autoLoad = true });
    const qint32 plain = AddChamber({ .name = "PLAIN", .port = port, .station = 9 });

    // Loading sets the box both ways: a marked chamber ticks it, an unmarked one clears it.
    Open(wmEdit);
    Pick(marked[0]);
    EXPECT_TRUE(w->AutoLoadTicked());
    w->NavClick(1);
    ClickTag(kChamberList, plain);
    ASSERT_TRUE(Next());
    EXPECT_FALSE(w->AutoLoadTicked());

    // An edited chamber already on the full list keeps its place.
    Open(wmEdit);
    Pick(marked[0]);
    for (int step = 1; step <= 5; ++step)
        ASSERT_TRUE(Next()) << step << Status().toStdString();
    w->NavClick(3);
    EXPECT_EQ(Column(marked[0], "AutoLoad").toInt(), -1);

    // A chamber not on the full list cannot join it; the box is cleared.
    Open(wmEdit);
    Pick(plain);
    for (int step = 1; step <= 5; ++step)
        ASSERT_TRUE(Next());
    w->setAutoLoadTicked(true);
    w->PCopyToChamberRecord();
    EXPECT_FALSE(w->Record().AutoLoad());
    EXPECT_FALSE(w->AutoLoadTicked());

    // Saving with the box clear takes a chamber off the list.
    Open(wmEdit);
    Pick(marked[1]);
    for (int step = 1; step <= 5; ++step)
        ASSERT_TRUE(Next());
    w->setAutoLoadTicked(false);
    w->NavClick(3);
    EXPECT_EQ(Column(marked[1], "AutoLoad").toInt(), 0);
}

TEST_F(ChamberWizardFinish, gpibBoardCountPassesBelowFifteenAndSparesTheEditedChamber)
{
    const qint32 card = AddPort(CommMethod::GpibCard, QStringLiteral("GPIB0;0"), "Card 0");
    QList<qint32> ids;
    for (int i = 1; i <= 14; ++i)
        ids << AddChamber(
            { .controller = InterfaceId::QY3, .method = CommMethod::GpibDevice, .port = card, .station = i });
    Open(wmDefine);
    DefineOn(card, InterfaceId::QY3, CommMethod::GpibDevice, QStringLiteral("15"), false);
    EXPECT_EQ(w->StatusTone(), WizardTone::Success) << Status().toStdString();

    // Fifteen now: a chamber on the board is edited without counting itself twice.
    w.reset();
    Open(wmEdit);
    Pick(ids[0]);
    for (int step = 1; step <= 5; ++step)
        ASSERT_TRUE(Next()) << step << Status().toStdString();
    w->NavClick(3);
    EXPECT_EQ(w->StatusTone(), WizardTone::Success) << Status().toStdString();
}

TEST_F(ChamberWizardFinish, refusedAddressIsCheckedAfreshAtEveryNext)
{
    const qint32 card = AddPort(CommMethod::GpibCard, QStringLiteral("GPIB0;0"), "Card 0");
    AddChamber(
        { .controller = InterfaceId::QY3, .method = CommMethod::GpibDevice, .port = card, .station = 7 });
    Open(wmDefine);
    DefineToPortStep(InterfaceId::QY3, CommMethod::GpibDevice);
    ClickTag(kPorts, card);
    EnterAddress(QStringLiteral("7"));
    ASSERT_FALSE(Next());
    // The armed selection was taken again as the port, so only the address needs changing.
    EXPECT_EQ(w->Choices().lblComPortID, QString::number(card));
    EnterAddress(QStringLiteral("8"));
    EXPECT_TRUE(Next()) << Status().toStdString();

    // A port chosen without a key or mouse event on the list is no choice: it must be chosen again.
    w->NavClick(1);
    w->List(kPorts).gate = false;
    w->List(kPorts).selected = 0;
    EnterAddress(QStringLiteral("7"));
    ASSERT_FALSE(Next());
    EXPECT_EQ(w->Choices().lblComPortID, QString());
    EXPECT_EQ(w->StepStatus(6), 1014);
}

TEST_F(ChamberWizardFinish, sharedPortTakesDifferentAddresses)
{
    const qint32 shared = AddPort(CommMethod::SharedTcpIp, QString::fromLatin1(kFinishTcp), "Shared");
    AddChamber({ .method = CommMethod::SharedTcpIp, .port = shared, .station = 3 });
    Open(wmDefine);
    DefineOn(shared, InterfaceId::W942, CommMethod::SharedTcpIp, QStringLiteral("4"), false);
    EXPECT_EQ(w->StatusTone(), WizardTone::Success) << Status().toStdString();
}

TEST_F(ChamberWizardFinish, entryBoxesKeepTheirCharacterRules)
{
    Open(wmDefine);
    // Typed: lower case becomes upper case, the listed characters are dropped.
    EXPECT_EQ(w->TextKeyPress(1, 'a'), 'A');
    for (char c : QByteArray("\"'*,./:;<>?[\\]`{|}~"))
        EXPECT_EQ(w->TextKeyPress(2, c), 0) << c;
    EXPECT_EQ(w->TextKeyPress(1, '-'), '-');
    EXPECT_EQ(w->TextKeyPress(3, 'x'), 0);
    EXPECT_EQ(w->TextKeyPress(3, 8), 0);
    // Pasted: only a full box is rewritten.
    EXPECT_EQ(w->TextChanged(1, QStringLiteral("oven, 1")), QStringLiteral("oven, 1"));
    EXPECT_EQ(w->TextChanged(1, QStringLiteral("abcdefghij,klmnopqrst.uvwxyz1234")).size(), 32);
    EXPECT_EQ(w->TextChanged(1, QStringLiteral("abcdefghij,klmnopqrst.uvwxyz12")),
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ12"));
    EXPECT_EQ(w->TextChanged(3, QStringLiteral("-1.5")), QStringLiteral("15"));
    EXPECT_EQ(w->TextChanged(3, QStringLiteral("07")), QStringLiteral("07"));
}
