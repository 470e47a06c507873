#pragma once
// Named Qt SQL connections on the program's own database files, shared by the database objects.
#include <QSqlError>
#include <QString>

// Adds a QSQLITE connection named connectionName on the existing file path and opens it. The file is
// never created: a missing or unreadable file, or one that is not a database, fails the open, so a
// lost database is reported at start-up instead of being replaced by an empty one.
bool OpenDatabaseFile(const QString &connectionName, const QString &path, QSqlError *error);

// Closes and removes a connection added by OpenDatabaseFile; nothing happens for an unknown name.
void CloseDatabaseFile(const QString &connectionName);

// A connection name not used yet, starting with prefix.
QString NewConnectionName(const QString &prefix);

// The number and the description of a database error as the error-info records keep them: the
// engine's own result code ("-1" when it gave none) and its message.
QString SqlErrorNumber(const QSqlError &error);
QString SqlErrorText(const QSqlError &error);
