#include "core/DbFileConnection.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUrl>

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
        // The engine reads the file lazily; reading the schema now makes a file that is not a
        // database fail here, at the open, rather than at the first write.
        QSqlQuery q(db);
        ok = q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        if (!ok && error)
            *error = q.lastError();
        q.finish();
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
