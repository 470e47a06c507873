#include "core/clsDBMain.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QHash>

#include "core/AppGlobals.h"
#include "core/ChamberWindowFactory.h"
#include "core/DbAccess.h"
#include "core/DbFileConnection.h"
#include "core/Logs.h"

using namespace DbAccess;

namespace
{

// The path of AppSysDBA.mde as start-up set it: the file path, or the one inside the data source text
// ("Data Source=<path>;").
QString DBAPath()
{
    if (!GS_strDBAFile.isEmpty())
        return GS_strDBAFile;
    QString src = GS_strDBADataSource;
    const QString key = QStringLiteral("Data Source=");
    if (src.startsWith(key, Qt::CaseInsensitive))
        src = src.mid(key.size());
    if (src.endsWith(u';'))
        src.chop(1);
    return src;
}

QString NewMainConnectionName(const QString &role)
{
    static QAtomicInt counter;
    return QStringLiteral("clsDBMain-%1-%2").arg(role).arg(counter.fetchAndAddRelaxed(1) + 1);
}

// A failure to open or check the file, as start-up reports those of all three database files: the
// number and the message that the open or the check gave.
OpError OpenErrorOf(const QSqlError &error)
{
    bool ok = false;
    const qint32 number = error.nativeErrorCode().toInt(&ok);
    return OpError { ok && number != 0 ? number : 1, QString::fromLatin1(kSource), SqlErrorText(error) };
}

} // namespace

// Opens a connection to the configuration database under the given name. A missing file is an
// error (SQLite would otherwise create an empty database), and a file that is not a database fails
// here rather than at the first query. With check the file is checked before anything can write it.
static void OpenConfigDatabase(const QString &conn, bool check)
{
    const QString path = DBAPath();
    if (!QFileInfo(path).isFile()) {
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
        throw OpException(
            14, QString::fromLatin1(kSource), QStringLiteral("unable to open database file '%1'").arg(path));
    }
    QSqlError err;
    if (!OpenDatabaseFile(conn, path, &err, check))
        throw OpException(OpenErrorOf(err));
}

clsDBMain::clsDBMain()
    : m_errorInfo(QStringLiteral("CLSDBMAIN"))
{
    m_chambersCleared = false;
    GI_intGPIBCount[0] = -1;
    GI_intGPIBCount[1] = -1;
    m_errorInfo.Reset();

    QString step = QStringLiteral("<Open Main Connection>");
    try {
        m_conn = NewMainConnectionName(QStringLiteral("main"));
        OpenConfigDatabase(m_conn, true);
        // The catalogue is fetched on a connection of its own and catches its own errors. It opens
        // once the main connection has checked the file: a file refused there is left as it was found.
        step = QStringLiteral("<Get Active Controller List>");
        m_controllerList = FBuildControllerList();
        step = QStringLiteral("<Get Active Method List>");
        m_commMethodList = FBuildCommMethodList();
        step = QStringLiteral("<Get Autoload chamber list List>");
        OpError err;
        const QString autoLoad = FGetAutoLoadChamberList(&err);
        if (err.IsSet())
            throw OpException(err);
        m_autoLoadList = autoLoad;
        step = QStringLiteral(">>Completed<<");
    } catch (const OpException &e) {
        const OpError &err = e.Error();
        // The start-up message has no room for the reason; a log left beside a refused file is worth
        // the error log's line, since it may hold the only copy of the last changes.
        const QString log = DBAPath() + QStringLiteral("-wal");
        if (step == QStringLiteral("<Open Main Connection>") && QFileInfo(log).size() > 0)
            PLogError(QStringLiteral("The configuration database %1 was not opened: %2")
                          .arg(QDir::toNativeSeparators(DBAPath()), err.description));
        m_errorInfo.Set(err.number,
            step + QStringLiteral(", Source = ") + err.source + QStringLiteral("; Description = ")
                + err.description + QStringLiteral(", LastDLLError = 0"),
            QStringLiteral("INITIALIZE"));
    }
}

clsDBMain::~clsDBMain()
{
    m_errorInfo.Reset();
    m_windowBeingOpened.reset();
    CloseDatabaseFile(m_conn);
    m_conn.clear();
}

QString clsDBMain::DBConn()
{
    if (m_conn.isEmpty()) {
        m_conn = NewMainConnectionName(QStringLiteral("main"));
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_conn);
    }
    return m_conn;
}

QString clsDBMain::FilePath()
{
    return DBAPath();
}

QSqlDatabase clsDBMain::Db() const
{
    return m_conn.isEmpty() ? QSqlDatabase() : QSqlDatabase::database(m_conn, false);
}

QString clsDBMain::FGetDebugSwitches()
{
    try {
        return JoinRows(Db(),
            QStringLiteral("SELECT DebugCode, errDescription FROM tblZDebugSwitches "
                           "WHERE Active = -1 AND Deleted = 0 ORDER BY DebugCode ASC"),
            {}, u',');
    } catch (const OpException &) {
        return QString();
    }
}

// The controller catalogue as one text: per controller (ascending id) its five fields joined by ":",
// then ":" and its modes (ProgramID,ModeName,ControllerID#...), then ":" and its methods
// (CommMethodID;CommMethodName;CommProgramID;ControllerID*...), then CR. Built from three plain
// queries joined by ControllerID here. Empty when there is no controller or on any error.
QString clsDBMain::FBuildControllerList()
{
    const QString conn = NewMainConnectionName(QStringLiteral("catalogue"));
    QString result;
    {
        try {
            // The main connection's open checks the file; the catalogue only reads it.
            OpenConfigDatabase(conn, false);
            QSqlDatabase db = QSqlDatabase::database(conn, false);
            auto childSections = [&db](const QString &sql, QChar sep, QChar end) {
                QHash<qint64, QString> sections;
                QSqlQuery q = Run(db, sql);
                while (q.next()) {
                    const QSqlRecord rec = q.record();
                    const QVariant key = rec.value(QStringLiteral("ControllerID"));
                    if (key.isNull())
                        continue; // a child row without a controller relates to no parent
                    QString &s = sections[key.toLongLong()];
                    for (int i = 0; i < rec.count(); ++i) {
                        if (i > 0)
                            s += sep;
                        s += FieldText(rec.value(i));
                    }
                    s += end;
                }
                return sections;
            };
            const QHash<qint64, QString> modes = childSections(
                QStringLiteral("SELECT ProgramID, ModeName, ControllerID FROM qryPControllerModeList "
                               "ORDER BY ControllerID ASC, CModeID ASC"),
                u',', u'#');
            const QHash<qint64, QString> methods = childSections(
                QStringLiteral("SELECT CommMethodID, CommMethodName, CommProgramID, ControllerID "
                               "FROM qryPControllerCommMethods ORDER BY CommMethodID ASC"),
                u';', u'*');
            QSqlQuery q = Run(db,
                QStringLiteral("SELECT ControllerID, ControllerName, \"Channel Config\", "
                               "ModeConfig, TCP_PORT FROM qrypControllerlist "
                               "ORDER BY ControllerID ASC"));
            while (q.next()) {
                const QSqlRecord rec = q.record();
                const QVariant id = rec.value(0);
                if (id.isNull())
                    throw OpException(94, QString::fromLatin1(kSource),
                        QStringLiteral("Invalid use of Null (ControllerID)"));
                QString line;
                for (int i = 0; i < rec.count(); ++i) {
                    if (i > 0)
                        line += u':';
                    line += FieldText(rec.value(i));
                }
                result += line + u':' + modes.value(id.toLongLong()) + u':' + methods.value(id.toLongLong())
                    + u'\r';
            }
        } catch (const OpException &) {
            result.clear();
        }
    }
    CloseDatabaseFile(conn);
    return result;
}
