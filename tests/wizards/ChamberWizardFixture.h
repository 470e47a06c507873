#pragma once
// The chamber wizard on a fresh program folder: ports and chambers seeded into the configuration
// database, the database objects started as the program starts them, and the wizard driven the way
// its window forwards the operator's clicks.
#include <gtest/gtest.h>

#include <QFile>

#include <memory>

#include "StartupFixture.h"
#include "core/AppGlobals.h"
#include "core/ControllerModels.h"
#include "core/clsChamber.h"
#include "wizards/ChamberWizard.h"

struct ChamberWizardFixture : StartupFixture {
    std::unique_ptr<ChamberWizard> w;
    bool started = false;

    void TearDown() override
    {
        w.reset();
        GI_intChamberOp = 0;
        GB_blnChamberListChanged = GB_blnPortListChanged = false;
        StartupFixture::TearDown();
    }

    QString dba() const { return home.file(QStringLiteral("AppSysDBA.mde")); }
    QString sup() const { return home.file(QStringLiteral("AppSysSUP.mde")); }
    QString log() const { return home.file(QStringLiteral("AppSysLOG.mde")); }
    void Sql(const QString &file, const QStringList &statements) { ASSERT_TRUE(ExecSql(file, statements)); }
    QVariant Value(const QString &file, const QString &statement) { return QueryValue(file, statement); }

    qint32 AddPort(CommMethod method, const QString &setup, const QString &group)
    {
        Sql(dba(),
            { QStringLiteral(
                "INSERT INTO tblSCommPortList (CommMethodID, PortSetup, GroupName) VALUES (%1, '%2', '%3')")
                    .arg(ToId(method))
                    .arg(setup, group) });
        return Value(dba(), QStringLiteral("SELECT max(ComPortID) FROM tblSCommPortList")).toInt();
    }

    struct Chamber {
        QString name = QStringLiteral("OVEN");
        InterfaceId controller = InterfaceId::W942;
        CommMethod method = CommMethod::Rs232;
        qint32 port = 0;
        qint32 station = 1;
        bool loaded = false;
        bool autoLoad = false;
        bool deleted = false;
    };
    qint32 AddChamber(const Chamber &c)
    {
        Sql(dba(),
            { QStringLiteral(
                "INSERT INTO tblAChamberlist (ChamberName, ChamberDesc, ControllerID, CommMethodID, "
                "ComPortID, StationID, CModeID, LogSetup, AlarmSetup, Notes, AutoLoad, Loaded, Deleted) "
                "VALUES ('%1', 'DESC', %2, %3, %4, %5, 1, '20,1,0,0,0,0,0,0,0;7', 'ALARMS', 'NOTES', "
                "%6, %7, %8)")
                    .arg(c.name)
                    .arg(ToId(c.controller))
                    .arg(ToId(c.method))
                    .arg(c.port)
                    .arg(c.station)
                    .arg(c.autoLoad ? -1 : 0)
                    .arg(c.loaded ? -1 : 0)
                    .arg(c.deleted ? -1 : 0) });
        return Value(dba(), QStringLiteral("SELECT max(ChamberID) FROM tblAChamberlist")).toInt();
    }
    QVariant Column(qint32 chamberId, const char *column)
    {
        return Value(dba(),
            QStringLiteral("SELECT %1 FROM tblAChamberlist WHERE ChamberID = %2")
                .arg(QLatin1String(column))
                .arg(chamberId));
    }

    // Starts the databases (once) and opens the wizard in a mode.
    void Open(qint16 mode)
    {
        if (!started) {
            ASSERT_TRUE(StartDatabases());
            started = true;
        }
        w = std::make_unique<ChamberWizard>();
        GI_intChamberOp = mode;
        w->setControlMode(mode);
        w->Form_Load();
    }

    // ----- the operator -----
    void Click(const QString &list, int row)
    {
        w->ListMouseDown(list, true);
        w->ListItemClick(list, row, true);
        w->ListMouseUp(list);
    }
    void ClickBeside(const QString &list)
    {
        w->ListMouseDown(list, false);
        w->ListMouseUp(list);
    }
    int RowOf(const QString &list, qint32 tag)
    {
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
    // Next; true when the step moved on.
    bool Next()
    {
        const int before = w->Step();
        w->NavClick(2);
        return w->Step() != before;
    }
    QString Status() const { return w->StatusCaption(); }
    void EnterAddress(const QString &digits)
    {
        w->cmdChange_Click();
        for (QChar c : digits)
            w->Form_KeyPress(c.unicode());
        w->Form_KeyPress(13);
    }

    // Define mode up to step 5 with these choices (name and description "OVEN 1", "WALK-IN").
    void DefineToPortStep(InterfaceId controller, CommMethod method, int programId = 1)
    {
        ASSERT_TRUE(Next());
        w->TextChanged(1, QStringLiteral("OVEN 1"));
        w->TextChanged(2, QStringLiteral("WALK-IN"));
        ASSERT_TRUE(Next()) << Status().toStdString();
        ClickTag(kControllers, ToId(controller));
        ASSERT_TRUE(Next()) << Status().toStdString();
        ClickTag(kModes, programId);
        ASSERT_TRUE(Next()) << Status().toStdString();
        ClickTag(kMethods, ToId(method));
        ASSERT_TRUE(Next()) << Status().toStdString();
        ASSERT_EQ(w->Step(), 5);
    }

    // An edit or delete opened on a chamber: chosen and loaded by step 0's Next.
    void Pick(qint32 chamberId)
    {
        ClickTag(kChamberList, chamberId);
        ASSERT_TRUE(Next()) << Status().toStdString();
    }
};
