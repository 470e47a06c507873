#include <QApplication>

#include "alertserver/senders/SenderParts.h"
#include "alertserver/ui/SetupWindow.h"
#include "alertserver/ui/modFaxEmail.h"
#include "coreui/ControlNames.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ovelin"));
    // Screen readers hear a list by its caption, not its value, and a tab row by the page in front;
    // once the application object is made.
    ReadComboBoxesByCaption();
    ReadTabRowsByPageInFront();
    // The parts the engine and the window take from the libraries above them, once.
    RegisterSenderParts(); // SMTP e-mail and the modem fax behind the engine's sender seam
    RegisterOvelinSetupPages(); // the set-up pages join the server window's tabs when it loads
    return OvelinMain(app);
}
