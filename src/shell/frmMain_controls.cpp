// The main window's controls: the menu tree, the bottom strip with the status line and status bar,
// and the Window menu's list of open child windows.
#include "shell/frmMain.h"

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include "shell/MenuAltKeyGuard.h"

namespace
{

// Adds an action to the menu under the given object name; the shortcut is set only when a key is
// given, so items built without a key keep no shortcut.
QAction *Item(QMenu *menu, const char *name, const QString &text, const QKeySequence &key = {})
{
    QAction *a = menu->addAction(text);
    a->setObjectName(QLatin1String(name));
    if (!key.isEmpty())
        a->setShortcut(key);
    return a;
}

// The menu and the action that shows it in its parent carry the same object name. The menu is not
// added anywhere here; the caller adds it to its parent menu or to the menu bar.
QMenu *SubMenu(QWidget *parent, const char *name, const QString &title)
{
    auto *m = new QMenu(title, parent);
    m->setObjectName(QLatin1String(name));
    m->menuAction()->setObjectName(QLatin1String(name));
    return m;
}

// Returns the separator so that a caller can keep it, hide it and use it as an insertion point.
QAction *Separator(QMenu *menu, const char *name)
{
    QAction *a = menu->addSeparator();
    a->setObjectName(QLatin1String(name));
    return a;
}

// The key comes as an int so that callers can count from a function key (Qt::Key_F1 + i - 1) and
// still get Ctrl with that key.
QKeySequence CtrlKey(int key)
{
    return QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key(key)));
}

// Sizes in pixels: the strip was laid out in twips, 15 to the pixel.
constexpr int kStripHeight = 877 / 15;

} // namespace

// The new member's index is the array's size before it is appended, so the first member is 0 and
// is named, for example, "mnuDCList(0)". The lambda captures that index by value, so each item
// calls the handler with its own index. With a null `before`, Qt's insertAction appends the item
// at the end of the menu.
QAction *frmMain::AddListItem(QMenu *menu, QAction *before, const QString &arrayName, QList<QAction *> &array,
    void (frmMain::*handler)(int))
{
    const int index = int(array.size());
    auto *a = new QAction(menu);
    a->setObjectName(QStringLiteral("%1(%2)").arg(arrayName).arg(index));
    menu->insertAction(before, a);
    connect(a, &QAction::triggered, this, [this, handler, index] { (this->*handler)(index); });
    array << a;
    return a;
}

// Keeps member 0, the placeholder item, and deletes the rest from the end; deleting a QAction also
// removes it from its menu. An array of zero or one members is left as it is.
void frmMain::TrimList(QList<QAction *> &array)
{
    while (array.size() > 1)
        delete array.takeLast();
}

// The order of the addMenu calls is the order on the menu bar: File, Chambers, Ports, Profile
// Editor, Ovelin, Support, Window, Help, then the hidden developer entries.
void frmMain::BuildMenus()
{
    QMenuBar *bar = menuBar();

    mnuFile = SubMenu(this, "mnuFile", QStringLiteral("&File"));
    mnuPrefSetup = SubMenu(mnuFile, "mnuPrefSetup", QStringLiteral("P&references"));
    mnuFile->addMenu(mnuPrefSetup);
    mnuSplashScreen = Item(mnuPrefSetup, "mnuSplashScreen", QStringLiteral("SplashScreen On Start Up"));
    mnuSplashScreen->setCheckable(true);
    mnuSAutoload = Item(mnuPrefSetup, "mnuSAutoload", QStringLiteral("AutoLoad Setup"));
    Separator(mnuFile, "mnuFS4");
    mnuCExit = Item(mnuFile, "mnuCExit", QStringLiteral("E&xit"), CtrlKey(Qt::Key_E));
    bar->addMenu(mnuFile);
    // Qt toggles a checkable item before it reports the click; the handlers decide the check marks
    // themselves, so each click first puts the mark back as it was.
    connect(mnuSplashScreen, &QAction::triggered, this, [this] {
        mnuSplashScreen->setChecked(!mnuSplashScreen->isChecked());
        mnuSplashScreen_Click();
    });
    connect(mnuSAutoload, &QAction::triggered, this, &frmMain::mnuSAutoload_Click);
    connect(mnuCExit, &QAction::triggered, this, &frmMain::mnuCExit_Click);

    BuildChamberAndPortMenus();

    mnuProfileEditor = SubMenu(this, "mnuProfileEditor", QStringLiteral("Profile Editor"));
    mnuStartEditor = Item(mnuProfileEditor, "mnuStartEditor", QStringLiteral("Start Editor"));
    mnuStartEditor->setCheckable(true);
    bar->addMenu(mnuProfileEditor);
    connect(mnuStartEditor, &QAction::triggered, this, [this] {
        mnuStartEditor->setChecked(!mnuStartEditor->isChecked());
        mnuStartEditor_Click();
    });

    mnuOvelin = SubMenu(this, "mnuOvelin", QStringLiteral("Ovelin"));
    mnuOvelinStart = Item(mnuOvelin, "mnuOvelinStart", QStringLiteral("Start Ovelin"), CtrlKey(Qt::Key_F11));
    mnuOvelinStart->setCheckable(true);
    bar->addMenu(mnuOvelin);
    connect(mnuOvelinStart, &QAction::triggered, this, [this] {
        mnuOvelinStart->setChecked(!mnuOvelinStart->isChecked());
        mnuOvelinStart_Click();
    });

    mnuSupportDocs = SubMenu(this, "mnuSupportDocs", QStringLiteral("Support"));
    mnuVManual
        = SubMenu(mnuSupportDocs, "mnuVManual", QStringLiteral("View User Manual (uses Default PDF Reader)"));
    mnuSupportDocs->addMenu(mnuVManual);
    mnuAcrobatReader
        = Item(mnuVManual, "mnuAcrobatReader", QStringLiteral("User Manual Not Found!"), CtrlKey(Qt::Key_M));
    connect(mnuAcrobatReader, &QAction::triggered, this, &frmMain::mnuAcrobatReader_Click);
    mnuDSupList = SubMenu(mnuSupportDocs, "mnuDSupList", QStringLiteral("Support PDF Documents"));
    mnuSupportDocs->addMenu(mnuDSupList);
    // Member 0 of the PDF list is created at once with its "none found" text, so the submenu is
    // never empty.
    AddListItem(mnuDSupList, nullptr, QStringLiteral("mnuDPDFlist"), mnuDPDFlist, &frmMain::mnuDPDFlist_Click)
        ->setText(QStringLiteral("No PDF Documents Found!!"));
    bar->addMenu(mnuSupportDocs);

    mnuWindow = SubMenu(this, "mnuWindow", QStringLiteral("&Window"));
    // mnuWWindow is a map, so operator[] creates entries 0 and 1 here. CheckForAutoLoad calls
    // index 1 after it has loaded more than one chamber.
    mnuWWindow[0] = Item(mnuWindow, "mnuWWindow(0)", QStringLiteral("Casca&de"), CtrlKey(Qt::Key_D));
    mnuWWindow[1] = Item(mnuWindow, "mnuWWindow(1)", QStringLiteral("Arrange Icons"), CtrlKey(Qt::Key_I));
    for (int i : { 0, 1 })
        connect(mnuWWindow[i], &QAction::triggered, this, [this, i] { mnuWWindow_Click(i); });
    // The list of open child windows is rebuilt each time the menu is about to open, so it shows
    // the windows as they are at that moment.
    connect(mnuWindow, &QMenu::aboutToShow, this, &frmMain::RebuildWindowList);
    bar->addMenu(mnuWindow);

    mnuHelp = SubMenu(this, "mnuHelp", QStringLiteral("&Help"));
    mnuHAbout = Item(mnuHelp, "mnuHAbout", QStringLiteral("About Mervane32"), CtrlKey(Qt::Key_H));
    connect(mnuHAbout, &QAction::triggered, this, &frmMain::mnuHAbout_Click);
    bar->addMenu(mnuHelp);

    // Developer items: hidden unless the debug facility is on, which this program never turns on.
    mnuActiveControl = bar->addAction(QStringLiteral("Active Control"));
    mnuActiveControl->setObjectName(QStringLiteral("mnuActiveControl"));
    mnuActiveControl->setVisible(false);
    mnuActiveControl->setEnabled(false);
    mnuDebugSwt = SubMenu(this, "mnuDebugSwt", QStringLiteral("Debug Switch Setup"));
    mnuShowForm = Item(mnuDebugSwt, "mnuShowForm", QStringLiteral("Debug Switch Setting"));
    mnuShowForm->setCheckable(true);
    mnuWindowTileVertical
        = Item(mnuDebugSwt, "mnuWindowTileVertical", QStringLiteral("Tile Windows - Vertical"));
    bar->addMenu(mnuDebugSwt);
    // The menu's own action is hidden, which takes its entry off the menu bar.
    mnuDebugSwt->menuAction()->setVisible(false);
    connect(mnuShowForm, &QAction::triggered, this, [this] {
        mnuShowForm->setChecked(!mnuShowForm->isChecked());
        mnuShowForm_Click();
    });
    connect(mnuWindowTileVertical, &QAction::triggered, this, &frmMain::mnuWindowTileVertical_Click);
    MenuAltKeyGuard::Install(bar);
}

void frmMain::BuildChamberAndPortMenus()
{
    QMenuBar *bar = menuBar();

    mnuChambers = SubMenu(this, "mnuChambers", QStringLiteral("Cham&bers"));
    mnuChamberSetup = SubMenu(mnuChambers, "mnuChamberSetup", QStringLiteral("Chamber Setup"));
    mnuChambers->addMenu(mnuChamberSetup);
    const char *chamberItems[] = { "Define A Chamber", "Edit A Chamber", "Delete A Chamber" };
    // Counting from 1 makes the map keys and the names match the handler's index. For example, i =
    // 2 gives "Edit A Chamber" with Ctrl+F2, named "mnuCControl(2)". The name is given empty to
    // Item and set afterwards with the index.
    for (int i = 1; i <= 3; ++i) {
        mnuCControl[i]
            = Item(mnuChamberSetup, "", QLatin1String(chamberItems[i - 1]), CtrlKey(Qt::Key_F1 + i - 1));
        mnuCControl[i]->setObjectName(QStringLiteral("mnuCControl(%1)").arg(i));
        connect(mnuCControl[i], &QAction::triggered, this, [this, i] { mnuCControl_Click(i); });
    }
    Separator(mnuChambers, "mnuSF6");
    mnuDCTitle = Item(mnuChambers, "mnuDCTitle", QStringLiteral("Select a Chamber below to Load ...."));
    connect(mnuDCTitle, &QAction::triggered, this, &frmMain::mnuDCTitle_Click);
    Separator(mnuChambers, "mnuSF15");
    // The hidden separator marks the end of the chamber list: AddListItem inserts each list item
    // before it, so the items lie between mnuSF15 and mnuSF9.
    mnuSF9 = Separator(mnuChambers, "mnuSF9");
    mnuSF9->setVisible(false);
    QAction *first
        = AddListItem(mnuChambers, mnuSF9, QStringLiteral("mnuDCList"), mnuDCList, &frmMain::mnuDCList_Click);
    first->setText(QStringLiteral("No Defined Chambers"));
    first->setVisible(false);
    // The placeholder carries "0" as its data and starts hidden.
    first->setData(QStringLiteral("0"));
    bar->addMenu(mnuChambers);

    mnuPortS = SubMenu(this, "mnuPortS", QStringLiteral("&Ports"));
    mnuPortSetup = SubMenu(mnuPortS, "mnuPortSetup", QStringLiteral("Port Setup"));
    mnuPortS->addMenu(mnuPortSetup);
    const char *portItems[] = { "Define A Port", "Edit A Port", "Delete A Port" };
    for (int i = 1; i <= 3; ++i) {
        // The port setup items take Ctrl+F7 to Ctrl+F9 and the map keys 1 to 3.
        mnuCPort[i] = Item(mnuPortSetup, "", QLatin1String(portItems[i - 1]), CtrlKey(Qt::Key_F7 + i - 1));
        mnuCPort[i]->setObjectName(QStringLiteral("mnuCPort(%1)").arg(i));
        connect(mnuCPort[i], &QAction::triggered, this, [this, i] { mnuCPort_Click(i); });
    }
    Separator(mnuPortS, "mnuFS9");
    mnuDPTitle = Item(mnuPortS, "mnuDPTitle", QStringLiteral("Defined Port List"));
    // The title item calls the port list handler with -1, an index that no list member has.
    connect(mnuDPTitle, &QAction::triggered, this, [this] { mnuDPList_Click(-1); });
    Separator(mnuPortS, "mnuSF12");
    mnuS3 = Separator(mnuPortS, "mnuS3");
    mnuS3->setVisible(false);
    // As with the chambers, the hidden mnuS3 is the anchor before which the port list items are
    // inserted.
    first = AddListItem(mnuPortS, mnuS3, QStringLiteral("mnuDPList"), mnuDPList, &frmMain::mnuDPList_Click);
    first->setText(QStringLiteral("No Defined Ports"));
    first->setVisible(false);
    bar->addMenu(mnuPortS);
}

void frmMain::BuildBottomStrip()
{
    picMain = new QWidget;
    picMain->setObjectName(QStringLiteral("picMain"));
    // kStripHeight is 877 / 15 in integer division, so 58 pixels.
    picMain->setFixedHeight(kStripHeight);
    picMain->setAutoFillBackground(true);
    QPalette pal = picMain->palette();
    pal.setColor(QPalette::Window, Qt::white);
    picMain->setPalette(pal);
    QFont stripFont(QStringLiteral("Arial"));
    stripFont.setPointSizeF(8.25);
    stripFont.setBold(true);
    picMain->setFont(stripFont);

    auto *layout = new QVBoxLayout(picMain);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    lblDisplay = new QLabel(QStringLiteral(" System Messages"), picMain);
    lblDisplay->setObjectName(QStringLiteral("lblDisplay"));
    lblDisplay->setStyleSheet(QStringLiteral("color: grey;"));
    lblMessage = new QLabel(QStringLiteral(" "), picMain);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setAccessibleName(QStringLiteral("Status Message"));
    lblMessage->setFrameShape(QFrame::Box);
    lblMessage->setTextFormat(Qt::PlainText);
    QFont messageFont = stripFont;
    messageFont.setPointSize(8);
    lblMessage->setFont(messageFont);
    stsAppBar = new QStatusBar(picMain);
    stsAppBar->setObjectName(QStringLiteral("stsAppBar"));
    stsAppBar->setSizeGripEnabled(false);
    layout->addWidget(lblDisplay);
    layout->addWidget(lblMessage);
    layout->addWidget(stsAppBar);

    // A panel with a key is given that key as its object name and tooltip and is entered in
    // m_panels under the key. Caption panels pass no key and are not recorded. The stretch decides
    // how the spare width of the bar is shared.
    auto panel = [this](const QString &text, const QString &key, const QString &tip, int stretch) {
        auto *l = new QLabel(text, stsAppBar);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setTextFormat(Qt::PlainText);
        if (!key.isEmpty()) {
            l->setObjectName(key);
            l->setToolTip(tip);
            m_panels.insert(key, l);
        }
        stsAppBar->addWidget(l, stretch);
        return l;
    };
    // Each value panel is read by the caption panel before it.
    QLabel *loaded = panel(QStringLiteral("Loaded Chambers:"), {}, {}, 0);
    // Keyed panels start with empty text; only their minimum width, 40 for "Active", is set here.
    QLabel *active = panel(QString(), QStringLiteral("Active"),
        QStringLiteral("Displays number Active or Loaded Chamber Definitions"), 0);
    active->setMinimumWidth(40);
    loaded->setBuddy(active);
    // The inner panel call runs first, so the value panel is created before the caption panel is
    // added. The caption still lands first on the bar because its own call is evaluated first as
    // the object of setBuddy; it is then buddied to the value panel. The stretches 1 and 3 give
    // most of the bar to the chamber name and status.
    panel(QStringLiteral("Current Chamber: "), {}, {}, 0)
        ->setBuddy(panel(QString(), QStringLiteral("ActiveChamber"),
            QStringLiteral("Displays Currenfly Active Chamber Definition"), 1));
    panel(QStringLiteral("Status: "), {}, {}, 0)
        ->setBuddy(panel(
            QString(), QStringLiteral("ChamberStatus"), QStringLiteral("Displays Active Chamber Status"), 3));
    // The keyboard-state panels show their key name; the desktop does not tell a window the lock
    // states, so they stay in their "off" look.
    for (const char *key : { "CAPS", "NUM", "INS", "SCRL" })
        panel(QLatin1String(key), {}, {}, 0)->setEnabled(false);
    // The clock shows the time at build and is rewritten every second by its own timer, for
    // example "2:05 PM". The timer is a child of the status bar and is deleted with it.
    QLabel *clock = panel(QTime::currentTime().toString(QStringLiteral("h:mm AP")), {}, {}, 0);
    auto *clockTimer = new QTimer(stsAppBar);
    connect(clockTimer, &QTimer::timeout, clock,
        [clock] { clock->setText(QTime::currentTime().toString(QStringLiteral("h:mm AP"))); });
    clockTimer->start(1000);

    // The strip sits below the MDI area across the whole width, at its fixed height.
    auto *dock = new QDockWidget(this);
    dock->setObjectName(QStringLiteral("picMainDock"));
    // The dock can't be moved, floated or closed, and it is allowed only in the bottom area.
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setAllowedAreas(Qt::BottomDockWidgetArea);
    // An empty widget as title bar leaves the dock with no visible title bar.
    dock->setTitleBarWidget(new QWidget(dock));
    dock->setWidget(picMain);
    addDockWidget(Qt::BottomDockWidgetArea, dock);
}

void frmMain::RebuildWindowList()
{
    // Every item added by the last rebuild, separator included, is deleted and so taken off the
    // menu. Cascade and Arrange Icons are never in this list, so they stay.
    qDeleteAll(m_windowListItems);
    m_windowListItems.clear();
    const QList<QMdiSubWindow *> subs = m_mdi->subWindowList(QMdiArea::CreationOrder);
    // With no child window open the menu keeps just its two fixed items, without a separator.
    if (subs.isEmpty())
        return;
    m_windowListItems << mnuWindow->addSeparator();
    int n = 0;
    for (QMdiSubWindow *sub : subs) {
        // Entries are numbered from 1 in creation order, and "&" makes the digit the entry's
        // access key. For example, the second window opened, titled "Oven", reads "&2 Oven".
        QAction *a = mnuWindow->addAction(QStringLiteral("&%1 %2").arg(++n).arg(sub->windowTitle()));
        a->setCheckable(true);
        a->setChecked(sub == m_mdi->currentSubWindow());
        // The subwindow is held by QPointer, so choosing the entry of a window that has since
        // closed does nothing.
        connect(a, &QAction::triggered, this, [this, sub = QPointer<QMdiSubWindow>(sub)] {
            if (sub)
                m_mdi->setActiveSubWindow(sub);
        });
        m_windowListItems << a;
    }
}
