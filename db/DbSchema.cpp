#include "DbSchema.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

static void initResources()
{
    Q_INIT_RESOURCE(dbschema);
}

namespace DbSchema
{

QStringList DatabaseFiles()
{
    return { QStringLiteral("AppSysDBA.mde"), QStringLiteral("AppSysLOG.mde"),
        QStringLiteral("AppSysSUP.mde") };
}

QString AlertServerDatabaseFile()
{
    return QStringLiteral("REZEVEZU.MDE");
}

QStringList AllDatabaseFiles()
{
    return DatabaseFiles() << AlertServerDatabaseFile();
}

QStringList SplitStatements(const QString &script)
{
    QStringList out;
    QString cur;
    bool inTrigger = false;
    const QStringList lines = script.split(u'\n');
    for (QString line : lines) {
        line.remove(u'\r');
        const QString t = line.trimmed();
        if (cur.isEmpty() && (t.isEmpty() || t.startsWith(QStringLiteral("--"))))
            continue;
        if (cur.isEmpty())
            inTrigger = t.startsWith(QStringLiteral("CREATE TRIGGER"), Qt::CaseInsensitive);
        cur += line + u'\n';
        const bool ends
            = inTrigger ? t.compare(QStringLiteral("END;"), Qt::CaseInsensitive) == 0 : t.endsWith(u';');
        if (ends) {
            out.append(cur.trimmed());
            cur.clear();
        }
    }
    if (!cur.trimmed().isEmpty())
        out.append(cur.trimmed());
    return out;
}

static QStringList scriptsFor(const QString &file)
{
    initResources();
    const QString base = QFileInfo(file).completeBaseName();
    QStringList names;
    QDirIterator it(QStringLiteral(":/db/") + base, { QStringLiteral("*.sql") }, QDir::Files);
    while (it.hasNext())
        names.append(it.next());
    names.sort();
    return names;
}

QStringList ObjectNames(const QString &file)
{
    static const QRegularExpression create(
        QStringLiteral(R"(^CREATE\s+(?:TABLE|VIEW)\s+(?:IF\s+NOT\s+EXISTS\s+)?"?(\w+))"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (const QString &script : scriptsFor(file)) {
        QFile f(script);
        f.open(QIODevice::ReadOnly);
        for (const QString &stmt : SplitStatements(QString::fromUtf8(f.readAll()))) {
            const QRegularExpressionMatch m = create.match(stmt);
            if (m.hasMatch())
                names.append(m.captured(1));
        }
    }
    return names;
}

// The engine's number of a file it cannot open or make.
constexpr int kCannotOpen = 14;

QString WorkName(const QString &path)
{
    const QFileInfo target(path);
    return target.absolutePath() + QStringLiteral("/.") + target.fileName() + u'.'
        + QUuid::createUuid().toString(QUuid::Id128).left(8);
}

// The engine's files of a database at path: the file, its rollback journal, its write-ahead log and
// the log's index.
static void removeDatabaseFiles(const QString &path)
{
    for (const char *suffix : { "", "-journal", "-wal", "-shm" })
        QFile::remove(path + QLatin1String(suffix));
}

void SyncFolderOf(const QString &path)
{
    const int fd = ::open(
        QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool RenameNoReplace(const QString &from, const QString &to)
{
    const QByteArray f = QFile::encodeName(from), t = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, f.constData(), AT_FDCWD, t.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the no-replace rename: a second name, then the first one dropped.
    if (::link(f.constData(), t.constData()) != 0)
        return false;
    ::unlink(f.constData());
    return true;
}

// Gives the finished file at from the name to, unless a file took that name meanwhile: that file is
// then kept as it is. errno tells a failure.
static bool takeName(const QString &from, const QString &to, bool *taken)
{
    *taken = false;
    if (RenameNoReplace(from, to))
        return true;
    *taken = errno == EEXIST;
    return *taken;
}

// A name for a file kept aside beside logPath: "<logPath>.kept-<date>-<time>", with a number added
// while that name is taken.
static QString keptAsideName(const QString &logPath)
{
    const QString base = logPath + QStringLiteral(".kept-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = base;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = base + u'-' + QString::number(n);
    return name;
}

QString MoveAside(const QString &from, const QString &beside)
{
    QString to = keptAsideName(beside);
    if (RenameNoReplace(from, to))
        return to;
    // Another file took the name a moment ago: the next free one.
    if (errno != EEXIST)
        return QString();
    to = keptAsideName(beside);
    return RenameNoReplace(from, to) ? to : QString();
}

bool KeepLogAside(const QString &path, QStringList *kept, QString *error)
{
    const auto present = [](const QString &name) {
        const QFileInfo f(name);
        return f.exists() || f.isSymLink();
    };
    // An index without its log holds no rows: whoever opens the name next makes it anew.
    if (!present(path + QStringLiteral("-wal"))) {
        QFile::remove(path + QStringLiteral("-shm"));
        return true;
    }
    bool ok = true;
    for (const char *suffix : { "-wal", "-shm" }) {
        const QString from = path + QLatin1String(suffix);
        if (!present(from))
            continue;
        const QString to = MoveAside(from, from);
        if (to.isEmpty()) {
            if (error)
                *error
                    = QStringLiteral("%1: cannot keep it aside: %2")
                          .arg(QDir::toNativeSeparators(from), QString::fromLocal8Bit(std::strerror(errno)));
            ok = false;
            continue;
        }
        if (kept)
            kept->append(QStringLiteral("%1 kept as %2")
                             .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to)));
    }
    return ok;
}

// The file is made under a hidden name of its own beside path, and takes its name only once it is
// whole and on the disk: a making that fails part-way (a full disk, the program ended) leaves nothing
// under the name, so that nothing takes a half-made file for a database that lacks its tables.
static bool createOne(
    const QString &path, const QString &file, bool *made, QString *error, QSqlError *cause, QStringList *kept)
{
    const QString conn = QStringLiteral("dbschema-") + QUuid::createUuid().toString();
    const QString work = WorkName(path);
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
        db.setDatabaseName(work);
        if (!db.open()) {
            if (error)
                *error = QStringLiteral("%1: cannot create: %2").arg(path, db.lastError().text());
            if (cause)
                *cause = db.lastError();
            ok = false;
        } else {
            QSqlQuery q(db);
            db.transaction();
            // Marks the file as made by this tool, and makes sure an empty schema still writes a file.
            q.exec(QStringLiteral("PRAGMA user_version = 1"));
            for (const QString &script : scriptsFor(file)) {
                QFile f(script);
                f.open(QIODevice::ReadOnly);
                for (const QString &stmt : SplitStatements(QString::fromUtf8(f.readAll()))) {
                    if (!q.exec(stmt)) {
                        if (error)
                            *error = QStringLiteral("%1: %2 failed: %3\n%4")
                                         .arg(file, QFileInfo(script).fileName(), q.lastError().text(), stmt);
                        if (cause)
                            *cause = q.lastError();
                        ok = false;
                        break;
                    }
                }
                if (!ok)
                    break;
            }
            if (ok) {
                ok = db.commit();
                if (!ok) {
                    if (error)
                        *error = QStringLiteral("%1: cannot create: %2").arg(path, db.lastError().text());
                    if (cause)
                        *cause = db.lastError();
                }
            } else
                db.rollback();
            // Write-ahead logging is kept in the file: readers then never block the writer. A file
            // that could not be switched is not the file the program expects.
            if (ok
                && !(q.exec(QStringLiteral("PRAGMA journal_mode = WAL")) && q.next()
                    && q.value(0).toString().compare(QStringLiteral("wal"), Qt::CaseInsensitive) == 0)) {
                const QSqlError why = q.lastError().isValid()
                    ? q.lastError()
                    : QSqlError(QStringLiteral("write-ahead logging refused"), QString(),
                        QSqlError::StatementError, QStringLiteral("1"));
                if (error)
                    *error = QStringLiteral("%1: cannot create: %2").arg(path, why.text());
                if (cause)
                    *cause = why;
                ok = false;
            }
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(conn);
    bool taken = false;
    // A write-ahead log and its index left beside a name that has no file belong to a file that is
    // elsewhere now or gone; the new file must not take them for its own, and they may hold the only
    // copy of its last rows.
    if (ok && !QFileInfo::exists(path)) {
        QString why;
        if (!KeepLogAside(path, kept, &why)) {
            if (error)
                *error = QStringLiteral("%1: cannot create: %2").arg(path, why);
            if (cause)
                *cause = QSqlError(why, QString(), QSqlError::ConnectionError, QString::number(kCannotOpen));
            ok = false;
        }
    }
    if (ok && !takeName(work, path, &taken)) {
        const int err = errno;
        if (error)
            *error = QStringLiteral("%1: cannot create: %2")
                         .arg(path, QString::fromLocal8Bit(std::strerror(err)));
        if (cause)
            *cause = QSqlError(QString::fromLocal8Bit(std::strerror(err)), QString(),
                QSqlError::ConnectionError, QString::number(kCannotOpen));
        ok = false;
    }
    if (!ok || taken)
        removeDatabaseFiles(work);
    else
        SyncFolderOf(path);
    *made = ok && !taken;
    return ok;
}

bool CreateMissing(const QString &folder, const QStringList &files, QStringList *created, QString *error,
    QSqlError *cause, QStringList *kept)
{
    QDir dir(folder);
    if (!dir.exists() && !dir.mkpath(QStringLiteral("."))) {
        if (error)
            *error = QStringLiteral("%1: cannot create the folder").arg(folder);
        return false;
    }
    for (const QString &file : files) {
        const QString path = dir.filePath(file);
        if (QFileInfo::exists(path))
            continue;
        bool made = false;
        if (!createOne(path, file, &made, error, cause, kept))
            return false;
        if (made && created)
            created->append(path);
    }
    return true;
}

// The table a statement writes or hangs on: the target of an INSERT (also after WITH), the table of a
// CREATE INDEX or CREATE TRIGGER; empty for any other statement.
static QString statementTable(const QString &stmt)
{
    static const QRegularExpression insert(
        QStringLiteral(R"(^(?:WITH\b.*?\b)?INSERT\s+(?:OR\s+\w+\s+)?INTO\s+"?(\w+))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression hangsOn(
        QStringLiteral(R"(^CREATE\s+(?:UNIQUE\s+)?(?:INDEX|TRIGGER)\b.*?\sON\s+"?(\w+))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QRegularExpressionMatch m = insert.match(stmt);
    if (!m.hasMatch())
        m = hangsOn.match(stmt);
    return m.hasMatch() ? m.captured(1) : QString();
}

static bool addMissingTo(const QString &path, const QString &file, QStringList *added, QString *error)
{
    static const QRegularExpression create(
        QStringLiteral(R"(^CREATE\s+(TABLE|VIEW)\s+(?:IF\s+NOT\s+EXISTS\s+)?"?(\w+))"),
        QRegularExpression::CaseInsensitiveOption);
    const QString conn = QStringLiteral("dbschema-") + QUuid::createUuid().toString();
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
        db.setDatabaseName(path);
        QSqlQuery q(db);
        QSet<QString> present;
        if (!db.open() || !q.exec(QStringLiteral("select lower(name) from sqlite_master"))) {
            if (error)
                *error = QStringLiteral("%1: cannot read its schema: %2")
                             .arg(path, db.isOpen() ? q.lastError().text() : db.lastError().text());
            ok = false;
        } else {
            while (q.next())
                present.insert(q.value(0).toString());
            q.finish();
        }
        // Tables first (with what belongs to them), views after, so that a view finds its tables.
        QList<QPair<QString, QString>> tables, views; // statement, script
        QSet<QString> made, madeViews;
        for (const QString &script : ok ? scriptsFor(file) : QStringList()) {
            QFile f(script);
            f.open(QIODevice::ReadOnly);
            for (const QString &stmt : SplitStatements(QString::fromUtf8(f.readAll()))) {
                const QRegularExpressionMatch m = create.match(stmt);
                if (m.hasMatch()) {
                    const QString name = m.captured(2).toLower();
                    if (present.contains(name))
                        continue;
                    const bool view = m.captured(1).compare(QStringLiteral("VIEW"), Qt::CaseInsensitive) == 0;
                    (view ? views : tables).append({ stmt, script });
                    (view ? madeViews : made).insert(name);
                    if (added)
                        added->append(QStringLiteral("%1: %2").arg(file, m.captured(2)));
                } else {
                    const QString on = statementTable(stmt).toLower();
                    if (made.contains(on))
                        tables.append({ stmt, script });
                    else if (madeViews.contains(on))
                        views.append({ stmt, script });
                }
            }
        }
        if (ok && !(tables.isEmpty() && views.isEmpty())) {
            db.transaction();
            for (const auto &[stmt, script] : tables + views) {
                if (!q.exec(stmt)) {
                    if (error)
                        *error = QStringLiteral("%1: %2 failed: %3\n%4")
                                     .arg(path, QFileInfo(script).fileName(), q.lastError().text(), stmt);
                    ok = false;
                    break;
                }
            }
            q.finish();
            ok = ok ? db.commit() : (db.rollback(), false);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(conn);
    return ok;
}

bool AddMissingObjects(const QString &folder, const QStringList &files, QStringList *added, QString *error)
{
    const QDir dir(folder);
    for (const QString &file : files) {
        const QString path = dir.filePath(file);
        if (!QFileInfo::exists(path))
            continue;
        QStringList mine;
        if (!addMissingTo(path, file, &mine, error))
            return false;
        if (added)
            added->append(mine);
    }
    return true;
}

} // namespace DbSchema
