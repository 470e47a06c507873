#include <QApplication>

#include "alertserver/modFaxEmail.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ovelin"));
    return OvelinMain(app);
}
