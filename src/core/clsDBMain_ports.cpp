// The port table: adding (into a reused deleted row or a new one), saving, deleting by blanking, and
// reading a port into its record. Rows are never removed.
#include "core/clsDBMain.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include "core/DbAccess.h"
#include "core/clsSysPort.h"

using namespace DbAccess;

// A port with an id other than 0 is saved over that row. Otherwise a deleted row is reused before
// a new row is inserted, so the table grows only when no deleted row is free.
qint32 clsDBMain::FPAddSysPort(clsSysPort &NewPort, OpError *error)
{
    if (NewPort.ComPortID() != 0)
        return FPSaveSysPort(NewPort, error);
    const qint32 deletedId = FGetDeletedPortID();
    if (deletedId != 0) {
        // The reused id goes into the port first, because saving writes to the row the port names
        // and sets Active to -1 and Deleted to 0, so a row with Deleted = -1 becomes live again.
        NewPort.setComPortID(deletedId);
        return FPSaveSysPort(NewPort, error);
    }
    return FPNewSysPort(NewPort, error);
}

// Returns the id of some row marked deleted (-1), with no order asked for. It gives 0 when there
// is none or the query fails, and FPAddSysPort reads both cases as a need for a new row.
qint32 clsDBMain::FGetDeletedPortID()
{
    try {
        QSqlQuery q
            = Run(Db(), QStringLiteral("SELECT ComPortID FROM tblSCommPortList WHERE Deleted = -1 LIMIT 1"));
        return q.next() ? q.value(0).toInt() : 0;
    } catch (const OpException &) {
        return 0;
    }
}

qint32 clsDBMain::FPNewSysPort(clsSysPort &NewPort, OpError *error)
{
    try {
        // A new row always starts live: Active -1 and Deleted 0, the same flags a save writes.
        QSqlQuery q = Run(Db(),
            QStringLiteral("INSERT INTO tblSCommPortList (CommMethodID, PortSetup, GroupName, "
                           "Active, Deleted) VALUES (?, ?, ?, -1, 0)"),
            { NewPort.CommMethodID(), NotNullText(NewPort.PortSetup()), NotNullText(NewPort.GroupName()) });
        // The new row's id goes back both through the port and as the result. On failure the
        // result is 0, the failure is passed to error, and the port's id is left unchanged.
        const qint32 id = q.lastInsertId().toInt();
        NewPort.setComPortID(id);
        return id;
    } catch (const OpException &e) {
        PassError(error, e.Error());
        return 0;
    }
}

qint32 clsDBMain::FPSaveSysPort(clsSysPort &OldPort, OpError *error)
{
    try {
        QSqlQuery q = Run(Db(),
            QStringLiteral("UPDATE tblSCommPortList SET CommMethodID = ?, PortSetup = ?, "
                           "GroupName = ?, Active = -1, Deleted = 0 WHERE ComPortID = ?"),
            { OldPort.CommMethodID(), NotNullText(OldPort.PortSetup()), NotNullText(OldPort.GroupName()),
                OldPort.ComPortID() });
        // A port id that names no row changes nothing and gives 0, the same result a failure
        // gives.
        return q.numRowsAffected() > 0 ? OldPort.ComPortID() : 0;
    } catch (const OpException &e) {
        PassError(error, e.Error());
        return 0;
    }
}

// A port that any chamber row names cannot be deleted; deleted chambers carry port -1.
bool clsDBMain::FDelSysPort(qint32 lngComPortID, OpError *error)
{
    try {
        const QSqlDatabase db = Db();
        // The check and the blanking share one transaction, which is committed only after a row
        // was actually blanked.
        Transaction t(db);
        QSqlQuery used
            = Run(db, QStringLiteral("SELECT ChamberID FROM tblAChamberlist WHERE ComPortID = ? LIMIT 1"),
                { lngComPortID });
        if (used.next())
            return false;
        // Finishing the select means it no longer holds a result open on the connection while the
        // update runs.
        used.finish();
        QSqlQuery q = Run(db,
            QStringLiteral("UPDATE tblSCommPortList SET PortSetup = '', GroupName = '', Active = 0, "
                           "Deleted = -1 WHERE ComPortID = ? AND Deleted = 0"),
            { lngComPortID });
        // Only a live row (Deleted = 0) is blanked, so deleting a port that is already deleted or
        // unknown gives false.
        if (q.numRowsAffected() <= 0)
            return false;
        t.Commit();
        return true;
    } catch (const OpException &e) {
        PassError(error, e.Error());
        return false;
    }
}

bool clsDBMain::FFindSysPort(qint32 lngComPortID, clsSysPort &PortData, OpError *error)
{
    try {
        QSqlQuery q
            = Run(Db(), QStringLiteral("SELECT * FROM qryPDisplayPortList WHERE ComPortID = ? LIMIT 1"),
                { lngComPortID });
        // With no row the record is reset to -1 ids and empty texts. The result below is then
        // false, and no earlier port's values remain in the record.
        if (!q.next()) {
            PortData.setComPortID(-1);
            PortData.setCommMethodID(-1);
            PortData.setPortSetup(QString());
            PortData.setGroupName(QString());
        } else {
            const QSqlRecord r = q.record();
            // A field that cannot be converted raises and lands in the catch, which leaves the
            // record partly filled.
            PortData.setComPortID(ToLong(Field(r, QStringLiteral("ComPortID")), QStringLiteral("ComPortID")));
            PortData.setCommMethodID(
                ToLong(Field(r, QStringLiteral("CommMethodID")), QStringLiteral("CommMethodID")));
            PortData.setPortSetup(ToText(Field(r, QStringLiteral("PortSetup")), QStringLiteral("PortSetup")));
            PortData.setGroupName(ToText(Field(r, QStringLiteral("GroupName")), QStringLiteral("GroupName")));
        }
        return PortData.ComPortID() != -1;
    } catch (const OpException &e) {
        PassError(error, e.Error());
        return false;
    }
}

// Unlike FFindSysPort, a missing row leaves PortInfo as it was, and conversion or query errors are
// not passed on.
bool clsDBMain::FGetComPort(qint32 lngComPortID, clsSysPort &PortInfo)
{
    try {
        QSqlQuery q
            = Run(Db(), QStringLiteral("SELECT * FROM qryPDisplayPortList WHERE ComPortID = ? LIMIT 1"),
                { lngComPortID });
        if (!q.next())
            return false;
        const QSqlRecord r = q.record();
        PortInfo.setComPortID(ToLong(Field(r, QStringLiteral("ComPortID")), QStringLiteral("ComPortID")));
        PortInfo.setCommMethodID(
            ToLong(Field(r, QStringLiteral("CommMethodID")), QStringLiteral("CommMethodID")));
        PortInfo.setGroupName(ToText(Field(r, QStringLiteral("GroupName")), QStringLiteral("GroupName")));
        PortInfo.setPortSetup(ToText(Field(r, QStringLiteral("PortSetup")), QStringLiteral("PortSetup")));
        return true;
    } catch (const OpException &) {
        return false;
    }
}

qint32 clsDBMain::FGetComPortType(qint32 lngComPortID)
{
    try {
        QSqlQuery q = Run(Db(),
            QStringLiteral("SELECT CommMethodID FROM qryPDisplayPortList WHERE ComPortID = ? LIMIT 1"),
            { lngComPortID });
        // -1 stands both for a port that was not found and for a failed query.
        return q.next() ? ToLong(q.value(0), QStringLiteral("CommMethodID")) : -1;
    } catch (const OpException &) {
        return -1;
    }
}
