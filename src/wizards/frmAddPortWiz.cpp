/*
 * Builds the port wizard's window: four step pages, where step 2 stacks four set-up panels (serial
 * options, TCP/IP address, GPIB card list, shared GPIB device with key pad) above the generated
 * port name. Render shows only the one panel the PortWizard names. The PortProbe given to the
 * constructor is handed on to the wizard. Every click, choice and edit is forwarded to the wizard
 * inside Act, and Render writes the wizard's state back into the controls behind signal blockers.
 * Keys in the TCP/IP boxes are screened through TextKeyPress, with a beep when the wizard returns
 * 7.
 */
#include "wizards/frmAddPortWiz.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <tuple>

#include "wizards/KeyPadPanel.h"
#include "wizards/WizListView.h"

namespace
{

// Makes a titled, named box with its own background filled in.
QGroupBox *Box(const QString &caption, const QString &name, QWidget *parent)
{
    auto *b = new QGroupBox(caption, parent);
    b->setObjectName(name);
    b->setAutoFillBackground(true);
    return b;
}

// Same margins as the chamber wizard's helper, with half the spacing.
void Tight(QLayout *l)
{
    l->setContentsMargins(4, 2, 4, 2);
    l->setSpacing(2);
}

} // namespace

// The PortProbe is moved into the wizard; the base keeps only a pointer to m_wizard.
frmAddPortWiz::frmAddPortWiz(std::shared_ptr<PortProbe> probe, QWidget *parent)
    : frmWizardFrame(QStringLiteral("frmAddPortWiz"), &m_wizard,
        { QStringLiteral("Close / Cancel"), QStringLiteral("< &Back"), QStringLiteral("Nex&t >"),
            QStringLiteral("F&inish") },
        0, parent)
    , m_wizard(std::move(probe))
{
    AttachFrame();
    BuildSteps();
    InstallKeyPreview();
}

frmAddPortWiz::~frmAddPortWiz()
{
    DetachFrame();
}

void frmAddPortWiz::Form_Load()
{
    Act([this] { m_wizard.Form_Load(); });
}

void frmAddPortWiz::BuildSteps()
{
    // Both tables are indexed by step, 0 to 3. Step 2's empty inner caption leaves its box
    // untitled.
    static const char *const captions[] = { "Currently Defined Ports", "Select Port Communication Method",
        "Setup Port Communication Parameters", "Confirm Port Configuration" };
    static const char *const inner[]
        = { "Communication Port(s) List", "Communication  Methods List", "", "Port Configuration" };
    for (int i = 0; i <= 3; ++i) {
        QGroupBox *page = AddStepPage(i, QString::fromLatin1(captions[i]));
        auto *box = Box(QString::fromLatin1(inner[i]), QStringLiteral("FraMain_%1").arg(i), page);
        auto *pageLayout = new QVBoxLayout(page);
        Tight(pageLayout);
        pageLayout->addWidget(box);
        FraMain[i] = box;
    }
    // Sets a step box's only layout, so it serves steps 0, 1 and 3; step 2 builds its own.
    auto listIn = [this](int step, const QString &name, const QStringList &headers) {
        auto *l = new QVBoxLayout(FraMain[step]);
        Tight(l);
        WizListView *v = AddList(name, headers, FraMain[step]);
        l->addWidget(v);
        SetFocusCompanion(v, FraMain[step]);
        return v;
    };
    // Each list is named by the caption of the frame it sits in, the text the operator sees above it.
    for (const auto &[step, name, headers] : std::initializer_list<std::tuple<int, QString, QStringList>> {
             { 0, kPwPortList, { "Index", "Port Name", "Method Name", "Port", "Settings", "Port ID" } },
             { 1, kPwMethods, { "Index", "Method Name", "ID", "TCP Port", "Catalogue Name" } },
             { 3, kPwReview, { "Item", "Value" } } })
        listIn(step, name, headers)->setAccessibleName(FraMain[step]->title().simplified());

    // Step 2: the four set-up panels, one shown at a time, and the generated port name below.
    auto *step2 = new QVBoxLayout(FraMain[2]);
    Tight(step2);
    const char *const panelNames[] = { "RS232 Setup", "TCP/IP Port Information",
        "GPIB Interface Card Selection", "Server GPIB Device Address Define and PC Card Selection" };
    // All four panels start hidden with equal stretch. Render shows the wizard's choice.
    for (int p = 0; p <= 3; ++p) {
        QGroupBox *panel
            = Box(QString::fromLatin1(panelNames[p]), QStringLiteral("fraComSetup_%1").arg(p), FraMain[2]);
        auto *l = new QVBoxLayout(panel);
        Tight(l);
        fraComSetup[p] = panel;
        step2->addWidget(panel, 1);
        panel->hide();
    }
    // layout() returns the QVBoxLayout each panel received in the loop above.
    fraComSetup[0]->layout()->addWidget(BuildSerialPanel(fraComSetup[0]));
    fraComSetup[1]->layout()->addWidget(BuildTcpPanel(fraComSetup[1]));
    WizListView *cards = AddList(
        kPwGpibCards, { "Index", "Name", "PC Status", "APP Status", "GPIB Status" }, fraComSetup[2]);
    SetFocusCompanion(cards, fraComSetup[2]);
    cards->setAccessibleName(fraComSetup[2]->title());
    fraComSetup[2]->layout()->addWidget(cards);
    fraComSetup[3]->layout()->addWidget(BuildSharedPanel(fraComSetup[3]));

    fraPortName = Box(QStringLiteral("Port Name"), QStringLiteral("fraPortName"), FraMain[2]);
    auto *nameLayout = new QHBoxLayout(fraPortName);
    Tight(nameLayout);
    lblPortName = new QLabel(fraPortName);
    lblPortName->setObjectName(QStringLiteral("lblPortName"));
    nameLayout->addWidget(lblPortName);
    step2->addWidget(fraPortName);
}

QWidget *frmAddPortWiz::BuildSerialPanel(QWidget *parent)
{
    auto *w = new QWidget(parent);
    // Close-set buttons leave the COM list room for its status column.
    w->setStyleSheet(QStringLiteral("QRadioButton { spacing: 1px; }"));
    auto *grid = new QGridLayout(w);
    Tight(grid);
    fraParm[0] = Box(QStringLiteral("Com Port List"), QStringLiteral("fraParm_0"), w);
    auto *comLayout = new QVBoxLayout(fraParm[0]);
    Tight(comLayout);
    WizListView *coms = AddList(kPwComPorts, { "Index", "Name", "Status" }, fraParm[0]);
    QFont listFont = coms->font();
    listFont.setBold(false);
    listFont.setPointSizeF(7.5);
    coms->SetListFont(listFont);
    SetFocusCompanion(coms, fraParm[0]);
    coms->setAccessibleName(fraParm[0]->title());
    comLayout->addWidget(coms);
    fraParm[0]->setMinimumWidth(150);
    // The COM list spans rows 0 to 2 of column 0. Row 3 is left for the preset box across all four
    // columns.
    grid->addWidget(fraParm[0], 0, 0, 3, 1);
    grid->setColumnStretch(0, 1);

    // Builds one option group: g picks the wizard's option group, frame the fraParm key, and
    // columns the layout. Rows are the button count divided by columns, rounded up. Buttons fill
    // column by column: button i goes to row i % rows and column i / rows. For example, 5 buttons
    // in 2 columns give 3 rows, with buttons 0 to 2 in column 0 and buttons 3 and 4 in column 1.
    auto group = [this, w](int g, int frame, int columns) {
        QGroupBox *box = Box(FOptionGroupCaption(g), QStringLiteral("fraParm_%1").arg(frame), w);
        // The six groups share the panel with the COM list: their buttons are set a little smaller.
        QFont small = box->font();
        small.setBold(false);
        small.setPointSizeF(7.5);
        box->setFont(small);
        auto *l = new QGridLayout(box);
        Tight(l);
        l->setHorizontalSpacing(0);
        auto *buttons = new QButtonGroup(box);
        m_groups[g] = buttons;
        const std::vector<OptionButton> &list = FOptionButtons(g);
        const int rows = int((list.size() + size_t(columns) - 1) / size_t(columns));
        for (size_t i = 0; i < list.size(); ++i) {
            const int index = list[i].index;
            auto *b = new QRadioButton(QString::fromLatin1(list[i].caption).trimmed(), box);
            b->setObjectName(QStringLiteral("opt%1_%2").arg(g).arg(index));
            // "None" and "1" stand in several groups: the group's caption tells them apart.
            b->setAccessibleName(box->title() + u' ' + b->text());
            b->setAutoFillBackground(true);
            b->setFont(small);
            // The button's id is the option's index, not its position, so Render can find it by
            // the wizard's value with button(chosen).
            buttons->addButton(b, index);
            l->addWidget(b, int(i) % rows, int(i) / rows);
            opt[g][index] = b;
            SetFocusCompanion(b, b);
            // Each click sends the group and the option index, not the button's position.
            connect(b, &QRadioButton::clicked, this,
                [this, g, index] { Act([&] { m_wizard.OptionClick(g, index); }); });
        }
        fraParm[frame] = box;
        return box;
    };
    // Frame keys 1 to 6 run left to right and top to bottom: baud, then data bits, parity and stop
    // bits, then flow control and protocol.
    grid->addWidget(group(optBaud, 1, 2), 0, 1, 3, 1);
    auto *middle = new QVBoxLayout;
    middle->setSpacing(0);
    middle->addWidget(group(optDatabits, 2, 2));
    middle->addWidget(group(optParity, 3, 3));
    middle->addWidget(group(optStopbits, 4, 2));
    grid->addLayout(middle, 0, 2, 3, 1);
    auto *right = new QVBoxLayout;
    right->setSpacing(0);
    right->addWidget(group(optFlowCntrl, 5, 1));
    right->addWidget(group(optProtocol, 6, 1));
    right->addStretch();
    grid->addLayout(right, 0, 3, 3, 1);

    fraPreset = Box(QStringLiteral("Use drop down list  to Select a controller preset for this port:"),
        QStringLiteral("fraPreset"), w);
    auto *presetLayout = new QHBoxLayout(fraPreset);
    Tight(presetLayout);
    cboPreset = new QComboBox(fraPreset);
    cboPreset->setObjectName(QStringLiteral("cboPreset"));
    cboPreset->setEditable(false);
    cboPreset->setAccessibleName(QStringLiteral("Controller preset for this port"));
    presetLayout->addWidget(cboPreset);
    // activated is emitted only on the operator's choice, not by Render's setCurrentIndex. It
    // passes the row; the preset value rides in the item's data.
    connect(
        cboPreset, &QComboBox::activated, this, [this](int i) { Act([&] { m_wizard.cboPreset_Click(i); }); });
    grid->addWidget(fraPreset, 3, 0, 1, 4);
    return w;
}

QWidget *frmAddPortWiz::BuildTcpPanel(QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *column = new QVBoxLayout(w);
    auto *l = new QHBoxLayout;
    column->addLayout(l);
    column->addStretch();
    lblDisp14 = new QLabel(QStringLiteral(" IP Address"), w);
    lblDisp14->setObjectName(QStringLiteral("lblDisp_14"));
    lblDisp14->setFrameShape(QFrame::Box);
    lblDisp14->setAutoFillBackground(true);
    l->addWidget(lblDisp14);
    // The address box (key 2: 15 characters, 140 pixels) comes before the port box (key 1: 4
    // characters, 50 pixels). Fifteen characters fit a dotted IPv4 address.
    for (int box : { 2, 1 }) {
        auto *e = new QLineEdit(w);
        e->setObjectName(QStringLiteral("txtTCPIP_%1").arg(box));
        e->setMaxLength(box == 2 ? 15 : 4);
        e->setFixedWidth(box == 2 ? 140 : 50);
        txtTCPIP[box] = e;
        e->setAccessibleName(box == 2 ? lblDisp14->text().trimmed() : QStringLiteral("IP Port"));
        l->addWidget(e);
        // The wizard's return value is not used here; Render copies its text back.
        connect(e, &QLineEdit::textChanged, this,
            [this, box](const QString &text) { Act([&] { m_wizard.TextChanged(box, text); }); });
    }
    // The port number comes with the method and is never typed.
    txtTCPIP[1]->setAlignment(Qt::AlignCenter);
    txtTCPIP[1]->hide();
    txtTCPIP[1]->setEnabled(false);
    SetFocusCompanion(txtTCPIP[2], lblDisp14);
    // Pressing the label's mnemonic moves focus to the address box.
    lblDisp14->setBuddy(txtTCPIP[2]);
    l->addStretch();
    return w;
}

QWidget *frmAddPortWiz::BuildSharedPanel(QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *outer = new QHBoxLayout(w);
    Tight(outer);
    auto *left = new QVBoxLayout;
    // The first column's header is left blank.
    WizListView *defined
        = AddList(kPwDefGpibCards, { "", "Port Name", "Method Name", "PortSetup", "CommMethodID" }, w);
    defined->setAccessibleName(QStringLiteral("Defined GPIB PC Interfaces"));
    left->addWidget(defined, 3);
    WizListView *settings = AddList(kPwPortSettings, {}, w);
    settings->setAccessibleName(QStringLiteral("GPIB PC Card Settings"));
    // The key pad shares the panel with both lists: their rows are set a little smaller.
    QFont small = defined->font();
    small.setBold(false);
    small.setPointSizeF(7.5);
    defined->SetListFont(small);
    settings->SetListFont(small);
    // Held to 44 pixels, like the chamber wizard's settings list.
    settings->setFixedHeight(44);
    left->addWidget(settings);
    fraGPIBDevAddr = Box(QStringLiteral("GPIB Device Address"), QStringLiteral("fraGPIBDevAddr"), w);
    auto *addr = new QHBoxLayout(fraGPIBDevAddr);
    Tight(addr);
    lblGPIBDevAddr = new QLabel(fraGPIBDevAddr);
    lblGPIBDevAddr->setObjectName(QStringLiteral("lblGPIBDevAddr"));
    lblGPIBDevAddr->setFrameShape(QFrame::Box);
    lblGPIBDevAddr->setFixedWidth(50);
    cmdChange = new QPushButton(QStringLiteral("Change"), fraGPIBDevAddr);
    cmdChange->setObjectName(QStringLiteral("cmdChange"));
    cmdChange->setAutoDefault(false);
    // After the wizard handles the click, focus moves to the window, away from the button that
    // Render disables while the pad is open.
    connect(cmdChange, &QPushButton::clicked, this, [this] {
        Act([this] { m_wizard.cmdChange_Click(); });
        setFocus();
    });
    addr->addWidget(lblGPIBDevAddr);
    addr->addWidget(cmdChange);
    addr->addStretch();
    left->addWidget(fraGPIBDevAddr);
    outer->addLayout(left, 3);
    // Hidden until Render sees the pad open. The pad takes two parts of the width to the lists'
    // three.
    fraKeyPad = new KeyPadPanel(KeyPadPanel::PortPad, QStringLiteral("Device Address"), w);
    fraKeyPad->hide();
    outer->addWidget(fraKeyPad, 2);
    connect(fraKeyPad, &KeyPadPanel::numberClicked, this,
        [this](int i) { Act([&] { m_wizard.cmdNumber_Click(i); }); });
    connect(fraKeyPad, &KeyPadPanel::controlClicked, this,
        [this](int i) { Act([&] { m_wizard.cmdCntrl_Click(i); }); });
    return w;
}

void frmAddPortWiz::Render()
{
    const PortWizard &w = m_wizard;
    // While the key pad is open the panel stays in view, the navigation strip is disabled and Change
    // cannot open it again. Set before the frame renders, which hands out the focus: the key pad's
    // OK and Cancel give it back to Change.
    const bool pad = w.KeyPadOpen();
    fraKeyPad->setVisible(pad);
    cmdChange->setEnabled(!pad);
    picStatus->setEnabled(!pad);
    frmWizardFrame::Render();
    // Only the panel whose key equals SetupPanel() is shown and enabled, and every panel's title
    // comes from the wizard. A negative SetupPanel() shows no panel and hides the port name box.
    for (auto &[p, panel] : fraComSetup) {
        panel->setVisible(p == w.SetupPanel());
        panel->setEnabled(p == w.SetupPanel());
        panel->setTitle(w.SetupPanelCaption(p));
    }
    fraPortName->setVisible(w.SetupPanel() >= 0);
    lblPortName->setText(w.Labels().lblPortName);
    lblGPIBDevAddr->setText(w.Labels().lblGPIBDevAddr);
    // The blocker silences the group's own signals while the wizard's choice is copied in.
    for (auto &[g, buttons] : m_groups) {
        const QSignalBlocker block(buttons);
        const int chosen = w.Option(g);
        if (QAbstractButton *b = buttons->button(chosen)) {
            if (!b->isChecked())
                b->setChecked(true);
        } else if (buttons->checkedButton()) {
            // The hidden Default button: no visible button stays chosen.
            buttons->setExclusive(false);
            buttons->checkedButton()->setChecked(false);
            buttons->setExclusive(true);
        }
    }
    {
        const QSignalBlocker block(cboPreset);
        // The list is rebuilt only when the entry count changes; each item's data holds its preset
        // as an int.
        if (cboPreset->count() != w.Presets().size()) {
            cboPreset->clear();
            for (const PresetEntry &e : w.Presets())
                cboPreset->addItem(e.text, int(e.preset));
        }
        // Setting the index to -1 shows no preset chosen.
        cboPreset->setCurrentIndex(w.PresetShown());
    }
    // Writes only the boxes that differ, so the operator's cursor is left alone otherwise.
    for (auto &[box, edit] : txtTCPIP)
        if (edit->text() != w.Text(box)) {
            const QSignalBlocker block(edit);
            edit->setText(w.Text(box));
        }
    PHighlightFocus(FraMain[3], w.ReviewHighlighted());
    fraKeyPad->ShowReadout(w.KeyPad().Readout());
}

bool frmAddPortWiz::Form_KeyPress(int keyAscii)
{
    bool taken = false;
    Act([&] { taken = m_wizard.Form_KeyPress(keyAscii); });
    // A digit the wizard takes also moves focus to the window.
    if (taken && keyAscii >= '0' && keyAscii <= '9')
        setFocus();
    return taken;
}

void frmAddPortWiz::Form_Unload()
{
    m_wizard.Form_Unload();
}

bool frmAddPortWiz::eventFilter(QObject *watched, QEvent *event)
{
    if (frmWizardFrame::eventFilter(watched, event))
        return true;
    if (event->type() != QEvent::KeyPress)
        return false;
    // Keys are 1 and 2, so 0 means the event is not for a TCP/IP box.
    int box = 0;
    for (const auto &[i, edit] : txtTCPIP)
        if (edit == watched)
            box = i;
    if (box == 0)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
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
    int passed = 0;
    Act([&] { passed = m_wizard.TextKeyPress(box, ascii); });
    // Unlike the chamber wizard, a different code is never inserted. A returned 7, the ASCII bell,
    // beeps, and every other code swallows the key silently.
    if (passed == ascii)
        return false;
    if (passed == 7)
        QApplication::beep();
    return true;
}
