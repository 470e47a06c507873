/*
 * Tests seed rows by SQL through AddPort and AddChamber, then call Open. Open starts the databases
 * once per test, builds a new PortWizard on the one shared probe, and runs Form_Load in the chosen
 * mode. Next reports only whether the step changed, so every refusal is read as a false return
 * plus the status text or step result. The probe outlives each wizard, so tests change its lists
 * before Open and read its counters after. TearDown drops the wizard before clearing the globals
 * it set, then hands on to StartupFixture.
 */
#pragma once
// The port wizard on a fresh program folder: ports and chambers seeded into the configuration
// database, the database objects started as the program starts them, probes that list fixed COM
// ports and GPIB boards, and the wizard driven the way its window forwards the operator's clicks.
#include <gtest/gtest.h>

#include <memory>

#include "StartupFixture.h"
#include "core/AppGlobals.h"
#include "core/ControllerModels.h"
#include "wizards/PortWizard.h"

// Probes that list what the test gives them and count their runs.
struct FixedProbe : PortProbe {
    // Rows are tagged with these COM numbers, so ClickTag(kPwComPorts, 16) finds the third row.
    // Port 2 is listed as "Modem?" rather than "Avail".
    QList<QPair<int, QString>> coms { { 1, "Avail" }, { 2, "Modem?" }, { 16, "Avail" } };
    // Per board: PC status, APP status.
    QList<QPair<QString, QString>> boards { { "Installed", "Not Used" }, { "Not Installed", "Not Used" } };
    // Empty unless a test adds adapters, so by default only the three COM rows are listed.
    QList<QPair<QString, QString>> adapters; // device path, name shown
    // Counted per call, so tests can check which modes scan and when.
    int comScans = 0, gpibProbes = 0;

    // Rebuilds the list from coms and then adapters, numbering the rows from 1 in order, and
    // always returns 0.
    qint32 FScanComPorts(WizList &list) override
    {
        ++comScans;
        list.Clear();
        for (const auto &[n, state] : coms) {
            WizRow r;
            // The first cell counts the rows already added, so adapters carry the numbering on
            // after the COM ports.
            r.cells << QString::number(list.rows.size() + 1) << QStringLiteral("Com%1").arg(n) << state;
            r.tag = qint16(n);
            list.Add(r);
        }
        // USB adapters comports.ini does not map yet: listed by device name, tagged with their path.
        for (const auto &[path, name] : adapters) {
            WizRow r;
            r.cells << QString::number(list.rows.size() + 1) << name << QStringLiteral("Avail");
            // The tag is a path string here; RowOf reads tags through toInt, which gives 0 for a
            // path.
            r.tag = path;
            r.toolTip = path;
            list.Add(r);
        }
        list.SetColumns(FComPortColumns());
        return 0;
    }
    // One row per board, tagged with the board index from 0. The PC and application statuses fill
    // cells 3 and 4, and the last cell is left empty.
    qint32 FProbeGPIBCards(WizList &list) override
    {
        ++gpibProbes;
        list.Clear();
        for (int b = 0; b < boards.size(); ++b) {
            WizRow r;
            r.cells << QString::number(b + 1) << QStringLiteral("GPIB%1").arg(b) << boards[b].first
                    << boards[b].second << QString();
            r.tag = qint16(b);
            list.Add(r);
        }
        list.SetColumns(FGpibCardColumns());
        return 0;
    }
};

struct PortWizardFixture : StartupFixture {
    std::unique_ptr<PortWizard> w;
    // Shared with every wizard the test opens, so the boards set before Open and the counts read
    // after refer to the same object.
    std::shared_ptr<FixedProbe> probe = std::make_shared<FixedProbe>();
    // Set once the databases are started, so a second Open in the same test skips StartDatabases.
    bool started = false;

    void TearDown() override
    {
        // The wizard goes first, before the globals it reads are reset and the base fixture's
        // TearDown runs.
        w.reset();
        GI_intPortOp = 0;
        GB_blnChamberListChanged = GB_blnPortListChanged = false;
        StartupFixture::TearDown();
    }

    QString dba() const { return home.file(QStringLiteral("AppSysDBA.mde")); }
    void Sql(const QStringList &statements) { ASSERT_TRUE(ExecSql(dba(), statements)); }
    QVariant Value(const QString &statement) { return QueryValue(dba(), statement); }

    // Returns the new row's id as the highest ComPortID. Active and Deleted are left to the
    // table's defaults.
    qint32 AddPort(CommMethod method, const QString &setup, const QString &group)
    {
        Sql({ QStringLiteral(
            "INSERT INTO tblSCommPortList (CommMethodID, PortSetup, GroupName) VALUES (%1, '%2', '%3')")
                  .arg(ToId(method))
                  .arg(setup, group) });
        return Value(QStringLiteral("SELECT max(ComPortID) FROM tblSCommPortList")).toInt();
    }
    // The chamber has AutoLoad, Loaded and Deleted all 0, so it uses the port and station without
    // being open.
    qint32 AddChamber(CommMethod method, qint32 port, qint32 station)
    {
        Sql({ QStringLiteral(
            "INSERT INTO tblAChamberlist (ChamberName, ChamberDesc, ControllerID, CommMethodID, "
            "ComPortID, StationID, CModeID, LogSetup, AlarmSetup, Notes, AutoLoad, Loaded, Deleted) "
            "VALUES ('OVEN', 'DESC', %1, %2, %3, %4, 1, '20,1,0,0,0,0,0,0,0;7', '', '', 0, 0, 0)")
                  .arg(ToId(InterfaceId::W942))
                  .arg(ToId(method))
                  .arg(port)
                  .arg(station) });
        return Value(QStringLiteral("SELECT max(ChamberID) FROM tblAChamberlist")).toInt();
    }
    QString PortRow(qint32 id)
    {
        return Value(
            QStringLiteral("SELECT CommMethodID || '|' || PortSetup || '|' || GroupName || '|' || Active "
                           "|| '|' || Deleted FROM tblSCommPortList WHERE ComPortID = %1")
                .arg(id))
            .toString();
    }

    void Open(qint16 mode)
    {
        if (!started) {
            ASSERT_TRUE(StartDatabases());
            started = true;
        }
        // Each Open builds a new wizard, dropping any earlier one.
        w = std::make_unique<PortWizard>(probe);
        // The mode goes both into the global and into the wizard before Form_Load runs.
        GI_intPortOp = mode;
        w->setControlMode(mode);
        w->Form_Load();
    }

    // ----- the operator -----
    void Click(const QString &list, int row)
    {
        // Mouse down on a row, item click, mouse up: the order in which the window forwards a
        // click on a list.
        w->ListMouseDown(list, true);
        w->ListItemClick(list, row, true);
        w->ListMouseUp(list);
    }
    void ClickBeside(const QString &list)
    {
        // Mouse down off any row, with no item click; tests use this to clear a list's choice.
        w->ListMouseDown(list, false);
        w->ListMouseUp(list);
    }
    int RowOf(const QString &list, qint32 tag)
    {
        // Returns the first row whose tag, read as an integer, equals tag, or -1 when there is
        // none.
        const WizList &l = w->List(list);
        for (int i = 0; i < l.rows.size(); ++i)
            if (l.rows.at(i).tag.toString().toInt() == tag)
                return i;
        return -1;
    }
    void ClickTag(const QString &list, qint32 tag)
    {
        const int row = RowOf(list, tag);
        ASSERT_GE(row, 0) << list.toStdString() << " has no row " << tag;
        Click(list, row);
    }
    bool Next()
    {
        // Presses Next (button 2). It returns true only when the step moved, so a refusal reads as
        // false.
        const int before = w->Step();
        w->NavClick(2);
        return w->Step() != before;
    }
    QString Status() const { return w->StatusCaption(); }
    // Define mode up to step 2 with the method chosen.
    void DefineToSetup(CommMethod method)
    {
        // Expects step 0: step 0's Next, then the method pick at step 1, then Next into step 2.
        ASSERT_TRUE(Next()) << Status().toStdString();
        ClickTag(kPwMethods, ToId(method));
        ASSERT_TRUE(Next()) << Status().toStdString();
        ASSERT_EQ(w->Step(), 2);
    }
    void EnterDeviceAddress(const QString &digits)
    {
        // Opens device-address entry, sends each digit as a key press, and confirms with Enter
        // (13).
        w->cmdChange_Click();
        for (QChar c : digits)
            w->Form_KeyPress(c.unicode());
        w->Form_KeyPress(13);
    }
    // The review as "Item=Value" lines.
    QStringList Review()
    {
        // Reads cells 0 and 1 of each review row.
        QStringList out;
        for (const WizRow &r : w->List(kPwReview).rows)
            out << r.Cell(0) + u'=' + r.Cell(1);
        return out;
    }
};
