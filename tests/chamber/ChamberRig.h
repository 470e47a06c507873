#pragma once
// A chamber window model on real databases: a fresh program folder with the three databases opened as
// the program opens them, test command rows for the chamber's controller, and helpers that connect the
// link the way a driver and a clean poll cycle do.
#include <gtest/gtest.h>

#include <memory>

#include "TestSupport.h"
#include "StartupFixture.h"
#include "chamber/ChamberWindowModel.h"
#include "core/clsChamber.h"
#include "core/clsDBMain.h"
#include "link/LinkParts.h"

// The controller simulator on a TCP port of its own, answering by its rules ("COMMAND=>REPLY").
class TcpSim
{
public:
    bool Start(const QStringList &rules)
    {
        QStringList args { QStringLiteral("--mode"), QStringLiteral("ascii-tcp") };
        for (const QString &r : rules)
            args << QStringLiteral("--reply") << r;
        if (!m_proc.start(BuiltProgram(QStringLiteral("mervane32-sim")), args)
            || !m_proc.waitForOutput("LISTENING "))
            return false;
        const QByteArray out = m_proc.output();
        const qsizetype at = out.indexOf("LISTENING ") + 10;
        m_port = quint16(out.mid(at, out.indexOf('\n', at) - at).toUInt());
        return m_port != 0;
    }
    QString Setup() const { return QStringLiteral("%1;127.0.0.1").arg(m_port); }
    // The requests it received, as it printed them.
    QStringList Requests() const
    {
        QStringList rx;
        for (const QByteArray &line : m_proc.output().split('\n'))
            if (line.startsWith("RX "))
                rx << QString::fromLatin1(line.mid(3));
        return rx;
    }

private:
    mutable ChildProcess m_proc;
    quint16 m_port = 0;
};

// One command row: key, poll text (empty: not polled), write text.
struct TestCmd {
    int key;
    QString read;
    QString write = QString();
    bool argOnWrite = false;
    bool readAfterWrite = false;
    QString description = QString();
};

struct ChamberRig : StartupFixture {
    std::unique_ptr<ChamberWindowModel> w;

    void SetUp() override
    {
        StartupFixture::SetUp();
        RegisterLinkParts();
        ASSERT_TRUE(StartDatabases());
    }
    void TearDown() override
    {
        w.reset();
        StartupFixture::TearDown();
    }

    // Replaces the controller's command set with these rows (polled in the order given).
    void Commands(int controller, const QList<TestCmd> &rows)
    {
        ASSERT_TRUE(Dba(
            { QStringLiteral("delete from tblAControllerCmds where ControllerID = %1").arg(controller) }));
        QStringList sql;
        for (const TestCmd &r : rows)
            sql << QStringLiteral(
                "insert into tblAControllerCmds (ControllerID, TH, RetAddr, ASCREAD, ASCWRITE, "
                "MBusReaD, MBusWRite, RD, WR, ArgOnWR, RDafterWR, Description) values "
                "(%1, -1, %2, '%3', '%4', '%3', '%4', %5, %6, %7, %8, '%9')")
                       .arg(controller)
                       .arg(r.key)
                       .arg(r.read, r.write)
                       .arg(r.read.isEmpty() ? 0 : -1)
                       .arg(r.write.isEmpty() ? 0 : -1)
                       .arg(r.argOnWrite ? -1 : 0)
                       .arg(r.readAfterWrite ? -1 : 0)
                       .arg(r.description);
        ASSERT_TRUE(Dba(sql));
    }
    ::testing::AssertionResult Dba(const QStringList &sql)
    {
        return ExecSql(home.file(QStringLiteral("AppSysDBA.mde")), sql);
    }
    QVariant Sup(const QString &sql) { return QueryValue(home.file(QStringLiteral("AppSysSUP.mde")), sql); }

    static std::shared_ptr<clsChamber> Record(
        int controller, int method, int mode = 1, const QString &portSetup = QString(), int portId = 1)
    {
        auto r = std::make_shared<clsChamber>();
        r->setChamberID(7);
        r->setChamberName(QStringLiteral("Chamber A"));
        r->setChamberDesc(QStringLiteral("Test cabinet"));
        r->setControllerID(controller);
        r->setControllerName(QStringLiteral("Controller %1").arg(controller));
        r->setCommMethodID(method);
        r->setCommMethodName(QStringLiteral("TCP/IP"));
        r->setChamberMode(mode);
        r->setChamberModeStr(QStringLiteral("Temp Only"));
        r->setStationID(1);
        r->setPortSetup(portSetup);
        r->setComPortID(portId);
        r->setChamberPoll(100);
        r->setChamberTimeout(1500);
        return r;
    }

    // A loaded chamber window of the controller.
    ChamberWindowModel &Load(int controller, int method = 1, int mode = 1, bool enableChanges = true,
        const QString &portSetup = QString())
    {
        w = std::make_unique<ChamberWindowModel>();
        w->Options().enableChanges = enableChanges;
        w->DBChamberSet(Record(controller, method, mode, portSetup));
        w->Form_Load();
        return *w;
    }

    // As a driver that took the link and a clean poll cycle leave it: loaded, open and connected.
    void Connect()
    {
        clsChamberCntrl &l = w->Cntrlr();
        l.setComPortLoaded(true);
        l.setPortOpen(true);
        for (int i = 0; i <= l.PollList().size() && !l.ConStatus(); ++i)
            l.NextCMD();
        ASSERT_TRUE(l.ConStatus());
    }

    // The commands the link hands out next, until it falls back to its poll list.
    QStringList Sent()
    {
        QStringList out;
        clsChamberCntrl &l = w->Cntrlr();
        while (l.WriteMode())
            out << l.NextCMD();
        return out;
    }

    QString Line() { return w->Controls().Caption(QStringLiteral("txtMessage")); }
    const ListState &Messages() { return w->Controls().List(QStringLiteral("lstAlarmLog")); }
    QString LastMessage()
    {
        const ListState &l = Messages();
        if (l.selectedRow < 0)
            return QString();
        const ListRow &r = l.rows[l.selectedRow];
        return (QStringList { r.text } + r.subItems).join(u'|');
    }
};

// The configuration database on a file system the test fills: a copy of the folder's file on fs,
// holding the rig's chamber row, served by a configuration object of its own while this lives; the
// folder's object and file come back after. Set-ups the window saves land in the copy.
class ConfigurationOn
{
public:
    ConfigurationOn(const SmallFileSystem &fs, const QString &folderFile)
        : m_file(fs.file(QStringLiteral("AppSysDBA.mde")))
        , m_folderObject(GO_objDBMain)
        , m_folderFile(GS_strDBAFile)
        , m_folderSource(GS_strDBADataSource)
    {
        EXPECT_TRUE(ExecSql(folderFile, { QStringLiteral("VACUUM INTO '%1'").arg(m_file) }));
        EXPECT_TRUE(ExecSql(m_file,
            { QStringLiteral(
                "INSERT INTO tblAChamberlist (ChamberID, ChamberName, ChamberDesc, "
                "ControllerID, CommMethodID, ComPortID, StationID, CModeID, LogSetup, "
                "AlarmSetup, Notes, AutoLoad, Loaded, Deleted) VALUES (7, 'Chamber A', "
                "'Test cabinet', 1, 1, 1, 1, 1, 'stored log', 'stored alarm', '', 0, -1, 0)") }));
        GS_strDBAFile = m_file;
        GS_strDBADataSource = QStringLiteral("Data Source=") + m_file + u';';
        m_object = std::make_unique<clsDBMain>();
        m_object->setAMainAppID(1);
        GO_objDBMain = m_object.get();
    }
    ~ConfigurationOn()
    {
        GO_objDBMain = m_folderObject;
        m_object.reset();
        GS_strDBAFile = m_folderFile;
        GS_strDBADataSource = m_folderSource;
    }
    // A column of the chamber row as the copy holds it.
    QString Stored(const QString &column) const
    {
        return QueryValue(
            m_file, QStringLiteral("SELECT %1 FROM tblAChamberlist WHERE ChamberID = 7").arg(column))
            .toString();
    }

private:
    QString m_file;
    clsDBMain *m_folderObject;
    QString m_folderFile;
    QString m_folderSource;
    std::unique_ptr<clsDBMain> m_object;
};
