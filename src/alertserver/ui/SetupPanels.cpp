// The panels laid over the tab control. Each has the tab control's size and covers every page while it
// is shown, so the pages below cannot be reached until the panel's own buttons close it.
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "alertserver/engine/AlertEngine.h"
#include "coreui/OwnFocusList.h"
#include "alertserver/ui/SetupFrame.h"
#include "alertserver/ui/SetupViewKit.h"
#include "alertserver/ui/SetupViews.h"

using namespace SetupViewKit;

namespace
{
// Sets the widget's object name from the literal and returns the same pointer, so one expression
// can create, place and name a control. The object name is what the frame's focus requests carry.
template <class W>
W *Named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// The fax boxes take digits and Backspace from the keyboard; other characters are dropped.
class FaxDigitsOnly : public QObject
{
public:
    using QObject::QObject;

protected:
    // Returning true swallows the key press before the line edit sees it. A key is dropped only
    // when no Ctrl, Meta or Alt is held, it types exactly one printable character, and
    // RecipientsPage::FaxKeyPasses rejects that character. Backspace and the arrows type no
    // printable character, and shortcuts such as Ctrl+V carry a command modifier, so all of these
    // pass unchanged.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const QString text = key->text();
            const bool command = key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier);
            if (!command && text.size() == 1 && text.at(0).isPrint() && !RecipientsPage::FaxKeyPasses(text.at(0)))
                return true;
        }
        // Every event that is not swallowed reaches the box as usual.
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

// The tab control is the parent, so this object is deleted with it. All four panels are built
// before cover() runs, because cover() touches every panel pointer and each stays null until its
// build step has run. The build order also sets the first stacking: a later child sits above an
// earlier one.
SetupPanels::SetupPanels(SetupFrame &frame, QWidget *tabControl)
    : QObject(tabControl)
    , m_frame(frame)
    , m_tabs(tabControl)
{
    buildContacts();
    buildStatus();
    buildNotice();
    buildModem();
    // From here on, resizes of the tab control reach eventFilter, which keeps the panels the same
    // size as it.
    m_tabs->installEventFilter(this);
    cover();
}

// Builds a hidden, empty panel on the tab control with a bold caption at its top left. The filled
// background keeps the page beneath from showing through the panel's blank areas. Its size is set
// later by cover() or render().
QWidget *SetupPanels::panel(const QString &name, const QString &title)
{
    auto *p = new QWidget(m_tabs);
    p->setObjectName(name);
    p->setAutoFillBackground(true);
    p->hide();
    // 240, 120, 5000 and 300 twips come to 16, 8, 333 and 20 pixels at 15 twips a pixel.
    QLabel *caption = Label(p, title, 240, 120, 5000, 300);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    return p;
}

// Returns the visible panel that comes last in the tab control's child list, or null when none of
// the four is shown. isVisibleTo(m_tabs) asks only whether the panel is shown within the tab
// control, so a panel still counts while the window itself is hidden. raise() in render() moves a
// newly shown panel to the end of that list.
QWidget *SetupPanels::onTop() const
{
    // The tab control's children stack in the order of its list, the last one on top.
    QWidget *top = nullptr;
    // The outer loop runs over the children, so the result follows the stacking order and not the
    // order of the four panels in the inner list.
    for (QObject *child : m_tabs->children())
        for (QWidget *p : { picContacts, picStatus, picMsgBox, picAdvModemSetup })
            if (child == p && p->isVisibleTo(m_tabs))
                top = p;
    return top;
}

// Gives every panel the tab control's whole rectangle, hidden ones included, so a panel that is
// shown later already has the right size.
void SetupPanels::cover()
{
    for (QWidget *p : { picContacts, picStatus, picMsgBox, picAdvModemSetup })
        p->setGeometry(m_tabs->rect());
}

// Only resize events of the tab control are acted on, and none is consumed: the event still goes
// on to the tab control.
bool SetupPanels::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tabs && event->type() == QEvent::Resize)
        cover();
    return QObject::eventFilter(watched, event);
}

// Builds the contact panel and wires its inputs to the Recipients page. The view keeps no text of
// its own: the page's SetupControl fields hold it, and render() copies it back onto the widgets.
void SetupPanels::buildContacts()
{
    picContacts = panel(QStringLiteral("picContacts"), QStringLiteral("Contact Properties"));
    auto *name = Named(Place(new QGroupBox(QStringLiteral("Name"), picContacts), 240, 480, 3600, 1200),
        "fraContactsName");
    Label(name, QStringLiteral("First:"), 120, 330, 600);
    txtContactsFName = Named(Place(new QLineEdit(name), 720, 300, 2760, 300), "txtContactsFName");
    Label(name, QStringLiteral("Last:"), 120, 750, 600);
    txtContactsLName = Named(Place(new QLineEdit(name), 720, 720, 2760, 300), "txtContactsLName");

    auto *address = Named(
        Place(new QGroupBox(QStringLiteral("Address / Number"), picContacts), 3960, 480, 3600, 1200),
        "fraContactsAddress");
    Label(address, QStringLiteral("Email:"), 120, 330, 600);
    txtContactsEmail = Named(Place(new QLineEdit(address), 720, 300, 2760, 300), "txtContactsEmail");
    Label(address, QStringLiteral("Fax:"), 120, 750, 600);
    Label(address, QStringLiteral("("), 720, 750, 120);
    txtContactsFaxAC = Named(Place(new QLineEdit(address), 840, 720, 600, 300), "txtContactsFaxAC");
    Label(address, QStringLiteral(" )"), 1440, 750, 240);
    txtContactsFax3D = Named(Place(new QLineEdit(address), 1680, 720, 600, 300), "txtContactsFax3D");
    Label(address, QStringLiteral("  _"), 2280, 750, 360);
    txtContactsFax4D = Named(Place(new QLineEdit(address), 2640, 720, 840, 300), "txtContactsFax4D");
    // Named by the captions beside them; the fax number's three parts by what each holds.
    txtContactsFName->setAccessibleName(QStringLiteral("First Name"));
    txtContactsLName->setAccessibleName(QStringLiteral("Last Name"));
    txtContactsEmail->setAccessibleName(QStringLiteral("Email"));
    txtContactsFaxAC->setAccessibleName(QStringLiteral("Fax Area Code"));
    txtContactsFax3D->setAccessibleName(QStringLiteral("Fax Exchange"));
    txtContactsFax4D->setAccessibleName(QStringLiteral("Fax Line Number"));
    // One filter object, owned by this panels object, serves all three fax boxes.
    auto *digits = new FaxDigitsOnly(this);
    for (QLineEdit *box : { txtContactsFaxAC, txtContactsFax3D, txtContactsFax4D }) {
        box->setAlignment(Qt::AlignCenter);
        box->installEventFilter(digits);
    }

    Label(picContacts, QStringLiteral("Notes:"), 240, 1800, 1200);
    txtContactsNotes = Named(Place(new QPlainTextEdit(picContacts), 240, 2040, 7320, 1560), "txtContactsNotes");
    txtContactsNotes->setAccessibleName(QStringLiteral("Notes"));
    // Tab moves the focus out of the notes box instead of typing a tab character, so the keyboard
    // can still reach OK and Cancel.
    txtContactsNotes->setTabChangesFocus(true);
    cmdContactsOK = Named(Place(new QPushButton(QStringLiteral("OK"), picContacts), 5280, 3720, 975, 375), "cmdContactsOK");
    cmdContactsCancel = Named(
        Place(new QPushButton(QStringLiteral("Cancel"), picContacts), 6480, 3720, 975, 375), "cmdContactsCancel");
    lblContactErr = Named(Label(picContacts, QString(), 240, 4260, 7320, 300), "lblContactErr");
    lblContactErr->setStyleSheet(QStringLiteral("color: #c00000"));

    RecipientsPage &page = m_frame.recipients;
    // Connects one line edit to one page field. textEdited fires only for the operator's changes
    // and not for setText in render(), so showing a value never writes it back to the page. The
    // lambdas hold references to members of the frame's page, so the frame must outlive these
    // connections.
    const auto typed = [this, &page](QLineEdit *box, SetupControl &state) {
        connect(box, &QLineEdit::textEdited, this, [&page, &state](const QString &t) { page.setText(state, t); });
    };
    typed(txtContactsFName, page.txtContactsFName);
    typed(txtContactsLName, page.txtContactsLName);
    typed(txtContactsEmail, page.txtContactsEmail);
    typed(txtContactsFaxAC, page.txtContactsFaxAC);
    typed(txtContactsFax3D, page.txtContactsFax3D);
    typed(txtContactsFax4D, page.txtContactsFax4D);
    // textChanged also fires on setPlainText. ShowText blocks the box's signals while it sets the
    // text, so only the operator's typing reaches the page.
    connect(txtContactsNotes, &QPlainTextEdit::textChanged, this,
        [this, &page] { page.setText(page.txtContactsNotes, txtContactsNotes->toPlainText()); });
    connect(cmdContactsOK, &QPushButton::clicked, this, [&page] { page.cmdContactsOK_Click(); });
    connect(cmdContactsCancel, &QPushButton::clicked, this, [&page] { page.cmdContactsCancel_Click(); });
}

void SetupPanels::buildStatus()
{
    picStatus = panel(QStringLiteral("picStatus"), QStringLiteral("Status report"));
    // The list view shows the engine log's status model itself, not a copy of it.
    lstStatus = Named(Place(new OwnFocusListView(picStatus), 240, 480, 7320, 3540), "lstStatus");
    lstStatus->setAccessibleName(QStringLiteral("Status report"));
    lstStatus->setModel(&m_frame.engine().log().lstStatus);
    lstStatus->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // After each insert the last row becomes current and is scrolled into view, so the newest
    // report line stays in sight. rowCount is at least one after an insert. The view is the
    // connection's context, so the connection ends when the view is deleted.
    connect(&m_frame.engine().log().lstStatus, &QAbstractItemModel::rowsInserted, lstStatus, [this] {
        const QModelIndex last = lstStatus->model()->index(lstStatus->model()->rowCount() - 1, 0);
        lstStatus->setCurrentIndex(last);
        lstStatus->scrollTo(last);
    });
    cmdViewLogFile = Named(
        Place(new QPushButton(QStringLiteral("Log File"), picStatus), 240, 4140, 975, 375), "cmdViewLogFile");
    cmdStatusClear = Named(
        Place(new QPushButton(QStringLiteral("Clear"), picStatus), 1320, 4140, 975, 375), "cmdStatusClear");
    cmdStatusClose = Named(
        Place(new QPushButton(QStringLiteral("Close"), picStatus), 6585, 4140, 975, 375), "cmdStatusClose");
    // These buttons call the frame and not a page, because the status report panel's state
    // (picStatus) lives on the frame.
    SetupFrame &frame = m_frame;
    connect(cmdViewLogFile, &QPushButton::clicked, this, [&frame] { frame.cmdViewLogFile_Click(); });
    connect(cmdStatusClear, &QPushButton::clicked, this, [&frame] { frame.cmdStatusClear_Click(); });
    connect(cmdStatusClose, &QPushButton::clicked, this, [&frame] { frame.cmdStatusClose_Click(); });
}

void SetupPanels::buildNotice()
{
    picMsgBox = panel(QStringLiteral("picMsgBox"), QStringLiteral("Startup Modem Status"));
    QLabel *first = Label(picMsgBox,
        QStringLiteral("When you last exited the Mervane32 program you had Fax Messaging enabled."), 240, 720, 7320, 600);
    QLabel *second = Label(picMsgBox,
        QStringLiteral("If you would like to have Fax Messaging enabled for this session, you must go to the "
                       "'Comm Setup' tab and press the 'Find Device' button."),
        240, 1440, 7320, 600);
    // Word wrap lets each sentence break over the two lines that its 600-twip (40-pixel) height
    // has room for.
    first->setWordWrap(true);
    second->setWordWrap(true);
    cmdCloseMsgBox = Named(
        Place(new QPushButton(QStringLiteral("Close"), picMsgBox), 6585, 4140, 975, 375), "cmdCloseMsgBox");
    SetupFrame &frame = m_frame;
    connect(cmdCloseMsgBox, &QPushButton::clicked, this, [&frame] { frame.cmdCloseMsgBox_Click(); });
}

// Builds Advanced Modem Setup and wires it to the Comm Setup page. The radio captions and the
// checked class are filled in later by render(), from the engine's set-up.
void SetupPanels::buildModem()
{
    picAdvModemSetup = panel(QStringLiteral("picAdvModemSetup"), QStringLiteral("Advanced Modem Setup"));
    auto *fraClass = Named(
        Place(new QGroupBox(QStringLiteral("Modem Class"), picAdvModemSetup), 240, 480, 3600, 2040), "fraClass");
    CommSetupPage &page = m_frame.comm;
    for (int i = 0; i < 4; ++i) {
        // The rows are 330 twips apart: tops at 300, 630, 960 and 1290 twips, which are 20, 42, 64
        // and 86 pixels. All four have fraClass as parent, so as auto-exclusive radio buttons only
        // one of them can be checked.
        optModemClass[i] = Place(new QRadioButton(fraClass), 120, 300 + 330 * i, 2400, 285);
        optModemClass[i]->setObjectName(QStringLiteral("optModemClass_%1").arg(i));
        // clicked fires only on the operator's click, not on setChecked. i is captured by value,
        // so each button reports its own class, 0 to 3.
        connect(optModemClass[i], &QRadioButton::clicked, this, [&page, i] { page.optModemClass_Click(i); });
    }
    Label(fraClass, QStringLiteral("Current class"), 120, 1680, 1200);
    lblCurrentClass = Named(Label(fraClass, QString(), 1320, 1650, 720, 285), "lblCurrentClass");
    lblCurrentClass->setFrameShape(QFrame::Box);

    auto *fraConStr = Named(
        Place(new QGroupBox(QStringLiteral("Modem Initialization String"), picAdvModemSetup), 3960, 480, 3600, 1080),
        "fraConStr");
    txtConStr = Named(Place(new QLineEdit(fraConStr), 120, 420, 2400, 300), "txtConStr");
    txtConStr->setAccessibleName(QStringLiteral("Modem Initialization String"));
    cmdDefaultInitStr = Named(
        Place(new QPushButton(QStringLiteral("Default"), fraConStr), 2640, 405, 840, 330), "cmdDefaultInitStr");
    chkDetailModemLogging = Named(
        Place(new QCheckBox(QStringLiteral("Detailed Logging"), picAdvModemSetup), 4080, 1800, 2400, 285),
        "chkDetailModemLogging");

    QLabel *about = Label(picAdvModemSetup,
        QStringLiteral(
            "PC Based fax modems support one or more classes.  The Ovelins Auto Select option automatically "
            "selects the lowest modem class supported.  If your fax modem is experiencing communication "
            "difficulties, try changing to another class.  The Current Class text box displays the class the "
            "modem was set to when you opened the Advanced Modem Setup window.  In some cases, your modem may "
            "need a unique initialization string.  Refer to your modem's documentation for the proper "
            "initialization string if your fax modem continues to experience communications difficulties."),
        240, 2640, 7320, 1380);
    about->setWordWrap(true);
    about->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdAcceptModemSetup = Named(
        Place(new QPushButton(QStringLiteral("Accept"), picAdvModemSetup), 5280, 4140, 975, 375), "cmdAcceptModemSetup");
    cmdCancelModemSetup = Named(
        Place(new QPushButton(QStringLiteral("Cancel"), picAdvModemSetup), 6480, 4140, 975, 375), "cmdCancelModemSetup");

    // The panel opens over Comm Setup, whose own buttons carry the same captions.
    cmdAcceptModemSetup->setAccessibleName(QStringLiteral("Accept Advanced Modem Setup"));
    cmdCancelModemSetup->setAccessibleName(QStringLiteral("Cancel Advanced Modem Setup"));

    // setConStr receives only typed text. The default string reaches the box through the page and
    // render().
    connect(txtConStr, &QLineEdit::textEdited, this, [&page](const QString &t) { page.setConStr(t); });
    connect(cmdDefaultInitStr, &QPushButton::clicked, this, [&page] { page.cmdDefaultInitStr_Click(); });
    // The check state goes straight into the page field as 1 or 0, which are the values Show later
    // reads back as checked or unchecked.
    connect(chkDetailModemLogging, &QCheckBox::clicked, this,
        [&page](bool on) { page.chkDetailModemLogging.value = on ? 1 : 0; });
    connect(cmdAcceptModemSetup, &QPushButton::clicked, this, [&page] { page.cmdAcceptModemSetup_Click(); });
    connect(cmdCancelModemSetup, &QPushButton::clicked, this, [&page] { page.cmdCancelModemSetup_Click(); });
}

// Brings the panels and their controls in line with the state of the pages and the engine. Values
// are set only when they differ, with the widgets' signals held back, so a repeated call leaves
// the widgets as they are.
void SetupPanels::render()
{
    const RecipientsPage &r = m_frame.recipients;
    const AlertSetup &setup = m_frame.engine().setup();
    const CommSetupPage &comm = m_frame.comm;
    for (auto [w, shown] : { std::pair { picContacts, r.picContacts.visible },
             std::pair { picStatus, m_frame.picStatus.visible }, std::pair { picMsgBox, m_frame.engine().picMsgBoxVisible },
             std::pair { picAdvModemSetup, comm.picAdvModemSetup.visible } }) {
        // A panel that turns visible is sized to the tab control and raised above everything, so
        // the panel shown last is the one on top. A panel that is already showing keeps its place
        // in the stack.
        if (shown && !w->isVisible()) {
            w->setGeometry(m_tabs->rect());
            w->show();
            w->raise();
        } else if (!shown && w->isVisible()) {
            w->hide();
        }
    }
    Show(txtContactsFName, r.txtContactsFName);
    Show(txtContactsLName, r.txtContactsLName);
    Show(txtContactsEmail, r.txtContactsEmail);
    Show(txtContactsFaxAC, r.txtContactsFaxAC);
    Show(txtContactsFax3D, r.txtContactsFax3D);
    Show(txtContactsFax4D, r.txtContactsFax4D);
    ShowText(txtContactsNotes, r.txtContactsNotes.text);
    Show(lblContactErr, r.lblContactErr);

    // The captions are refreshed on every call, but only the button of the engine's chosen class
    // is checked; auto-exclusivity then clears the others. A class outside 0 to 3 checks none of
    // them here and leaves the current check as it is. The blocker keeps setChecked from reaching
    // any handler connected to the button's signals.
    for (int i = 0; i < 4; ++i) {
        optModemClass[i]->setText(setup.optModemClassCaption.at(i));
        if (setup.optModemClass == i && !optModemClass[i]->isChecked()) {
            const QSignalBlocker hold(optModemClass[i]);
            optModemClass[i]->setChecked(true);
        }
    }
    Show(lblCurrentClass, comm.lblCurrentClass);
    ShowText(txtConStr, setup.txtConStr);
    Show(chkDetailModemLogging, comm.chkDetailModemLogging);
    Show(cmdAcceptModemSetup, comm.cmdAcceptModemSetup);
    Show(cmdCancelModemSetup, comm.cmdCancelModemSetup);
}
