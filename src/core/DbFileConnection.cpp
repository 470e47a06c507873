#include "core/DbFileConnection.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSet>
#include <QStringList>
#include <QUrl>

#include <sqlite3.h>

#include "DbSchema.h"
#include "core/DbFailure.h"
#include "core/DbFileWatch.h"

namespace
{

QString fileUri(const QString &absolutePath, const QString &query)
{
    return QUrl::fromLocalFile(absolutePath).toString(QUrl::FullyEncoded) + u'?' + query;
}

bool presentAt(const QString &path)
{
    const QFileInfo f(path);
    return f.exists() || f.isSymLink();
}

QSqlError checkFailure(const QString &number, const QString &text)
{
    QString t = text;
    // Start-up splits the error-info record at ","; the reason has to stay one part of it.
    t.replace(u',', u';');
    return QSqlError(t, t, QSqlError::ConnectionError, number);
}

// The engine's quick check of the file, and every table and view that the program's schema gives a
// file of that name.
bool runChecks(const QSqlDatabase &db, const QString &fileName, QSqlError *error)
{
    QSqlQuery q(db);
    const auto failed = [&]() {
        if (error)
            *error = q.lastError();
        return false;
    };
    // The engine reads the file lazily; reading the schema now makes a file that is not a database
    // fail here, at the open, rather than at the first write.
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
        return failed();
    q.finish();
    if (!q.exec(QStringLiteral("PRAGMA quick_check")))
        return failed();
    QStringList problems;
    while (q.next())
        problems.append(q.value(0).toString());
    q.finish();
    if (problems != QStringList { QStringLiteral("ok") }) {
        if (error)
            *error = checkFailure(QStringLiteral("11"),
                QStringLiteral("%1 is damaged: %2")
                    .arg(fileName,
                        problems.mid(0, 3).join(QStringLiteral("; ")).replace(u'\n', QStringLiteral("; "))));
        return false;
    }

    QSet<QString> present;
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view')")))
        return failed();
    while (q.next())
        present.insert(q.value(0).toString().toUpper());
    q.finish();
    QStringList missing;
    for (const QString &name : DbSchema::ObjectNames(fileName))
        if (!present.contains(name.toUpper()))
            missing.append(name);
    if (!missing.isEmpty()) {
        if (error)
            *error = checkFailure(QStringLiteral("1"),
                QStringLiteral("%1 lacks the tables or views %2").arg(fileName, missing.join(u' ')));
        return false;
    }
    return true;
}

// The file is checked before anything opens it for writing, on a connection that changes nothing:
// read-only, and with an index already beside the file only read, never rebuilt. A file refused there
// is left as it was found, with any write-ahead log beside it: the first connection able to write
// would otherwise put that log into the file at its close, and a log that is not the file's own (a
// backup put back beside a crashed run's log) would damage it for good.
bool checkBeforeOpening(const QString &path, QSqlError *error)
{
    const QString wal = path + QStringLiteral("-wal"), shm = path + QStringLiteral("-shm");
    const bool walBefore = presentAt(wal), shmBefore = presentAt(shm);
    const QString conn = NewConnectionName(QStringLiteral("check"));
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
        db.setDatabaseName(
            fileUri(path, shmBefore ? QStringLiteral("mode=ro&readonly_shm=1") : QStringLiteral("mode=ro")));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
        ok = db.open();
        if (!ok && error)
            *error = db.lastError();
        if (ok) {
            ok = runChecks(db, QFileInfo(path).fileName(), error);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(conn);
    if (ok)
        return true;
    // A log or an index a connection of this program has open is that connection's own: neither made by
    // the check nor left behind.
    if (DbFileWatch::OpenInThisProcess(path))
        return false;
    // What the check itself made beside the file goes again: an empty log and a new index.
    if (!walBefore && presentAt(wal) && QFileInfo(wal).size() == 0)
        QFile::remove(wal);
    if (!shmBefore)
        QFile::remove(shm);
    if (error && walBefore && QFileInfo(wal).size() > 0)
        *error = checkFailure(error->nativeErrorCode(),
            SqlErrorText(*error)
                + QStringLiteral("; a write-ahead log %1 lies beside the file and was left as it is")
                      .arg(QFileInfo(wal).fileName()));
    return false;
}

} // namespace

bool OpenDatabaseFile(const QString &connectionName, const QString &path, QSqlError *error, bool check)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    if (path.isEmpty()) {
        if (error)
            *error = QSqlError(QStringLiteral("No database file"),
                QStringLiteral("no database file path is set"), QSqlError::ConnectionError,
                QStringLiteral("14"));
        return false;
    }
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (check && QFileInfo(absolute).isFile() && !checkBeforeOpening(absolute, error))
        return false;
    // mode=rw opens read-write but refuses to create the file.
    db.setDatabaseName(fileUri(absolute, QStringLiteral("mode=rw")));
    // A write waits this long for another process holding the file (the sqlite3 tool, a backup).
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        if (error)
            *error = db.lastError();
        return false;
    }
    if (!PrepareDatabaseFile(db, QFileInfo(path).fileName(), false, error)) {
        db.close(); // not watched yet: nothing was written
        return false;
    }
    return true;
}

bool PrepareDatabaseFile(const QSqlDatabase &db, const QString &fileName, bool check, QSqlError *error)
{
    QSqlQuery q(db);
    if (check) {
        if (!runChecks(db, fileName, error))
            return false;
    } else if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        // A file that is not a database fails here, at the open, rather than at the first write.
        if (error)
            *error = q.lastError();
        return false;
    }
    q.finish();
    // Both settings fail only on a file that cannot be written; the first write reports that with its
    // own reason.
    q.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    q.finish();
    q.exec(QStringLiteral("PRAGMA synchronous = FULL"));
    q.finish();
    // The data log and the support database take a row every few seconds; the others change seldom.
    const bool frequent = fileName.compare(QStringLiteral("AppSysLOG.mde"), Qt::CaseInsensitive) == 0
        || fileName.compare(QStringLiteral("AppSysSUP.mde"), Qt::CaseInsensitive) == 0;
    if (sqlite3 *handle = EngineHandle(db))
        DbFileWatch::Watch(handle, QString::fromUtf8(sqlite3_db_filename(handle, "main")),
            frequent ? DbFileWatch::FileSync::WithinAMinute : DbFileWatch::FileSync::EachChange);
    return true;
}

void CloseDatabaseFile(const QString &connectionName, bool remove)
{
    if (connectionName.isEmpty() || !QSqlDatabase::contains(connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isOpen()) {
            const DbFileWatch::Closing closing = DbFileWatch::BeforeClose(EngineHandle(db));
            db.close();
            DbFileWatch::AfterClose(closing);
        }
    }
    if (remove)
        QSqlDatabase::removeDatabase(connectionName);
}

QString NewConnectionName(const QString &prefix)
{
    static int counter = 0;
    QString name;
    do
        name = prefix + u'#' + QString::number(++counter);
    while (QSqlDatabase::contains(name));
    return name;
}

QString SqlErrorNumber(const QSqlError &error)
{
    const QString n = error.nativeErrorCode();
    return n.isEmpty() ? QStringLiteral("-1") : n;
}

QString SqlErrorText(const QSqlError &error)
{
    return error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
}
