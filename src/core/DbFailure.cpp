#include "core/DbFailure.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QVariant>

#include <sqlite3.h>

#include "core/DbFileWatch.h"
#include "core/texts/SysErrorTexts.h"

namespace
{

// System error numbers of the engine's failures that are the system's errors themselves.
constexpr qint32 kDiskFull = 112;
constexpr qint32 kNoMemory = 8;
constexpr qint32 kDeviceError = 1117;

// The system text of an errno the engine kept; empty when it kept none or the system has no text for
// that errno.
QString systemTextOfErrno(int systemErrno)
{
    return systemErrno != 0 ? FSysErrorText(FSysErrorFromErrno(systemErrno)) : QString();
}

// The text of a failed read or write: the system's for its errno, else that of a device error.
QString ioFailureText(int systemErrno)
{
    const QString text = systemTextOfErrno(systemErrno);
    return text.isEmpty() ? FSysErrorText(kDeviceError) : text;
}

// The errno the engine kept on handle for engineCode: it sets one only for its I/O and open
// failures; for any other code it may be one of an earlier failure.
int KeptErrno(sqlite3 *handle, int engineCode)
{
    const int primary = engineCode & 0xff;
    return handle && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) ? sqlite3_system_errno(handle)
                                                                             : 0;
}

} // namespace

DbFailure DbFailureOf(int engineCode, int systemErrno, const QString &engineText)
{
    DbFailure f;
    f.number = engineCode;
    if (engineCode == SQLITE_IOERR_NOMEM) {
        f.text = FSysErrorText(kNoMemory);
        return f;
    }
    switch (engineCode & 0xff) {
    case SQLITE_IOERR:
        f.text = ioFailureText(systemErrno);
        break;
    case SQLITE_CANTOPEN:
        f.text = systemTextOfErrno(systemErrno);
        if (f.text.isEmpty())
            f.text = QStringLiteral("The database file cannot be opened.");
        break;
    case SQLITE_FULL:
        // The engine answers a write that found no room on the disk with this code and no errno.
        f.text = FSysErrorText(kDiskFull);
        break;
    case SQLITE_NOMEM:
        f.text = FSysErrorText(kNoMemory);
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        f.text = QStringLiteral("The database file is locked by another program or connection.");
        break;
    case SQLITE_READONLY:
        f.text = QStringLiteral("The database file is read-only.");
        break;
    case SQLITE_CORRUPT:
        f.text = QStringLiteral("The database file is damaged.");
        break;
    case SQLITE_NOTADB:
        f.text = QStringLiteral("The database file is damaged or is not a database.");
        break;
    default:
        f.text = engineText;
        break;
    }
    return f;
}

// A commit the file watch refused: the only commit check the program installs (DbFileWatch.h).
static bool refusedForLeftFile(sqlite3 *handle, int engineCode)
{
    return handle && (engineCode & 0xff) == SQLITE_CONSTRAINT
        && sqlite3_extended_errcode(handle) == SQLITE_CONSTRAINT_COMMITHOOK;
}

DbFailure DbFailureOf(sqlite3 *handle, int engineCode)
{
    if (!handle)
        return DbFailureOf(engineCode, 0, QString());
    if (refusedForLeftFile(handle, engineCode))
        return DbFileWatch::LeftFailure(handle);
    return DbFailureOf(engineCode, KeptErrno(handle, engineCode),
        QString::fromUtf8(
            engineCode == sqlite3_errcode(handle) ? sqlite3_errmsg(handle) : sqlite3_errstr(engineCode)));
}

DbFailure DbFailureOf(const QSqlDatabase &db, const QSqlError &error)
{
    bool ok = false;
    int code = error.nativeErrorCode().toInt(&ok);
    if (!ok)
        code = 0;
    const QString engineText = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
    sqlite3 *handle = EngineHandle(db);
    if (refusedForLeftFile(handle, code))
        return DbFileWatch::LeftFailure(handle);
    return DbFailureOf(code, code != 0 ? KeptErrno(handle, code) : 0, engineText);
}

DbFailure SystemFailureOf(int systemErrno)
{
    DbFailure f;
    f.number = FSysErrorFromErrno(systemErrno);
    f.text = ioFailureText(systemErrno);
    return f;
}

sqlite3 *EngineHandle(const QSqlDatabase &db)
{
    if (!db.isValid() || !db.isOpen() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}
