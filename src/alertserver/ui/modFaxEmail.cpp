#include "alertserver/ui/modFaxEmail.h"

#include <QApplication>
#include <QDBusConnection>
#include <QLoggingCategory>

#include "alertserver/engine/AlertDBusService.h"
#include "alertserver/engine/AlertEngine.h"
#include "alertserver/ui/AlertTray.h"
#include "alertserver/ui/frmFaxEmail.h"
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

int OvelinMain(QApplication &app)
{
    QApplication::setQuitOnLastWindowClosed(false);
    const QString folder = ProgramFolder();

    SingleInstance instance(folder, QStringLiteral("Ovelin"));
    if (!instance.tryAcquire()) {
        Refuse(kOneInstance);
        return 1;
    }
    // The server serves a client that starts it; a start by hand has no client to serve.
    if (!app.arguments().mid(1).contains(OvelinBus::kStartSwitch, Qt::CaseInsensitive)
        && !app.arguments().mid(1).contains(QStringLiteral("/Embedding"), Qt::CaseInsensitive)) {
        Refuse(QStringLiteral("... Improper Ovelin Startup mode ..."));
        return 1;
    }

    SystemAlertClock clock;
    AlertEngine engine(folder, clock);
    engine.setSenders(MakeEmailSender(engine), MakeFaxSender(engine));
    AlertDBusService service(engine, QDBusConnection::sessionBus());
    QString error;
    if (!service.Register(&error)) {
        Refuse(service.lastResult() == AlertDBusService::kNameTaken
                ? kOneInstance
                : QStringLiteral("... No session message bus: %1 ...").arg(error));
        return 1;
    }

    // The message dialog writes its own failures to the server's log.
    frmMsgBox::SetLayoutErrorReport([&engine](const QString &text) { engine.Dump(text); });
    frmFaxEmail window(engine);
    AlertTray tray(engine);
    // The operating system's request to end (SIGTERM and its kin) takes the task manager's way out:
    // ServerClosing to a linked client, then the bounded unload.
    TerminationSignal termination;
    QObject::connect(&termination, &TerminationSignal::terminationRequested, &engine,
        [&engine] { engine.Close(crOsRequest); });
    QObject::connect(
        &engine, &AlertEngine::ended, &app, [&app] { app.exit(0); }, Qt::QueuedConnection);
    window.Form_Load();
    const int rc = QApplication::exec();
    service.Unregister();
    return rc;
}
