#pragma once
// A controller link on real database files: a temporary program folder with fresh databases, the two
// connections a chamber window hands to its link, and helpers that write the rows the link reads.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <ostream>
#include <memory>

#include "link/ChamberHost.h"
#include "link/ProfileCompiler.h"
#include "TestSupport.h"
#include "core/clsChamber.h"
#include "link/clsChamberCntrl.h"

// Records what the link relays to its chamber window.
class LinkTestHost : public ChamberHost
{
public:
    void DataRcv(const QString &reply) override { replies.append(reply); }
    void PortStatus(const QString &status) override { statuses.append(status); }
    QStringList replies, statuses;
};

// One command-set row in the grammar of the command texts.
struct CmdRow {
    int key;
    QString ascRead;
    QString ascWrite = QString();
    QString mbusRead = QString();
    QString mbusWrite = QString();
    bool rd = true;
    bool argOnWr = false;
    bool rdAfterWr = false;
    QString description = QString();
    int th = -1;
};

// One options row; the texts of the lists as stored.
struct OptionsRow {
    int profileNum = 1;
    int maxSteps = 99;
    QString stepRange = QStringLiteral("1|99");
    QString title = QStringLiteral("[StepNum], [P_CMDSTRING], [Detail]");
    int scaleAdjust = 10;
    bool prefix = false;
    QVariant prefixCmd = QVariant();
    bool suffix = false;
    QVariant suffixCmd = QVariant();
    bool enabled = true;
};

// A chamber record as the chamber table gives it, for a link to take over.
inline std::shared_ptr<clsChamber> ChamberRecord(
    int controller, int method, qint16 station = 1, int chamberId = 7)
{
    auto record = std::make_shared<clsChamber>();
    record->setChamberID(chamberId);
    record->setControllerID(controller);
    record->setCommMethodID(method);
    record->setStationID(station);
    return record;
}

class LinkDb : public ::testing::Test
{
protected:
    void SetUp() override
    {
        home = std::make_unique<TempProgramFolder>();
        dba = Open(QStringLiteral("AppSysDBA.mde"));
        sup = Open(QStringLiteral("AppSysSUP.mde"));
        // The link's tests write the rows they need; the shipped command sets, options and default
        // ranges would stand before them.
        for (const char *table :
            { "tblAControllerCmds", "tblAControllerOptions", "tblAControllerDefaultRanges" })
            Exec(dba, QStringLiteral("delete from ") + QLatin1String(table));
    }
    void TearDown() override
    {
        link.reset();
        for (const QString &n : { dba, sup }) {
            QSqlDatabase::database(n).close();
            QSqlDatabase::removeDatabase(n);
        }
        home.reset();
    }

    QString Open(const QString &file)
    {
        const QString name = QUuid::createUuid().toString();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(home->file(file));
        EXPECT_TRUE(db.open());
        return name;
    }

    void Exec(const QString &conn, const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q(QSqlDatabase::database(conn));
        ASSERT_TRUE(q.prepare(sql)) << sql.toStdString();
        for (const QVariant &v : values)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    QVariant Scalar(const QString &conn, const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q(QSqlDatabase::database(conn));
        q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        return q.exec() && q.next() ? q.value(0) : QVariant();
    }

    void AddCmd(int controller, const CmdRow &r)
    {
        // The table keeps empty texts, not nulls.
        auto t = [](const QString &s) { return s.isNull() ? QStringLiteral("") : s; };
        Exec(dba,
            QStringLiteral("insert into tblAControllerCmds (ControllerID, TH, RetAddr, ASCREAD, "
                           "ASCWRITE, MBusReaD, MBusWRite, RD, ArgOnWR, RDafterWR, Description) "
                           "values (?,?,?,?,?,?,?,?,?,?,?)"),
            { controller, r.th, r.key, t(r.ascRead), t(r.ascWrite), t(r.mbusRead), t(r.mbusWrite),
                r.rd ? -1 : 0, r.argOnWr ? -1 : 0, r.rdAfterWr ? -1 : 0, t(r.description) });
    }

    void AddOptions(int controller, const OptionsRow &o)
    {
        Exec(dba,
            QStringLiteral("insert into tblAControllerOptions (ControllerID, ProfileNum, "
                           "ProfileMaxSteps, ProfileStepRange, ProfileStepTitle, ProfileEnabled, "
                           "ScaleAdjust, ProfilePrefix, ProfilePrefixCmd, ProfileSuffix, "
                           "ProfileSuffixCmd) values (?,?,?,?,?,?,?,?,?,?,?)"),
            { controller, o.profileNum, o.maxSteps, o.stepRange, o.title, o.enabled ? -1 : 0, o.scaleAdjust,
                o.prefix ? -1 : 0, o.prefixCmd, o.suffix ? -1 : 0, o.suffixCmd });
    }

    // A link as a chamber window sets it up: chamber 7 on station 1.
    clsChamberCntrl &MakeLink(int controller, int method, qint16 station = 1)
    {
        link = std::make_unique<clsChamberCntrl>();
        auto record = ChamberRecord(controller, method, station);
        link->ChamberInfo(record);
        link->HostChamber(&host);
        link->DBMainCon(dba);
        link->DBLogCon(sup);
        return *link;
    }

    // Calls NextCMD n times.
    QStringList Next(int n)
    {
        QStringList out;
        for (int i = 0; i < n; ++i)
            out.append(link->NextCMD());
        return out;
    }

    std::unique_ptr<TempProgramFolder> home;
    QString dba, sup;
    LinkTestHost host;
    std::unique_ptr<clsChamberCntrl> link;
};

// Stands in for the profile compilers: runs a script in place of the compile and counts calls.
class ScriptedCompiler : public ProfileCompiler
{
public:
    ProfileCompileResult FSaveProfile(const ProfileCompileInput &in, ProfileRowStore &rows) override
    {
        ++saves;
        return save ? save(in, rows) : ProfileCompileResult { true };
    }
    QString FGetProfileDisplay(const ProfileChamber &c, const QString &title, ProfileRowStore &) override
    {
        return QStringLiteral("display %1 ").arg(c.ChamberID) + title;
    }
    QString FGetProfileDisplaySteps(
        const ProfileChamber &, const QString &cols, const QString &step, ProfileRowStore &) override
    {
        return cols + u'@' + step;
    }
    QString FGetProfileDownloadData(const ProfileChamber &, ProfileRowStore &) override
    {
        return QStringLiteral("data");
    }
    std::function<ProfileCompileResult(const ProfileCompileInput &, ProfileRowStore &)> save;
    int saves = 0;
};

// A compile's answer: whether it compiled, and the message it sets (none: ProfileMsg stays).
inline ProfileCompileResult Compiled(bool compiled, const char *msg = nullptr)
{
    ProfileCompileResult r;
    r.compiled = compiled;
    if (msg)
        r.ProfileMsg = QString::fromLatin1(msg);
    return r;
}

// Records the link's events in the order they come.
class LinkEventLog : public QObject
{
public:
    explicit LinkEventLog(clsChamberCntrl &l)
    {
        QObject::connect(&l, &clsChamberCntrl::PortConnected, this, [this] { names << "Connected"; });
        QObject::connect(&l, &clsChamberCntrl::ProfileUpdate, this, [this] { names << "Update"; });
        QObject::connect(&l, &clsChamberCntrl::ProfileDownloadBegin, this, [this] { names << "Begin"; });
        QObject::connect(
            &l, &clsChamberCntrl::ProfileDownloadComplete, this, [this] { names << "Complete"; });
        QObject::connect(&l, &clsChamberCntrl::ChamberParmChange, this,
            [this](int code) { names << QStringLiteral("Parm%1").arg(code); });
    }
    QStringList take()
    {
        QStringList n;
        n.swap(names);
        return n;
    }
    QStringList names;
};
