// mervane32-initdb [folder]: creates the database files missing from a program folder (default: the
// folder of this tool, or $MERVANE32_HOME): the main program's three and the alert server's one.
// Existing files are left as they are.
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
    QStringList created;
    QString error;
    if (!DbSchema::CreateMissing(folder, DbSchema::AllDatabaseFiles(), &created, &error)) {
        err << "mervane32-initdb: " << error << "\n";
        return 1;
    }
    for (const QString &p : created)
        out << "created " << QDir::toNativeSeparators(p) << "\n";
    if (created.isEmpty())
        out << "all databases present in " << folder << "\n";
    return 0;
}
