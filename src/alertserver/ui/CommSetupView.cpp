// The Comm Setup page: the mail and fax settings with Accept and Cancel, the test e-mail and test fax,
// the fax device search, and "Detail" for the status report.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "alertserver/engine/AlertEngine.h"
#include "alertserver/ui/SetupFrame.h"
#include "alertserver/ui/SetupViewKit.h"
#include "alertserver/ui/SetupViews.h"

using namespace SetupViewKit;

namespace
{
// A box with its caption on the left. A screen reader names it by the caption, or by the longer name
// where two boxes of the page share a caption (the test e-mail's and the test fax's "Message").
QLineEdit *Box(QWidget *parent, const char *name, const QString &caption, int top, const QString &spoken = {})
{
    // The label sits 30 units lower so its text lines up with the 300-high box. The box runs from
    // 1335 to 3570, inside the 3780-wide group. As buddy, the label's mnemonic puts the focus into
    // the box.
    QLabel *label = Label(parent, caption, 120, top + 30, 1215);
    auto *box = Place(new QLineEdit(parent), 1335, top, 2235, 300);
    box->setObjectName(QLatin1String(name));
    label->setBuddy(box);
    box->setAccessibleName(spoken.isEmpty() ? caption : spoken);
    return box;
}

// Every button made here has the same height, 330.
QPushButton *Button(QWidget *parent, const char *name, const QString &caption, int left, int top, int width)
{
    auto *b = Place(new QPushButton(caption, parent), left, top, width, 330);
    b->setObjectName(QLatin1String(name));
    return b;
}
} // namespace

// Builds the two group boxes side by side: e-mail from 60 to 3840 and fax from 3960 to 7740, both
// within the 7815-wide frame. Within each group the boxes step down 360 units at a time (300, 660,
// 1020).
CommSetupView::CommSetupView(SetupFrame &frame, QWidget *parent)
    : QWidget(parent)
    , m_frame(frame)
{
    setObjectName(QStringLiteral("CommSetup"));
    Frame1 = new QWidget(this);
    Frame1->setObjectName(QStringLiteral("Frame1_3"));
    Frame1->setGeometry(0, 0, px(7815), px(4695));

    fraEmailSetup = Place(new QGroupBox(QStringLiteral("Email Set Up"), Frame1), 60, 60, 3780, 3540);
    fraEmailSetup->setObjectName(QStringLiteral("fraEmailSetup"));
    txtMailServer = Box(fraEmailSetup, "txtMailServer", QStringLiteral("SMTP Server"), 300);
    txtFrom = Box(fraEmailSetup, "txtFrom", QStringLiteral("Return Email"), 660);
    txtFromName = Box(fraEmailSetup, "txtFromName", QStringLiteral("Return Name"), 1020);
    Label(fraEmailSetup, QStringLiteral("Test Email:"), 120, 1440, 2000)
        ->setStyleSheet(QStringLiteral("font-weight: bold"));
    txtTestEMailTo
        = Box(fraEmailSetup, "txtTestEMailTo", QStringLiteral("To"), 1710, QStringLiteral("Test Email To"));
    txtTestEMailSubject = Box(fraEmailSetup, "txtTestEMailSubject", QStringLiteral("Subject"), 2070,
        QStringLiteral("Test Email Subject"));
    txtTestEMailMessage = Box(fraEmailSetup, "txtTestEMailMessage", QStringLiteral("Message"), 2430,
        QStringLiteral("Test Email Message"));
    cmdTestEmail = Button(fraEmailSetup, "cmdTestEmail", QStringLiteral("Send Test Email"), 120, 2850, 1500);
    // Read-only, and filled only by render() from the engine's progress text.
    txtTestEmailProg = Place(new QLineEdit(fraEmailSetup), 1710, 2865, 1860, 300);
    txtTestEmailProg->setObjectName(QStringLiteral("txtTestEmailProg"));
    txtTestEmailProg->setReadOnly(true);
    txtTestEmailProg->setAccessibleName(QStringLiteral("Test Email Progress"));

    fraFaxSetup = Place(new QGroupBox(QStringLiteral("Fax Modem Set Up"), Frame1), 3960, 60, 3780, 3540);
    fraFaxSetup->setObjectName(QStringLiteral("fraFaxSetup"));
    txtFaxStation = Box(fraFaxSetup, "txtFaxStation", QStringLiteral("Station ID"), 300);
    txtFaxDevice = Box(fraFaxSetup, "txtFaxDevice", QStringLiteral("Fax Device"), 660);
    // Disabled and wired to no setter: the device name comes from AlertSetup through render().
    txtFaxDevice->setEnabled(false);
    cmdAdvSetup = Button(fraFaxSetup, "cmdAdvSetup", QStringLiteral("Adv Setup"), 120, 1020, 1080);
    cmdFindDevice = Button(fraFaxSetup, "cmdFindDevice", QStringLiteral("Find Dev"), 1305, 1020, 1080);
    cmdCancelFax = Button(fraFaxSetup, "cmdCancelFax", QStringLiteral("Cancel Fax"), 2490, 1020, 1080);
    // Under the device box while a search asks the ports: how many of them it has asked.
    prgFaxSearch = Place(new QProgressBar(fraFaxSetup), 1335, 1410, 2235, 240);
    prgFaxSearch->setObjectName(QStringLiteral("prgFaxSearch"));
    prgFaxSearch->setFormat(QStringLiteral("%v of %m ports asked"));
    prgFaxSearch->setVisible(false);
    prgFaxSearch->setAccessibleName(QStringLiteral("Device search"));
    Label(fraFaxSetup, QStringLiteral("Test Fax:"), 120, 1440, 1200)
        ->setStyleSheet(QStringLiteral("font-weight: bold"));
    txtTestRcpFName
        = Box(fraFaxSetup, "txtTestRcpFName", QStringLiteral("Name"), 1710, QStringLiteral("Test Fax Name"));
    txtTestFaxNumber = Box(fraFaxSetup, "txtTestFaxNumber", QStringLiteral("Fax Number"), 2070,
        QStringLiteral("Test Fax Number"));
    txtTestFaxMessage = Box(fraFaxSetup, "txtTestFaxMessage", QStringLiteral("Message"), 2430,
        QStringLiteral("Test Fax Message"));
    cmdTestFax = Button(fraFaxSetup, "cmdTestFax", QStringLiteral("Send Test Fax"), 120, 2850, 1500);
    txtTestFaxProg = Place(new QLineEdit(fraFaxSetup), 1710, 2865, 1860, 300);
    txtTestFaxProg->setObjectName(QStringLiteral("txtTestFaxProg"));
    txtTestFaxProg->setReadOnly(true);
    txtTestFaxProg->setAccessibleName(QStringLiteral("Test Fax Progress"));

    // "Detail" shares its line with the change warning: one or the other shows.
    lblDetail = Label(Frame1, QStringLiteral("View detailed fax and email communications:"), 120, 3780, 4200);
    lblDetail->setObjectName(QStringLiteral("lblDetail"));
    cmdStatus = Button(Frame1, "cmdStatus", QStringLiteral("Detail"), 4320, 3720, 975);
    lblChangeWarning = Label(Frame1, QString(), 120, 3780, 7200);
    lblChangeWarning->setObjectName(QStringLiteral("lblChangeWarning_0"));
    cmdCancelCommSetup = Button(Frame1, "cmdCancelCommSetup", QStringLiteral("Cancel"), 5280, 4080, 975);
    cmdAcceptCommSetup = Button(Frame1, "cmdAcceptCommSetup", QStringLiteral("Accept"), 6360, 4080, 975);

    // The lambdas below capture the page, the frame and fields of setup by reference or pointer,
    // so all of them must outlive this view.
    CommSetupPage &page = frame.comm;
    AlertSetup &setup = frame.engine().setup();
    // textEdited fires only for the user's typing, not for setText, so render() writing these
    // boxes does not call back into the setters and re-mark the page.
    connect(
        txtMailServer, &QLineEdit::textEdited, this, [&page](const QString &t) { page.setMailServer(t); });
    connect(txtFrom, &QLineEdit::textEdited, this, [&page](const QString &t) { page.setFrom(t); });
    connect(txtFromName, &QLineEdit::textEdited, this, [&page](const QString &t) { page.setFromName(t); });
    connect(
        txtFaxStation, &QLineEdit::textEdited, this, [&page](const QString &t) { page.setFaxStation(t); });
    // The test boxes are not stored and mark nothing.
    const auto plain = [this](QLineEdit *box, QString *field) {
        connect(box, &QLineEdit::textEdited, this, [field](const QString &t) { *field = t; });
    };
    plain(txtTestEMailTo, &setup.txtTestEMailTo);
    plain(txtTestEMailSubject, &setup.txtTestEMailSubject);
    plain(txtTestEMailMessage, &setup.txtTestEMailMessage);
    plain(txtTestRcpFName, &setup.txtTestRcpFName);
    plain(txtTestFaxNumber, &setup.txtTestFaxNumber);
    plain(txtTestFaxMessage, &setup.txtTestFaxMessage);
    connect(cmdTestEmail, &QPushButton::clicked, this, [&page] { page.cmdTestEmail_Click(); });
    connect(cmdTestFax, &QPushButton::clicked, this, [&page] { page.cmdTestFax_Click(); });
    connect(cmdAdvSetup, &QPushButton::clicked, this, [&page] { page.cmdAdvSetup_Click(); });
    connect(cmdFindDevice, &QPushButton::clicked, this, [&page] { page.cmdFindDevice_Click(); });
    connect(cmdCancelFax, &QPushButton::clicked, this, [&page] { page.cmdCancelFax_Click(); });
    // Detail goes to the frame, not to the Comm page.
    connect(cmdStatus, &QPushButton::clicked, this, [&frame] { frame.cmdStatus_Click(); });
    connect(cmdAcceptCommSetup, &QPushButton::clicked, this, [&page] { page.cmdAcceptCommSetup_Click(); });
    connect(cmdCancelCommSetup, &QPushButton::clicked, this, [&page] { page.cmdCancelCommSetup_Click(); });
}

// Like the other views, it only copies state into widgets: texts from AlertSetup and the engine,
// and visibility and marks from the frame's and page's SetupControl fields.
void CommSetupView::render()
{
    AlertEngine &engine = m_frame.engine();
    const AlertSetup &setup = engine.setup();
    Show(Frame1, m_frame.Frame1[3]);
    ShowText(txtMailServer, setup.txtMailServer);
    ShowText(txtFrom, setup.txtFrom);
    ShowText(txtFromName, setup.txtFromName);
    ShowText(txtFaxStation, setup.txtFaxStation);
    ShowText(txtFaxDevice, setup.txtFaxDevice);
    // A search under way shows how far it has come; Find Dev waits for its end.
    const bool searching = setup.faxSearchTotal > 0;
    prgFaxSearch->setVisible(searching);
    if (searching) {
        prgFaxSearch->setRange(0, setup.faxSearchTotal);
        prgFaxSearch->setValue(setup.faxSearchAsked);
    }
    cmdFindDevice->setEnabled(!searching);
    ShowText(txtTestEMailTo, setup.txtTestEMailTo);
    ShowText(txtTestEMailSubject, setup.txtTestEMailSubject);
    ShowText(txtTestEMailMessage, setup.txtTestEMailMessage);
    ShowText(txtTestEmailProg, engine.txtTestEmailProg);
    ShowText(txtTestRcpFName, setup.txtTestRcpFName);
    ShowText(txtTestFaxNumber, setup.txtTestFaxNumber);
    ShowText(txtTestFaxMessage, setup.txtTestFaxMessage);
    ShowText(txtTestFaxProg, engine.txtTestFaxProg);
    Show(cmdStatus, m_frame.cmdStatus);
    lblDetail->setVisible(m_frame.cmdStatus.visible);
    Show(lblChangeWarning, m_frame.lblChangeWarning[0]);
    Show(cmdAcceptCommSetup, m_frame.comm.cmdAcceptCommSetup);
    Show(cmdCancelCommSetup, m_frame.comm.cmdCancelCommSetup);
}
