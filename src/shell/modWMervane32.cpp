#include "shell/modWMervane32.h"

#include <QApplication>
#include <QPointer>

#include <exception>
#include <new>

#include "core/AppGlobals.h"
#include "coreui/CloseReason.h"
#include "core/DebugFacility.h"
#include "core/Logs.h"
#include "coreui/MsgBox.h"
#include "platform/ProgramFolder.h"
#include "core/clsDBMain.h"
#include "shell/frmMain.h"
#include "shell/frmSplash.h"
#include "core/modACSupport.h"

Q_LOGGING_CATEGORY(lcStartup, "mervane32.startup", QtInfoMsg)

namespace
{

QPointer<frmMain> g_main;

// An error that escapes the windows' start: its description in a box, its details in the error log,
// and the end of the program.
void PSystemInitError(int number, const QString &description)
{
    const QString title = QStringLiteral("[System Initialization Error]");
    MsgBox(description, QMessageBox::Ok, title, QMessageBox::Critical);
    PLogError(title + QStringLiteral("\r\nError: ") + QString::number(number)
        + QStringLiteral(" Description: ") + description + QStringLiteral(" Source:  ") + ProgramName());
    PReleaseDBObjects();
    PEndProgram(1);
}

} // namespace

bool FSplashOption()
{
    return GO_objDBMain && GO_objDBMain->GB_blnSplashOption();
}

bool FWriteSplashOption(bool blnValue)
{
    return GO_objDBMain && GO_objDBMain->FSetOption(1, QStringLiteral("ShowSplashScreen"), blnValue);
}

QMainWindow *FMainWindow()
{
    return g_main.data();
}

void PShowMainWindow(bool blnSplashOption)
{
    if (!g_main) {
        g_main = new frmMain;
        g_main->setAttribute(Qt::WA_DeleteOnClose);
    }
    // The first touch runs the main window's load.
    g_main->PSetSplashOption(blnSplashOption);
    g_main->show();
    qCDebug(lcStartup) << "main window shown";
}

void POsEndRequest()
{
    // The main window's shut-down for this reason never refuses and ends the program itself.
    if (g_main && g_main->IsLoadedForm()) {
        g_main->PEndForSystem(crOsRequest);
        return;
    }
    // Before the main window has loaded, the only box there can be is a fatal start-up error's: closed,
    // its end goes on, with its error-log record and its exit code.
    if (QWidget *box = QApplication::activeModalWidget()) {
        box->close();
        return;
    }
    // Nothing open yet keeps anything, so the program ends here, as the main window's unload ends it.
    // The request may be taken inside the show of a window (Qt runs pending events while it shows a
    // splash window before the event loop): a window closed now would be deleted under that show, and
    // quit() before the event loop runs is lost.
    PReleaseDBObjects();
    PEndProgram(0);
}

void Main()
{
    if (!PCheckPrevInstance() || !FInitAppPaths() || !FInitDBObjects(1))
        return;
    PReadCommandLine();
    try {
        PLogSession(QStringLiteral("Main"), QStringLiteral("Full Release Version"),
            QStringLiteral("Session ID Creation, Program Init Completed"), -1);
        const bool splash = FSplashOption();
        if (splash) {
            auto *w = new frmSplash;
            w->SetSplashScreen(splash);
            w->show();
            qCDebug(lcStartup) << "splash shown";
        } else {
            PShowMainWindow(splash);
        }
    } catch (const std::bad_alloc &) {
        PSystemInitError(7, QStringLiteral("Out of memory"));
    } catch (const std::exception &e) {
        PSystemInitError(0, QString::fromLocal8Bit(e.what()));
    }
}
