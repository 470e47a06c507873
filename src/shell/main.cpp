#include <QApplication>

#include "platform/TerminationSignal.h"
#include "shell/frmChamberStandIn.h"
#include "core/modACSupport.h"
#include "coreui/modACSupportUi.h"
#include "profiles/ProfileEditorPeer.h"
#include "shell/modWMervane32.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mervane32"));

    // The operating system asking the program to end (session end, kill, Ctrl+C) closes the windows
    // in order, as the operator's Exit does, instead of killing the program mid-write.
    TerminationSignal termination;
    QObject::connect(&termination, &TerminationSignal::terminationRequested, &app, [] { POsEndRequest(); });

    PRegisterFatalMessageBox();

    // Chambers open in the stand-in window until the chamber library registers its own.
    PRegisterChamberStandIn();
    // "Profile Editor" > "Start Editor" opens the real editor.
    PRegisterProfileEditor();

    Main();
    const int rc = QApplication::exec();
    PReleaseDBObjects();
    PReleaseInstance();
    return rc;
}
