#include "DbSchema.h"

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

static bool createOne(const QString &path, const QString &file, QString *error, QSqlError *cause)
{
    const QString conn = QStringLiteral("dbschema-") + QUuid::createUuid().toString();
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
        db.setDatabaseName(path);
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
                if (!ok && cause)
                    *cause = db.lastError();
            } else
                db.rollback();
            // Write-ahead logging is kept in the file: readers then never block the writer.
            if (ok)
                q.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(conn);
    if (!ok)
        QFile::remove(path);
    return ok;
}

bool CreateMissing(
    const QString &folder, const QStringList &files, QStringList *created, QString *error, QSqlError *cause)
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
        if (!createOne(path, file, error, cause))
            return false;
        if (created)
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
