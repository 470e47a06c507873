#pragma once
// A failure of the database engine told by what happened, for every message, status line and log
// line that reports one.
//
// The engine answers a failed call with its own result code (13 "database or disk is full", 5 "the
// database file is locked", ...). That code stays the failure's number, as callers and stored error
// logs have always had it; it is never looked up as a system error number, whose table gives other
// meanings to the same small numbers. The text comes from what happened:
// - the engine met an error of the operating system (an I/O error or a file it could not open, with
//   the errno it kept): that error's system text ("There is not enough space on the disk.");
// - the engine's full database (a full disk; the engine keeps no errno for it) and its out of memory:
//   the system texts of those errors;
// - a file locked by another program or connection, read-only, damaged, not a database, or not to be
//   opened: a sentence of the program's own;
// - anything else (a statement the schema refuses, a constraint): the engine's own message.
#include <QString>

class QSqlDatabase;
class QSqlError;
struct sqlite3;

struct DbFailure {
    // The engine's result code as it gave it (extended where the connection asks for extended codes);
    // 0 when there was none.
    qint32 number = 0;
    // One sentence for the operator, without a line end.
    QString text;
};

// The failure behind engineCode; systemErrno is the errno the engine kept for it (0: none) and
// engineText the engine's own message, used for failures the rules above do not word.
DbFailure DbFailureOf(int engineCode, int systemErrno, const QString &engineText);

// The failure engineCode that a call on handle has just returned, with the errno and the message the
// engine kept on it.
DbFailure DbFailureOf(sqlite3 *handle, int engineCode);

// The failure a Qt SQL call on db reported as error.
DbFailure DbFailureOf(const QSqlDatabase &db, const QSqlError &error);

// A failure of the operating system met on a file the program writes itself (an export): the system
// error number that stands for systemErrno (112 for a full disk) and its system text, the text of an
// I/O device error where the system has none for it.
DbFailure SystemFailureOf(int systemErrno);

// The engine's handle behind a Qt SQL connection; nullptr when it is not open or not an SQLite one.
sqlite3 *EngineHandle(const QSqlDatabase &db);
