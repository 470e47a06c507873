// mervane32-initdb [folder]: creates the database files missing from a program folder (default: the
// folder of this tool, or $MERVANE32_HOME): the main program's three and the alert server's one.
// An existing file keeps its tables, views and rows; what it lacks of the shipped schema as a whole
// table or view (a file of an older release) is added with the table's shipped rows.
#include "DbSchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    const QStringList args = app.arguments();
    if (args.size() > 2 || (args.size() == 2 && args[1].startsWith(u'-'))) {
        err << "usage: mervane32-initdb [program-folder]\n";
        return 2;
    }
    QString folder = args.size() == 2 ? args[1] : qEnvironmentVariable("MERVANE32_HOME");
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    QStringList created, kept;
    QString error;
    const bool made
        = DbSchema::CreateMissing(folder, DbSchema::AllDatabaseFiles(), &created, &error, nullptr, &kept);
    // A write-ahead log beside a name that has no file holds the last rows of a database moved away
    // (or renamed, then the program killed): it is the only copy of them, so it is said where it went.
    for (const QString &k : kept)
        out << "kept aside " << k << " (a write-ahead log beside no database: put it beside its database "
            << "as <database>-wal to open that database with its last rows)\n";
    if (!made) {
        out.flush();
        err << "mervane32-initdb: " << error << "\n";
        return 1;
    }
    QStringList added;
    if (!DbSchema::AddMissingObjects(folder, DbSchema::AllDatabaseFiles(), &added, &error)) {
        err << "mervane32-initdb: " << error << "\n";
        return 1;
    }
    for (const QString &p : created)
        out << "created " << QDir::toNativeSeparators(p) << "\n";
    for (const QString &a : added)
        out << "added " << a << "\n";
    if (created.isEmpty() && added.isEmpty())
        out << "all databases present in " << folder << "\n";
    return 0;
}
