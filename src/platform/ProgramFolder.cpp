#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString ProgramFolder()
{
    const QByteArray home = qgetenv("MERVANE32_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(QString::fromLocal8Bit(home));
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString ProgramName()
{
    // The logs carry the product's name in its usual capitalisation, whatever the file is called.
    return QStringLiteral("Mervane32");
}

QString ProgramFile(const QString &name)
{
    return QDir(ProgramFolder()).filePath(name);
}
