#pragma once
// The program's database files, each held open by a connection from start to end, watched for the
// file leaving its path while they are open.
//
// The engine keeps a database's newest changes in a write-ahead log named after the path (<path>-wal)
// and puts them into the file later. A file deleted, renamed away or replaced while it is open would
// otherwise go on taking changes it can no longer keep (shown as done), and at the end the engine
// leaves its log at the path, where the next open applies it to whatever file is there then. So, for
// every watched connection:
// - A write whose commit finds that the file open is no longer the file at its path is refused and
//   rolled back: DbFailureOf tells it as "The database <path> is no longer at its path; the change was
//   not saved." (or "was replaced by another file"), number 2. The connection still reads the file it
//   has open.
// - Once the file has left, the rows still in its log go into it where it is now and the log and its
//   index are taken from the path (LetGo): the moved file is whole by itself and no other file can take
//   that log. A file deleted from the disk took its rows with it; its log goes with it. From then on
//   the connection never writes again. A check every two seconds does this without waiting for a write
//   and tells FileLeft, so that an owner can let the connection go and open what is at the path.
// - When a connection closes (CloseDatabaseFile) and its file is no longer at the path, the same
//   happens first; where the rows cannot go into the file (a full disk), the log is moved beside the
//   file where it is now (<there>-wal), so that it opens whole there, and the error log says where.
// - Each change reaches the file itself soon, not only its log, so that a copy of the file alone (an
//   operator copying the data log to hand it on) holds it: at once for the files that change seldom
//   (the configuration, the alert server's), within a minute for the data log and the support database
//   (FileSync). A reader of another connection still using older pages holds it back until it ends.
//   A sync never lets the next write start the log over (see holdGuard): a copy of the folder that
//   reads the file, then its log, stays whole when syncs and writes fall between the two reads. The log
//   starts over only after the engine's own rule put 1,000 pages of it into the file.
// - A file deleted while open, or moved to another disk (a copy, then a delete), is kept whole: a
//   copy of the database, made by the engine from the connection that still holds the deleted file,
//   with every change up to the moment it was let go, named "<path>.kept-<date>-<time>" in its folder
//   once it is whole (made under a hidden name before). It is made in steps between other events (a
//   large data log takes a second or so) and only where the disk has room for it to spare; a file
//   deleted to make room on a full disk gives its room back at once instead. The error log says where
//   it is, or what was not kept and why. Its log is never kept by itself: it fits no copy but one made
//   in the instant after the log last started over.
// A file written over in place (a copy onto the same file) is the same file to the engine and is not
// told from its own.
#include <QObject>
#include <QString>

#include <functional>

#include "core/DbFailure.h"

struct sqlite3;

class DbFileWatch : public QObject
{
    Q_OBJECT
public:
    static DbFileWatch &Instance();

    // How soon a committed change goes from the log into the file itself.
    enum class FileSync { EachChange, WithinAMinute };

    // Starts watching handle, open on the file at path: notes which file that is and installs the
    // commit check and the sync of the file after each commit. The watch ends with BeforeClose
    // (CloseDatabaseFile calls it).
    static void Watch(sqlite3 *handle, const QString &path, FileSync sync = FileSync::EachChange);
    // Before handle closes: a file that left its path gets its rows and keeps its log (see the top of
    // this file), and the engine is kept from touching the path's files at the close. Ends the watch.
    // What is to be done once the connection is closed is done by AfterClose with the returned value.
    struct Closing {
        QString moveLogFrom, moveLogTo, removeIndex, logLine;
    };
    static Closing BeforeClose(sqlite3 *handle);
    static void AfterClose(const Closing &closing);

    // The owner of handle tells the operator itself when its file leaves the path (the data log): the
    // watch writes no line of its own for the let-go.
    static void OwnerTells(sqlite3 *handle);

    // True while handle's file is the file at its path and the connection may write it.
    static bool AtPath(sqlite3 *handle);
    // Puts the rows of handle's file, which left its path, into it and takes its log and the log's index
    // from the path (for every watched connection on that file). True when done, also when the file
    // was deleted (its log then kept aside) or this was done before; false with *failure (when given)
    // when the rows cannot go in now (a full disk, a transaction or a statement still open on the
    // connection), which leaves everything as it was. *gone (when given) tells what was done.
    struct Gone {
        bool deleted = false; // deleted or moved to another disk
        // For a deleted file: its whole copy is being made (Keeping), is kept in kept, or was not kept
        // for the reason notKept (one sentence).
        bool keeping = false;
        QString kept;
        QString notKept;
    };
    static bool LetGo(sqlite3 *handle, DbFailure *failure = nullptr, Gone *gone = nullptr);
    // True while the whole copy of handle's deleted file is being made: the connection stays open
    // until KeepingEnded (a close meanwhile finishes the copy first, however long it takes).
    static bool Keeping(sqlite3 *handle);
    // Finishes the copy under way of handle's deleted file now, however long it takes (an owner about
    // to close the connection, which would do the same, tells the outcome itself; see LetGo's Gone).
    static void FinishKeeping(sqlite3 *handle);
    // The failure a write on handle met when its commit was refused because its file left its path.
    static DbFailure LeftFailure(sqlite3 *handle);

    // Where the lines of the program's own (the error log unless set otherwise) go: a let-go and a log
    // moved beside its file are told there once.
    static void SetLogSink(std::function<void(const QString &)> sink);

    // True when a connection of this process has the file at path open (its file, log or index).
    static bool OpenInThisProcess(const QString &path);

    // Looks at every watched connection now, as the check every two seconds does: a file that left its
    // path is let go, and one whose changes are due in the file itself gets them.
    static void CheckAll();
    // How long the data log and the support database keep a change only in their log (30 s; tests
    // shorten it).
    static void SetFileSyncDelay(int ms);
    // How many pages the copy of a deleted file takes in one step between other events (256; tests
    // make it small to watch a copy under way).
    static void SetKeepStepPages(int pages);

signals:
    // The file open on path is no longer the file there (told by each check while a connection on it
    // stays open).
    void FileLeft(const QString &path);
    // The whole copy of the deleted file that was open on path is made (LetGo's Gone then says where)
    // or was given up (and why); queued after the step that ended it.
    void KeepingEnded(const QString &path);

private:
    DbFileWatch() = default;
};
