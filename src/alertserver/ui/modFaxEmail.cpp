#include "alertserver/ui/modFaxEmail.h"

#include <QApplication>
#include <QDBusConnection>
#include <QLoggingCategory>

#include "alertserver/engine/AlertDBusService.h"
#include "alertserver/engine/AlertEngine.h"
#include "alertserver/ui/AlertTray.h"
#include "alertserver/ui/frmFaxEmail.h"
#include "coreui/EndAfterLoops.h"
#include "coreui/MsgBox.h"
#include "coreui/frmMsgBox.h"
#include "platform/ProgramFolder.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationSignal.h"

namespace
{
void Refuse(const QString &text)
{
    MsgBox(text + QStringLiteral("\r\n...PROGRAM TERMINATING..."), QMessageBox::Ok,
        QStringLiteral("Ovelin Critical Error!!"), QMessageBox::Critical);
}

const QString kOneInstance = QStringLiteral("There can only be one instance of program running ...");
} // namespace

void PEndServerForSystem(AlertEngine &engine)
{
    // The dialog's caller may store the setting it asked about, so the unload, which closes the
    // database, waits for it. The unload deletes no window and its end quits every event loop, so a loop
    // that does not return is no danger to it: it then runs all the same.
    const auto close = [&engine] { engine.Close(crOsRequest); };
    PEndAfterLoops(close, close);
}

int OvelinMain(QApplication &app)
{
    QApplication::setQuitOnLastWindowClosed(false);
    // The operating system's request to end (SIGTERM and its kin) is taken before anything outside
    // can see the server (its lock, its bus name): a client or a process manager that ends it the
    // moment it appears gets an orderly end, not a death by the signal that leaves the lock behind.
    // Until the server runs, only a refusal's box can be up: the request closes it and the program
    // ends as asked. A request that comes before the event loop runs waits in the handler's pipe for
    // the running server.
    TerminationSignal termination;
    bool endRequested = false;
    QMetaObject::Connection beforeRunning
        = QObject::connect(&termination, &TerminationSignal::terminationRequested, &app, [&endRequested] {
              endRequested = true;
              QApplication::closeAllWindows();
          });
    const auto refuse = [&endRequested](const QString &text) {
        Refuse(text);
        return endRequested ? 0 : 1;
    };

    const QString folder = ProgramFolder();
    SingleInstance instance(folder, QStringLiteral("Ovelin"));
    if (!instance.tryAcquire())
        return refuse(
            (QStringList { kOneInstance } << instance.RefusalLines()).join(QStringLiteral("\r\n")));
    // The server serves a client that starts it; a start by hand has no client to serve.
    if (!app.arguments().mid(1).contains(OvelinBus::kStartSwitch, Qt::CaseInsensitive)
        && !app.arguments().mid(1).contains(QStringLiteral("/Embedding"), Qt::CaseInsensitive))
        return refuse(QStringLiteral("... Improper Ovelin Startup mode ..."));

    SystemAlertClock clock;
    AlertEngine engine(folder, clock);
    engine.setSenders(MakeEmailSender(engine), MakeFaxSender(engine));
    AlertDBusService service(engine, QDBusConnection::sessionBus());
    QString error;
    if (!service.Register(&error))
        return refuse(service.lastResult() == AlertDBusService::kNameTaken
                ? kOneInstance
                : QStringLiteral("... No session message bus: %1 ...").arg(error));

    // Once running, the request takes the task manager's way out.
    QObject::disconnect(beforeRunning);
    QObject::connect(&termination, &TerminationSignal::terminationRequested, &engine,
        [&engine] { PEndServerForSystem(engine); });
    QObject::connect(
        &engine, &AlertEngine::ended, &app, [&app] { app.exit(0); }, Qt::QueuedConnection);
    // The message dialog writes its own failures to the server's log.
    frmMsgBox::SetLayoutErrorReport([&engine](const QString &text) { engine.Dump(text); });
    frmFaxEmail window(engine);
    AlertTray tray(engine);
    window.Form_Load();
    const int rc = RunMainLoop();
    service.Unregister();
    return rc;
}
