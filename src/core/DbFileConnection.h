#pragma once
// Named Qt SQL connections on the program's own database files, shared by the database objects.
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

// Adds a QSQLITE connection named connectionName on the existing file path and opens it. The file is
// never created: a missing or unreadable file, or one that is not a database, fails the open, so a
// lost database is reported at start-up instead of being replaced by an empty one. With check set the
// file is checked first (as PrepareDatabaseFile does) on a read-only connection that changes nothing:
// a file refused is left byte for byte as it was found, with any write-ahead log and index beside it,
// and the reason then says that a log lies beside it. The connection is readied and watched by
// PrepareDatabaseFile. On a failure the connection stays added, closed.
bool OpenDatabaseFile(
    const QString &connectionName, const QString &path, QSqlError *error, bool check = true);

// Readies an open connection on one of the program's database files and checks the file:
// - with check set: the engine's quick check of the file, and every table and view that the program's
//   schema gives a file of that name (fileName as "AppSysLOG.mde") must exist;
// - write-ahead logging with synchronous=FULL, so a committed row survives a crash of the program or
//   of the machine, and readers (an export, the lists) never block the writer;
// - the file watched from then on (DbFileWatch.h): a write after it left its path is refused, and each
//   change reaches the file itself at once (within a minute for AppSysLOG.mde and AppSysSUP.mde).
// False with the reason in error (engine code 11 for a damaged file, 1 for missing tables or views;
// the text holds no comma, so start-up shows it in full).
bool PrepareDatabaseFile(const QSqlDatabase &db, const QString &fileName, bool check, QSqlError *error);

// Closes a connection on one of the program's database files, the one way every such connection
// closes: a file that left its path first gets the rows its write-ahead log still holds, and none of
// its files is left at the path (DbFileWatch.h). Then removes the connection unless remove is false.
// Nothing happens for an unknown name.
void CloseDatabaseFile(const QString &connectionName, bool remove = true);

// A connection name not used yet, starting with prefix.
QString NewConnectionName(const QString &prefix);

// The number and the description of a database error as the error-info records keep them: the
// engine's own result code ("-1" when it gave none) and its message.
QString SqlErrorNumber(const QSqlError &error);
QString SqlErrorText(const QSqlError &error);
