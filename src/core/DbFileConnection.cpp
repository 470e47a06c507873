#include "core/DbFileConnection.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSet>
#include <QStringList>
#include <QUrl>

#include "DbSchema.h"

bool OpenDatabaseFile(const QString &connectionName, const QString &path, QSqlError *error)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    // mode=rw opens read-write but refuses to create the file.
    const QString uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
        + QStringLiteral("?mode=rw");
    db.setDatabaseName(uri);
    // A write waits this long for another process holding the file (the sqlite3 tool, a backup).
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    bool ok = !path.isEmpty() && db.open();
    if (ok) {
        ok = PrepareDatabaseFile(db, QFileInfo(path).fileName(), true, error);
        if (!ok)
            db.close();
    } else if (error) {
        *error = path.isEmpty()
            ? QSqlError(QStringLiteral("No database file"), QStringLiteral("no database file path is set"),
                QSqlError::ConnectionError, QStringLiteral("14"))
            : db.lastError();
    }
    return ok;
}

namespace
{

QSqlError checkFailure(const QString &number, const QString &text)
{
    QString t = text;
    // Start-up splits the error-info record at ","; the reason has to stay one part of it.
    t.replace(u',', u';');
    return QSqlError(t, t, QSqlError::ConnectionError, number);
}

} // namespace

bool PrepareDatabaseFile(const QSqlDatabase &db, const QString &fileName, bool check, QSqlError *error)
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
    // Both settings fail only on a file that cannot be written; the check below and the first write
    // report that with its own reason.
    q.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    q.finish();
    q.exec(QStringLiteral("PRAGMA synchronous = FULL"));
    q.finish();
    if (!check)
        return true;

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
                    .arg(fileName, problems.mid(0, 3).join(QStringLiteral("; "))));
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

void CloseDatabaseFile(const QString &connectionName)
{
    if (connectionName.isEmpty() || !QSqlDatabase::contains(connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isOpen())
            db.close();
    }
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
