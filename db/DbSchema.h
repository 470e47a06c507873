#pragma once
#include <QString>
#include <QStringList>

class QSqlError;

// The database files of the program and how to make them from the SQL shipped in db/.
namespace DbSchema
{

// The file names of the main program's databases, in the order they are created.
QStringList DatabaseFiles(); // AppSysDBA.mde, AppSysLOG.mde, AppSysSUP.mde

// The alert server's own database, beside it in the same program folder.
QString AlertServerDatabaseFile(); // REZEVEZU.MDE

// Every database file of the program folder: the main program's and the alert server's.
QStringList AllDatabaseFiles();

// Creates each named database file that does not exist in folder from its SQL. Existing files are
// never touched. Each file is made under a hidden name of its own beside it and takes its name only
// once it is whole, so a making that fails (a full disk) leaves nothing under the name. A write-ahead
// log found beside a name that has no file is kept aside first (KeepLogAside), never taken by the new
// file nor deleted; kept (when given) receives one line per file kept aside, saying where it went.
// Returns false with a message naming the file, the script and the statement when a statement fails,
// and the engine's error itself in cause (when given).
bool CreateMissing(const QString &folder, const QStringList &files, QStringList *created, QString *error,
    QSqlError *cause = nullptr, QStringList *kept = nullptr);
inline bool CreateMissing(const QString &folder, QStringList *created = nullptr, QString *error = nullptr)
{
    return CreateMissing(folder, DatabaseFiles(), created, error);
}

// A write-ahead log (and its index) beside a name that has no file holds the last rows of a file that
// is no longer there (renamed away, then the program ended before the rows could go in): it is the
// only copy of them. It is moved aside under a name no database takes (MoveAside), so that a file
// made or put under the name never takes it for its own; put beside its own file as "<file>-wal", it
// opens with it. kept receives one line per file moved: "<from> kept as <to>". False with error when
// one could not be moved (it is then left where it is).
bool KeepLogAside(const QString &path, QStringList *kept, QString *error = nullptr);

// Renames the file at from to to unless a file has that name: never over another file, also on a file
// system without the no-replace rename (a second name, then the first one dropped). False with errno
// set, EEXIST when the name is taken.
bool RenameNoReplace(const QString &from, const QString &to);

// A name beside path for a file that is not yet whole: hidden (".<name>.<eight hex digits>"), and new.
QString WorkName(const QString &path);

// Syncs the folder of path, so that a rename that gave a file its name there is on the disk.
void SyncFolderOf(const QString &path);

// Moves the file at from, never over another file, to a free name "<beside>.kept-<date>-<time>" (with
// a number added while that name is taken), choosing again when another file takes the name first.
// The name it took, or empty with errno set.
QString MoveAside(const QString &from, const QString &beside);

// Brings each named database file that exists in folder up to the shipped schema where it lacks
// whole tables or views (a file made by an older release): creates each missing table with its
// shipped rows, indexes and triggers, then each missing view, in one transaction per file. Tables and
// views present are never changed, so a second run does nothing. added receives "file: object" per
// object made. Returns false with a message naming the file and the statement when one fails; that
// file is then left as it was.
bool AddMissingObjects(const QString &folder, const QStringList &files, QStringList *added, QString *error);

// The tables and views that the SQL of one database file creates (file name such as "AppSysLOG.mde"),
// in script order; empty for a file that has no SQL here.
QStringList ObjectNames(const QString &file);

// The statements of one SQL script, split at ";" line ends (a CREATE TRIGGER ... END; counts as one).
QStringList SplitStatements(const QString &script);

} // namespace DbSchema
