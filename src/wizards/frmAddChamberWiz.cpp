/*
 * Builds the chamber wizard's window on the shared wizard frame: seven step pages, each holding
 * one box, plus a key pad page that stays hidden until the wizard opens it. Every operator action
 * (typing, clicks, key pad buttons, the auto-load box) is handed to the embedded ChamberWizard
 * inside Act. Render copies that wizard's state back into the controls, blocking signals while it
 * writes so the copies do not return as new edits. Keys typed into the three text boxes are
 * screened by eventFilter through the wizard's TextKeyPress before the line edit sees them.
 */
#include "wizards/frmAddChamberWiz.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "coreui/ControlNames.h"
#include "wizards/ChamberWizardLists.h"
#include "wizards/KeyPadPanel.h"
#include "wizards/WizListView.h"

namespace
{

// The pages are fixed in size and nest two or three frames deep: narrow margins leave the lists the
// room for their rows.
void Tight(QLayout *layout)
{
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(4);
}

} // namespace

// The base receives the window name, the wizard to drive and the four navigation captions. The
// steps are built and fitted before the key pad is added; the key preview is installed last, once
// all controls exist.
frmAddChamberWiz::frmAddChamberWiz(QWidget *parent)
    : frmWizardFrame(QStringLiteral("frmAddChamberWiz"), &m_wizard,
        { QStringLiteral("Close / Cancel"), QStringLiteral("< &Back"), QStringLiteral("Nex&t >"),
            QStringLiteral("Fin&ish") },
        0, parent)
{
    AttachFrame();
    BuildSteps();
    FitPagesToContents();
    BuildKeyPad();
    InstallKeyPreview();
}

frmAddChamberWiz::~frmAddChamberWiz()
{
    // Undoes AttachFrame from the constructor.
    DetachFrame();
}

void frmAddChamberWiz::Form_Load()
{
    Act([this] { m_wizard.Form_Load(); });
}

void frmAddChamberWiz::BuildSteps()
{
    // Both tables are indexed by step, 0 to 6. An empty inner caption, as for steps 0, 5 and 6,
    // gives that step's box no title.
    static const char *const captions[]
        = { "Currently Defined Chambers", "Enter Chamber Information", "Select Controller Type",
              "Select Controller Configuration Mode", "Select Controller Communication Method",
              "Select Communication Port", "Chamber Final Configuration" };
    static const char *const inner[]
        = { "", "Enter Chamber Name and A Description", "Supported  Controller List",
              "Supported Controller Modes", "Supported Communication Methods", "", "" };
    // The bound 6 must match the seven entries in each table.
    for (int i = 0; i <= 6; ++i) {
        QGroupBox *page = AddStepPage(i, QString::fromLatin1(captions[i]));
        auto *box = new QGroupBox(QString::fromLatin1(inner[i]), page);
        box->setObjectName(QStringLiteral("FraInfo_%1").arg(i));
        box->setAutoFillBackground(true);
        auto *pageLayout = new QVBoxLayout(page);
        Tight(pageLayout);
        pageLayout->addWidget(box);
        FraInfo[i] = box;
    }

    // Gives a step's box its only layout. A widget holds one layout, so steps 0, 2, 3 and 4 go
    // through here, while steps 1, 5 and 6 build their own.
    auto listIn = [this](int step, const QString &name, const QStringList &headers) {
        auto *l = new QVBoxLayout(FraInfo[step]);
        Tight(l);
        WizListView *v = AddList(name, headers, FraInfo[step]);
        l->addWidget(v);
        SetFocusCompanion(v, FraInfo[step]);
        return v;
    };
    // Each list and box is named by the caption the operator sees above it (a list has no buddy label,
    // and a box without one would take its frame's title).
    listIn(0, kChamberList, { "Index", "Name", "Description", "Controller", "Status" })
        ->setAccessibleName(QString::fromLatin1(captions[0]));

    // Step 1: name and description.
    auto *form = new QVBoxLayout(FraInfo[1]);
    // Keys 1 and 2 are name and description. Key 3 is the address box on step 5, so txtChamber's
    // keys 1 to 3 line up with the wizard's Text(1) to Text(3).
    for (int i = 1; i <= 2; ++i) {
        auto *cap
            = new QLabel(i == 1 ? QStringLiteral("Chamber Name") : QStringLiteral("Description"), FraInfo[1]);
        cap->setObjectName(QStringLiteral("lblCaption_%1").arg(i));
        cap->setAutoFillBackground(true);
        auto *edit = new QLineEdit(FraInfo[1]);
        edit->setObjectName(QStringLiteral("txtChamber_%1").arg(i));
        edit->setMaxLength(30);
        form->addWidget(cap);
        form->addWidget(edit);
        cap->setBuddy(edit);
        edit->setAccessibleName(cap->text());
        lblCaption[i] = cap;
        txtChamber[i] = edit;
        SetFocusCompanion(edit, cap);
        // The wizard returns the text it keeps. If that differs, setText writes it back, which
        // emits textChanged again with the kept text. The cycle ends once the wizard keeps that
        // text unchanged.
        connect(edit, &QLineEdit::textChanged, this, [this, i, edit](const QString &text) {
            Act([&] {
                const QString kept = m_wizard.TextChanged(i, text);
                if (kept != text)
                    edit->setText(kept);
            });
        });
    }
    // Pushes the two caption and edit pairs to the top of the box.
    form->addStretch();

    const QStringList controllerHeaders
        = { "Index", "Controller Name", "Type", "Configuration", "TCP Port", "MODELIST", "METHODLIST" };
    // simplified() collapses the double space in "Supported  Controller List" into one for the
    // accessible name.
    listIn(2, kControllers, controllerHeaders)->setAccessibleName(FraInfo[2]->title().simplified());
    listIn(3, kModes, { "Index", "Mode Name" })->setAccessibleName(FraInfo[3]->title().simplified());
    listIn(4, kMethods, { "Index", "Method Name", "Method Type" })
        ->setAccessibleName(FraInfo[4]->title().simplified());

    // Step 5: the defined ports with the chosen port's settings, and the chamber address.
    auto *step5 = new QVBoxLayout(FraInfo[5]);
    Tight(step5);
    fraDefinedPortList = new QGroupBox(QStringLiteral("Defined Port List"), FraInfo[5]);
    fraDefinedPortList->setObjectName(QStringLiteral("fraDefinedPortList"));
    fraDefinedPortList->setAutoFillBackground(true);
    auto *portsLayout = new QVBoxLayout(fraDefinedPortList);
    Tight(portsLayout);
    // The first column holds the port's index under a blank header: it is as wide as an index column.
    WizListView *ports
        = AddList(kPorts, { "Index", "Port Name", "Method Name", "Port Setup" }, fraDefinedPortList);
    SetFocusCompanion(ports, fraDefinedPortList);
    ports->setAccessibleName(fraDefinedPortList->title());
    // Stretch factor 3 gives the port list most of the frame's spare height.
    portsLayout->addWidget(ports, 3);
    lblDisplayParms = new QLabel(fraDefinedPortList);
    lblDisplayParms->setObjectName(QStringLiteral("lblDisplayParms"));
    portsLayout->addWidget(lblDisplayParms);
    // A list with no headers, held to 44 pixels. Render sets its accessible name from the wizard's
    // parameter caption.
    WizListView *settings = AddList(kPortSettings, {}, fraDefinedPortList);
    settings->setFixedHeight(44);
    settings->setAccessibleName(QStringLiteral("Port Settings"));
    portsLayout->addWidget(settings);
    step5->addWidget(fraDefinedPortList, 1);

    fraGPIB = new QGroupBox(QStringLiteral("Chamber Address"), FraInfo[5]);
    fraGPIB->setObjectName(QStringLiteral("fraGPIB"));
    fraGPIB->setAutoFillBackground(true);
    auto *addr = new QHBoxLayout(fraGPIB);
    Tight(addr);
    // The address is read-only and disabled. It changes only through Render, which copies the
    // wizard's Text(3) into it after the Change button has gone to cmdChange_Click. It holds at
    // most 3 characters.
    auto *address = new QLineEdit(fraGPIB);
    address->setObjectName(QStringLiteral("txtChamber_3"));
    address->setMaxLength(3);
    address->setReadOnly(true);
    address->setEnabled(false);
    address->setFixedWidth(60);
    address->setAccessibleName(fraGPIB->title());
    txtChamber[3] = address;
    cmdChange = new QPushButton(QStringLiteral("Change"), fraGPIB);
    cmdChange->setObjectName(QStringLiteral("cmdChange"));
    // Keeps the button from becoming a dialog's default button, which Return would press while it
    // has focus.
    cmdChange->setAutoDefault(false);
    SetFocusCompanion(cmdChange, fraGPIB);
    connect(cmdChange, &QPushButton::clicked, this, [this] { Act([this] { m_wizard.cmdChange_Click(); }); });
    addr->addWidget(address);
    addr->addWidget(cmdChange);
    addr->addStretch();
    step5->addWidget(fraGPIB);

    // Step 6: the review and the auto-load mark.
    auto *step6 = new QVBoxLayout(FraInfo[6]);
    Tight(step6);
    WizListView *review = AddList(kReview, { "Item", "Value" }, FraInfo[6]);
    review->setAccessibleName(QString::fromLatin1(captions[6]));
    // The longest review fits without scrolling in whatever font the desktop gives the window.
    review->setMinimumHeight(review->HeightForRows(kLongestReview));
    step6->addWidget(review, 1);
    optAutoLoad = new QCheckBox(QStringLiteral("Autoload on application startup"), FraInfo[6]);
    optAutoLoad->setObjectName(QStringLiteral("optAutoLoad"));
    // clicked fires only on the operator's click, never on setChecked, so Render's updates do not
    // reach setAutoLoadTicked.
    connect(optAutoLoad, &QCheckBox::clicked, this,
        [this](bool on) { Act([&] { m_wizard.setAutoLoadTicked(on); }); });
    step6->addWidget(optAutoLoad);
}

void frmAddChamberWiz::BuildKeyPad()
{
    // The pad is a child of the window itself, not of a step page. Its fixed size is 7605/15 = 507
    // by 5235/15 = 349 pixels, in integer division.
    fraNumPad = new QGroupBox(QStringLiteral("Chamber Address Entry"), this);
    fraNumPad->setObjectName(QStringLiteral("fraNumPad"));
    fraNumPad->setGeometry(0, 0, 7605 / 15, 5235 / 15);
    fraNumPad->hide();
    auto *outer = new QHBoxLayout(fraNumPad);
    fraKeyPad = new KeyPadPanel(KeyPadPanel::ChamberPad, QStringLiteral("Chamber Address"), fraNumPad);
    // The keys take three fifths of the pad's width and the labels two fifths.
    outer->addWidget(fraKeyPad, 3);
    auto *side = new QVBoxLayout;
    outer->addLayout(side, 2);
    // Object names carry the given index, not the position: captions go down the column in the
    // order 3, 1, 0, 2.
    auto caption = [this, side](int index, const QString &text) {
        auto *l = new QLabel(text, fraNumPad);
        l->setObjectName(QStringLiteral("lblNCaption_%1").arg(index));
        side->addWidget(l);
        return l;
    };
    auto value = [this, side](const QString &name) {
        auto *l = new QLabel(fraNumPad);
        l->setObjectName(name);
        l->setFrameShape(QFrame::Box);
        side->addWidget(l);
        return l;
    };
    caption(3, QStringLiteral("Address Range"));
    caption(1, QStringLiteral("Min"));
    lblNMinValue = value(QStringLiteral("lblNMinValue"));
    caption(0, QStringLiteral("Max"));
    lblNMaxValue = value(QStringLiteral("lblNMaxValue"));
    caption(2, QStringLiteral("Current Value"));
    lblNDataValue = value(QStringLiteral("lblNDataValue"));
    lblNStatusMsg = new QLabel(fraNumPad);
    lblNStatusMsg->setObjectName(QStringLiteral("lblNStatusMsg"));
    lblNStatusMsg->setWordWrap(true);
    side->addWidget(lblNStatusMsg);
    side->addStretch();
    // Digit keys go to cmdNumber_Click and control keys to cmdNCntrl_Click, each with the index
    // the panel emits.
    connect(fraKeyPad, &KeyPadPanel::numberClicked, this,
        [this](int i) { Act([&] { m_wizard.cmdNumber_Click(i); }); });
    connect(fraKeyPad, &KeyPadPanel::controlClicked, this,
        [this](int i) { Act([&] { m_wizard.cmdNCntrl_Click(i); }); });
}

void frmAddChamberWiz::Render()
{
    // The frame's own parts render first; this window's controls follow.
    frmWizardFrame::Render();
    const ChamberWizard &w = m_wizard;
    // Each box is written only when its text differs from the wizard's. The blocker stops that
    // setText from reaching TextChanged as if the operator had typed it.
    for (int i = 1; i <= 3; ++i)
        if (txtChamber[i]->text() != w.Text(i)) {
            const QSignalBlocker b(txtChamber[i]);
            txtChamber[i]->setText(w.Text(i));
        }
    lblDisplayParms->setText(w.DisplayParmsCaption());
    // An empty parameter caption falls back to the fixed name "Port Settings".
    SetAccessibleName(ListView(kPortSettings),
        w.DisplayParmsCaption().isEmpty() ? QStringLiteral("Port Settings") : w.DisplayParmsCaption());
    {
        const QSignalBlocker b(optAutoLoad);
        optAutoLoad->setChecked(w.AutoLoadTicked());
    }
    optAutoLoad->setEnabled(w.AutoLoadEnabled());
    PHighlightFocus(FraInfo[6], w.ReviewHighlighted());

    // While the key pad is open its page is all the window shows.
    const bool pad = w.KeyPadOpen();
    // While the pad is open it is shown, enabled and raised above its siblings; the status strip
    // and step 5's page are hidden.
    fraNumPad->setVisible(pad);
    fraNumPad->setEnabled(pad);
    picStatus->setVisible(!pad);
    if (pad) {
        fraStep[5]->hide();
        fraNumPad->raise();
    }
    fraKeyPad->ShowReadout(w.KeyPad().Readout());
    lblNMinValue->setText(w.KeyPad().MinValue());
    lblNMaxValue->setText(w.KeyPad().MaxValue());
    lblNDataValue->setText(w.KeyPadCurrentValue());
    lblNStatusMsg->setText(w.KeyPadMessage());
}

bool frmAddChamberWiz::Form_KeyPress(int keyAscii)
{
    // taken stays false unless the lambda runs.
    bool taken = false;
    Act([&] { taken = m_wizard.Form_KeyPress(keyAscii); });
    return taken;
}

void frmAddChamberWiz::Form_Unload()
{
    // Unlike the other forwards, this call is not wrapped in Act.
    m_wizard.Form_Unload();
}

int frmAddChamberWiz::BoxOf(QObject *watched) const
{
    // Searches the three text boxes. 0 means none matched, which never clashes with a box key,
    // since those start at 1.
    for (const auto &[i, box] : txtChamber)
        if (box == watched)
            return i;
    return 0;
}

bool frmAddChamberWiz::eventFilter(QObject *watched, QEvent *event)
{
    // The frame's filter goes first; whatever it consumes goes no further.
    if (frmWizardFrame::eventFilter(watched, event))
        return true;
    if (event->type() != QEvent::KeyPress)
        return false;
    const int box = BoxOf(watched);
    if (box == 0)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // Turns the key into an ASCII code: Return or Enter gives 13, Backspace 8, and a single
    // printable character from 32 to 126 its own code. Anything else, such as arrows, Delete or
    // non-ASCII text, stays 0 and reaches the line edit untouched.
    int ascii = 0;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        ascii = 13;
    else if (key->key() == Qt::Key_Backspace)
        ascii = 8;
    else if (key->text().size() == 1 && key->text().at(0).unicode() >= 32
        && key->text().at(0).unicode() < 127)
        ascii = key->text().at(0).unicode();
    if (ascii == 0)
        return false;
    // The wizard returns the code to use. The same code lets the line edit handle the key
    // normally, 0 swallows it, and any other code is inserted in its place, replacing any
    // selection. For example, a returned 65 inserts "A" instead of the key typed.
    int passed = 0;
    Act([&] { passed = m_wizard.TextKeyPress(box, ascii); });
    if (passed == ascii)
        return false;
    if (passed != 0)
        txtChamber[box]->insert(QString(QChar(passed)));
    return true;
}
