#include <QApplication>

#include "alarms/AlarmsParts.h"
#include "chamberui/frmChamber.h"
#include "compilers/ProfileCompilers.h"
#include "coreui/EndAfterLoops.h"
#include "core/modACSupport.h"
#include "decoders/StatusDecoderSet.h"
#include "coreui/ControlNames.h"
#include "coreui/modACSupportUi.h"
#include "link/LinkParts.h"
#include "logging/LoggingParts.h"
#include "platform/EventDispatcher.h"
#include "platform/TerminationSignal.h"
#include "profiles/ProfileEditorPeer.h"
#include "quarlex/QuarlexParts.h"
#include "shell/modWMervane32.h"
#include "wizards/WizardsPeer.h"

int main(int argc, char **argv)
{
    // Before the application object: it creates the event dispatcher.
    SelectEventDispatcher();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mervane32"));
    // Screen readers hear a list by its caption, not its value, and a tab row by the page in front;
    // once the application object is made.
    ReadComboBoxesByCaption();
    ReadTabRowsByPageInFront();

    // The operating system asking the program to end (session end, kill, Ctrl+C) closes the windows
    // in order, as the operator's Exit does, instead of killing the program mid-write.
    TerminationSignal termination;
    QObject::connect(&termination, &TerminationSignal::terminationRequested, &app, [] { POsEndRequest(); });

    PRegisterFatalMessageBox();

    // Each library's parts, once, in dependency order (core/ProgramParts.h).
    RegisterLinkParts(); // the port drivers
    RegisterChamberParts(); // the chamber window
    RegisterDecodersParts(); // the chamber window's status decoders
    RegisterLoggingParts(); // its trend chart, data logging and unit-under-test pages
    RegisterProfilesParts(); // the generic profile editor
    RegisterWizardsParts(); // the configuration wizards
    RegisterCompilersParts(); // the profile compiler of every link
    RegisterAlarmsParts(); // the alert-server client and the chamber windows' alert hand-over
    RegisterQuarlexParts(); // the chamber windows' Quarlex box client

    Main();
    const int rc = RunMainLoop();
    PReleaseDBObjects();
    PReleaseInstance();
    return rc;
}
