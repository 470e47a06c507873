// The chamber table: saving a chamber record (new row, reused deleted row, or its own row), deleting by
// blanking, finding, single-column writes, the Loaded marks, the address checks and opening a chamber
// window. Every write runs in its own transaction on the object's connection.
#include "core/clsDBMain.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include "core/DbAccess.h"
#include "core/clsChamber.h"

using namespace DbAccess;

namespace
{

const QString kTable = QStringLiteral("tblAChamberlist");

bool RowExists(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q = Run(db, sql, values);
    return q.next();
}

QString Cut(const QString &text, int size)
{
    return (size > 0 && text.size() >= size) ? text.left(size) : text;
}

} // namespace

qint32 clsDBMain::FAddChamber(clsChamber &NewChamber, OpError *error)
{
    if (NewChamber.ChamberID() != 0)
        return FSaveChamber(NewChamber, error) ? -1 : 0;
    const qint32 deletedId = FGetDeletedChamberID();
    if (deletedId != 0) {
        NewChamber.setChamberID(deletedId);
        try {
            // A reused row must not hand the deleted chamber's Quarlex selection to the new one.
            return SaveChamberRow(NewChamber, true) ? deletedId : 0;
        } catch (const OpException &e) {
            PassError(error, e.Error());
            return 0;
        }
    }
    return FNewChamber(NewChamber, error);
}

bool clsDBMain::FSaveChamber(clsChamber &ChamberData, OpError *error)
{
    try {
        return SaveChamberRow(ChamberData, false);
    } catch (const OpException &e) {
        PassError(error, e.Error());
        return false;
    }
}

// Rewrites the row of the record's ChamberID; false when there is none. Raises on database errors
// after rolling back.
bool clsDBMain::SaveChamberRow(clsChamber &ChamberData, bool resetQuarlex)
{
    const QSqlDatabase db = Db();
    Transaction t(db);
    if (!RowExists(db, QStringLiteral("SELECT ChamberID FROM tblAChamberlist WHERE ChamberID = ? LIMIT 1"),
            { ChamberData.ChamberID() }))
        return false;
    PCopyChamberToRow(ChamberData, ChamberData.ChamberID());
    if (resetQuarlex)
        Run(db,
            QStringLiteral("UPDATE tblAChamberlist SET QLXIPAddress = 'None', QLXLogEnables = '' "
                           "WHERE ChamberID = ?"),
            { ChamberData.ChamberID() });
    t.Commit();
    return true;
}

void clsDBMain::PCopyChamberToRow(const clsChamber &c, qint32 chamberId)
{
    const QSqlDatabase db = Db();
    Run(db,
        QStringLiteral("UPDATE tblAChamberlist SET ChamberName = ?, ChamberDesc = ?, ControllerID = ?, "
                       "CommMethodID = ?, ComPortID = ?, StationID = ?, CModeID = ?, LogSetup = ?, "
                       "AlarmSetup = ?, Notes = ?, UserID = ?, AutoLoad = ?, Loaded = ?, Deleted = ? "
                       "WHERE ChamberID = ?"),
        { NotNullText(Cut(c.ChamberName(), ColumnSize(db, kTable, QStringLiteral("ChamberName")))),
            NotNullText(Cut(c.ChamberDesc(), ColumnSize(db, kTable, QStringLiteral("ChamberDesc")))),
            c.ControllerID(), c.CommMethodID(), c.ComPortID(), c.StationID(), c.CModeID(),
            NotNullText(c.LogSetup()), NotNullText(c.AlarmSetup()), NotNullText(c.Notes()), c.UserID(),
            c.AutoLoad() ? -1 : 0, c.Loaded() ? -1 : 0, c.Deleted() ? -1 : 0, chamberId });
}

qint32 clsDBMain::FNewChamber(clsChamber &NewChamber, OpError *error)
{
    try {
        const QSqlDatabase db = Db();
        Transaction t(db);
        if (RowExists(
                db, QStringLiteral("SELECT ChamberID FROM tblAChamberlist WHERE ChamberID = 0 LIMIT 1"), {}))
            return 0;
        QSqlQuery q = Run(db, QStringLiteral("INSERT INTO tblAChamberlist DEFAULT VALUES"));
        const qint32 id = q.lastInsertId().toInt();
        PCopyChamberToRow(NewChamber, id);
        t.Commit();
        NewChamber.setChamberID(id);
        return id;
    } catch (const OpException &e) {
        PassError(error, e.Error());
        return 0;
    }
}

qint32 clsDBMain::FGetDeletedChamberID()
{
    try {
        QSqlQuery q
            = Run(Db(), QStringLiteral("SELECT ChamberID FROM tblAChamberlist WHERE Deleted = -1 LIMIT 1"));
        return q.next() ? q.value(0).toInt() : 0;
    } catch (const OpException &) {
        return 0;
    }
}

bool clsDBMain::FDelChamber(qint32 lngChamberID, OpError *error)
{
    try {
        const QSqlDatabase db = Db();
        Transaction t(db);
        QSqlQuery q
            = Run(db, QStringLiteral("SELECT Loaded FROM tblAChamberlist WHERE ChamberID = ? LIMIT 1"),
                { lngChamberID });
        // A chamber whose window is open cannot be deleted.
        if (!q.next() || ToBool(q.value(0), QStringLiteral("Loaded")))
            return false;
        Run(db,
            QStringLiteral(
                "UPDATE tblAChamberlist SET ChamberName = '', ChamberDesc = '', CommMethodID = -1, "
                "StationID = -1, ComPortID = -1, CModeID = 1, LogSetup = '', AlarmSetup = '', "
                "QLXIPAddress = 'None', AutoLoad = 0, Loaded = 0, Deleted = -1 WHERE ChamberID = ?"),
            { lngChamberID });
        t.Commit();
        return true;
    } catch (const OpException &e) {
        PassError(error, e.Error());
        return false;
    }
}

bool clsDBMain::FFindChamber(qint32 lngChamberID, clsChamber &c, OpError *error)
{
    try {
        QSqlQuery q = Run(Db(), QStringLiteral("SELECT * FROM tblAChamberlist WHERE ChamberID = ? LIMIT 1"),
            { lngChamberID });
        if (!q.next()) {
            c.setChamberID(-1);
            c.setChamberName(QString());
            c.setChamberDesc(QString());
            c.setControllerID(-1);
            c.setCommMethodID(-1);
            c.setComPortID(-1);
            c.setCModeID(-1);
            c.setStationID(-1);
            c.setLogSetup(QString());
            c.setAlarmSetup(QString());
            c.setNotes(QString());
            c.setUserID(-1);
            c.setAutoLoad(false);
            c.setLoaded(false);
            c.setDeleted(false);
            return false;
        }
        const QSqlRecord r = q.record();
        auto L = [&r](const char *col) { return ToLong(Field(r, QLatin1String(col)), QLatin1String(col)); };
        auto T = [&r](const char *col) { return ToText(Field(r, QLatin1String(col)), QLatin1String(col)); };
        auto B = [&r](const char *col) { return ToBool(Field(r, QLatin1String(col)), QLatin1String(col)); };
        c.setChamberID(L("ChamberID"));
        c.setChamberName(T("ChamberName"));
        c.setChamberDesc(T("ChamberDesc"));
        c.setControllerID(L("ControllerID"));
        c.setCommMethodID(L("CommMethodID"));
        c.setComPortID(L("ComPortID"));
        c.setCModeID(L("CModeID"));
        c.setStationID(L("StationID"));
        c.setLogSetup(T("LogSetup"));
        c.setAlarmSetup(T("AlarmSetup"));
        c.setNotes(T("Notes"));
        c.setUserID(L("UserID"));
        c.setAutoLoad(B("AutoLoad"));
        c.setLoaded(B("Loaded"));
        c.setDeleted(B("Deleted"));
        return c.ChamberID() != -1;
    } catch (const OpException &e) {
        PassError(error, e.Error());
        return false;
    }
}

bool clsDBMain::FUpdateChamberField(int intChamberField, const clsChamber &c, OpError *error)
{
    struct FieldColumn {
        int code;
        const char *column;
        QVariant (*value)(const clsChamber &);
    };
    static const FieldColumn kColumns[] = {
        { cfLogSetup, "LogSetup", [](const clsChamber &r) { return QVariant(NotNullText(r.LogSetup())); } },
        { cfAlarmSetup, "AlarmSetup",
            [](const clsChamber &r) { return QVariant(NotNullText(r.AlarmSetup())); } },
        { cfNotes, "Notes", [](const clsChamber &r) { return QVariant(NotNullText(r.Notes())); } },
        { cfAutoLoad, "AutoLoad", [](const clsChamber &r) { return QVariant(r.AutoLoad() ? -1 : 0); } },
        { cfQuarlexAddress, "QLXIPAddress",
            [](const clsChamber &r) { return QVariant(NotNullText(r.QLX_IPAddress())); } },
        { cfQuarlexLogEnables, "QLXLogEnables",
            [](const clsChamber &r) { return QVariant(NotNullText(r.QLX_LogEnables())); } },
    };
    try {
        const QSqlDatabase db = Db();
        Transaction t(db);
        if (!RowExists(db,
                QStringLiteral("SELECT ChamberID FROM tblAChamberlist WHERE ChamberID = ? LIMIT 1"),
                { c.ChamberID() }))
            return false;
        for (const FieldColumn &f : kColumns) {
            if (f.code != intChamberField)
                continue;
            Run(db,
                QStringLiteral("UPDATE tblAChamberlist SET %1 = ? WHERE ChamberID = ?")
                    .arg(QLatin1String(f.column)),
                { f.value(c), c.ChamberID() });
        }
        t.Commit();
        return true;
    } catch (const OpException &e) {
        PassError(error, e.Error());
        return false;
    }
}

bool clsDBMain::FUnLoadChamber(qint32 lngChamberID)
{
    try {
        const QSqlDatabase db = Db();
        Transaction t(db);
        QSqlQuery q = Run(db, QStringLiteral("UPDATE tblAChamberlist SET Loaded = 0 WHERE ChamberID = ?"),
            { lngChamberID });
        if (q.numRowsAffected() <= 0)
            return false;
        t.Commit();
        return true;
    } catch (const OpException &) {
        return false;
    }
}

bool clsDBMain::FClearChambers()
{
    if (m_chambersCleared)
        return false;
    m_chambersCleared = true;
    try {
        const QSqlDatabase db = Db();
        Transaction t(db);
        Run(db, QStringLiteral("UPDATE tblAChamberlist SET Loaded = 0 WHERE Loaded = -1 AND Deleted = 0"));
        t.Commit();
        return true;
    } catch (const OpException &) {
        // A later call may try again.
        m_chambersCleared = false;
        return false;
    }
}
