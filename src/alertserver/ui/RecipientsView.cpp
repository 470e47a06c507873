// The Recipients page: the contact list with New, Edit and Delete, the move buttons and the two
// recipient lists with their Enable switches.
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTreeView>

#include "alertserver/engine/AlertEngine.h"
#include "coreui/OwnFocusList.h"
#include "alertserver/ui/SetupFrame.h"
#include "alertserver/ui/SetupViewKit.h"
#include "alertserver/ui/SetupViews.h"

using namespace SetupViewKit;

namespace
{
// Gives a freshly built widget its object name and hands back the same pointer, so construction,
// placement and naming fit in one expression; the names match the strings the frame passes to
// SetFocus, such as "lvwMainContacts" and "Frame1_%1".
template <class W>
W *Named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}
} // namespace

RecipientsView::RecipientsView(SetupFrame &frame, QWidget *parent)
    : QWidget(parent)
    , m_frame(frame)
{
    setObjectName(QStringLiteral("Recipients"));
    AlertSetup &setup = frame.engine().setup();
    // The suffix 2 is this page's index in the frame's tab captions (Recipients is third), the
    // same index render reads from m_frame.Frame1.
    Frame1 = Named(new QWidget(this), "Frame1_2");
    Frame1->setGeometry(0, 0, px(7815), px(4695));

    fraContact = Named(Place(new QGroupBox(QStringLiteral("Contact List"), Frame1), 120, 60, 3960, 4500),
        "fraContact");
    lvwMainContacts = Named(Place(new OwnFocusTreeView(fraContact), 120, 300, 3720, 3615), "lvwMainContacts");
    ShowList(lvwMainContacts, &setup.lvwMainContacts);
    lvwMainContacts->setAccessibleName(QStringLiteral("Contact List"));
    cmdNew = Named(Place(new QPushButton(QStringLiteral("New"), fraContact), 120, 4020, 1095, 375), "cmdNew");
    cmdEdit = Named(Place(new QPushButton(QStringLiteral("Edit"), fraContact), 1432, 4020, 1095, 375), "cmdEdit");
    cmdDelete = Named(
        Place(new QPushButton(QStringLiteral("Delete"), fraContact), 2745, 4020, 1095, 375), "cmdDelete");

    cmdAddEmailAdr = Named(Place(new QPushButton(QStringLiteral("-->"), Frame1), 4170, 1020, 480, 375), "cmdAddEmailAdr");
    cmdRemEmailAdr = Named(Place(new QPushButton(QStringLiteral("<--"), Frame1), 4170, 1440, 480, 375), "cmdRemEmailAdr");
    cmdAddFaxAdr = Named(Place(new QPushButton(QStringLiteral("-->"), Frame1), 4170, 3300, 480, 375), "cmdAddFaxAdr");
    cmdRemFaxAdr = Named(Place(new QPushButton(QStringLiteral("<--"), Frame1), 4170, 3720, 480, 375), "cmdRemFaxAdr");

    fraEmail = Named(Place(new QGroupBox(QStringLiteral("Email"), Frame1), 4740, 60, 2955, 2190), "fraEmail");
    chkEnableEmail = Named(Place(new QCheckBox(QStringLiteral("Enable"), fraEmail), 120, 270, 1200, 255), "chkEnableEmail");
    lvwEmailContacts = Named(Place(new OwnFocusTreeView(fraEmail), 120, 570, 2715, 1500), "lvwEmailContacts");
    ShowList(lvwEmailContacts, &setup.lvwEmailContacts);
    // The arrows and the two "Enable" boxes say which list they serve.
    lvwEmailContacts->setAccessibleName(QStringLiteral("Email Recipients"));
    chkEnableEmail->setAccessibleName(QStringLiteral("Enable Email"));
    cmdAddEmailAdr->setAccessibleName(QStringLiteral("Add to Email Recipients"));
    cmdRemEmailAdr->setAccessibleName(QStringLiteral("Remove from Email Recipients"));

    fraFax = Named(Place(new QGroupBox(QStringLiteral("Fax"), Frame1), 4740, 2370, 2955, 2190), "fraFax");
    chkEnableFax = Named(Place(new QCheckBox(QStringLiteral("Enable"), fraFax), 120, 270, 1200, 255), "chkEnableFax");
    lvwFaxContacts = Named(Place(new OwnFocusTreeView(fraFax), 120, 570, 2715, 1500), "lvwFaxContacts");
    ShowList(lvwFaxContacts, &setup.lvwFaxContacts);
    lvwFaxContacts->setAccessibleName(QStringLiteral("Fax Recipients"));
    chkEnableFax->setAccessibleName(QStringLiteral("Enable Fax"));
    cmdAddFaxAdr->setAccessibleName(QStringLiteral("Add to Fax Recipients"));
    cmdRemFaxAdr->setAccessibleName(QStringLiteral("Remove from Fax Recipients"));

    // The handlers below capture the page by reference; it is a member of the frame this view also
    // keeps a reference to, so it lives as long as the frame does.
    RecipientsPage &page = frame.recipients;
    // A row is chosen by a click, or by the keys that select it (the arrows, Space), and stays chosen
    // while it is selected: Ctrl+Space or a Ctrl+click that takes its highlight away leaves the list
    // with no choice, so Edit asks for one and Delete and "<--" do nothing. The row a list makes
    // current when it takes the focus, shown with a faint frame and no highlight, is not chosen either.
    const auto onRow = [this](QTreeView *view, auto handler) {
        // Turns the selection into the page's 1-based row number, 0 when nothing is selected;
        // selecting the third row gives 3. Only the first selected row counts.
        const auto chosen = [view] {
            const QModelIndexList rows = view->selectionModel()->selectedRows();
            return rows.isEmpty() ? 0 : rows.constFirst().row() + 1;
        };
        // Selection changes also come from render when it restores the stored choice; m_rendering
        // drops those, so the page's own stored selection is not echoed back to it as a click.
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, handler, chosen] {
            if (!m_rendering)
                handler(chosen());
        });
        // A click on a row that is already selected changes no selection, so clicked forwards it
        // as well. A click that does change the selection reaches the handler twice with the same
        // row, once through each signal.
        connect(view, &QAbstractItemView::clicked, this, [handler, chosen] { handler(chosen()); });
    };
    onRow(lvwMainContacts, [&page](int row) { page.lvwMainContacts_ItemClick(row); });
    onRow(lvwEmailContacts, [&page](int row) { page.lvwEmailContacts_ItemClick(row); });
    onRow(lvwFaxContacts, [&page](int row) { page.lvwFaxContacts_ItemClick(row); });
    connect(cmdNew, &QPushButton::clicked, this, [&page] { page.cmdNew_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [&page] { page.cmdEdit_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [&page] { page.cmdDelete_Click(); });
    connect(cmdAddEmailAdr, &QPushButton::clicked, this, [&page] { page.cmdAddEmailAdr_Click(); });
    connect(cmdRemEmailAdr, &QPushButton::clicked, this, [&page] { page.cmdRemEmailAdr_Click(); });
    connect(cmdAddFaxAdr, &QPushButton::clicked, this, [&page] { page.cmdAddFaxAdr_Click(); });
    connect(cmdRemFaxAdr, &QPushButton::clicked, this, [&page] { page.cmdRemFaxAdr_Click(); });
    // clicked fires only for the operator's action, not for setChecked in render, and the bool
    // becomes the 1 or 0 the page expects.
    connect(chkEnableEmail, &QCheckBox::clicked, this, [&page](bool on) { page.chkEnableEmail_Click(on ? 1 : 0); });
    connect(chkEnableFax, &QCheckBox::clicked, this, [&page](bool on) { page.chkEnableFax_Click(on ? 1 : 0); });
}

void RecipientsView::render()
{
    // Stays set until the end of render, covering every selection the Show calls make.
    m_rendering = true;
    const AlertSetup &setup = m_frame.engine().setup();
    const ContactsStore &store = m_frame.recipients.store;
    // Frame1[2] holds this page's enabled and visible state, as set by the frame's TabSet.
    Show(Frame1, m_frame.Frame1[2]);
    ShowSelection(lvwMainContacts, store.GI_intMainContactSel);
    ShowSelection(lvwEmailContacts, store.GI_intEmailContactSel);
    ShowSelection(lvwFaxContacts, store.GI_intFaxContactSel);
    {
        // The blockers keep restoring the stored switch state from being taken as operator input;
        // their scope ends before the lists are redrawn.
        const QSignalBlocker e(chkEnableEmail), f(chkEnableFax);
        // Only a stored 1 ticks the box; any other value shows it cleared.
        chkEnableEmail->setChecked(setup.chkEnableEmail == 1);
        chkEnableFax->setChecked(setup.chkEnableFax == 1);
    }
    // Each recipient list follows its own switch, judged by the same test of the stored value
    // being 1, so a list and its box never disagree after render.
    ShowSwitchedList(lvwEmailContacts, setup.chkEnableEmail == 1);
    ShowSwitchedList(lvwFaxContacts, setup.chkEnableFax == 1);
    // Cleared only after every selection is restored; from here, selection changes reach the page
    // again as the operator's choice.
    m_rendering = false;
}
