#include "alertserver/ui/frmFaxEmail.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "alertserver/engine/AlertEngine.h"
#include "alertserver/ui/AlertIcons.h"
#include "coreui/OwnFocusList.h"
#include "coreui/CloseReason.h"
#include "alertserver/engine/AlertErrors.h"
#include "coreui/MsgBox.h"
#include "coreui/frmMsgBox.h"

namespace
{
SetupPages g_setupPages;

// Twips of the window's design, at the 15 twips a pixel the screens it was laid out on had.
constexpr int px(int twips)
{
    return twips / 15;
}

void showModel(QTreeView *view, ListViewModel *model)
{
    view->setModel(model);
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const auto widths = [view, model] {
        for (int c = 0; c < model->columns().size(); ++c) {
            const int w = model->columns().at(c).widthTwips;
            view->setColumnHidden(c, w == 0);
            if (w > 0)
                view->setColumnWidth(c, px(w));
        }
    };
    widths();
    QObject::connect(model, &QAbstractItemModel::modelReset, view, widths);
}

// A comm data list keeps its newest line selected and in view.
void showLog(QListView *view, LogListModel *model)
{
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, view, [view, model] {
        const QModelIndex last = model->index(model->rowCount() - 1);
        view->setCurrentIndex(last);
        view->scrollTo(last);
    });
}
} // namespace

void RegisterSetupPages(SetupPages pages)
{
    g_setupPages = std::move(pages);
}

frmFaxEmail::frmFaxEmail(AlertEngine &engine, QWidget *parent)
    : QMainWindow(parent)
    , m_engine(engine)
{
    setObjectName(QStringLiteral("frmFaxEmail"));
    setWindowTitle(QStringLiteral("Email & Fax"));
    // A fixed single border without a maximize button.
    setWindowFlags(
        (windowFlags() | Qt::CustomizeWindowHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
        & ~Qt::WindowMaximizeButtonHint);

    QMenu *setupMenu = menuBar()->addMenu(QStringLiteral("&Setup"));
    m_mnuSetup = setupMenu->addAction(QStringLiteral("Set-up..."), this, &frmFaxEmail::mnuSetup_Click);
    m_mnuSetup->setObjectName(QStringLiteral("mnuSetup"));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    setCentralWidget(m_tabs);
    m_tabs->addTab(historyPage(0), QStringLiteral("Email History"));
    m_tabs->addTab(historyPage(1), QStringLiteral("Fax History"));

    // The engine's own questions (the fax Enable box without a device) come up over this window.
    m_engine.setOperator(this);
    connect(&m_engine, &AlertEngine::noticeChanged, this, &frmFaxEmail::renderNotice);
    connect(&m_engine, &AlertEngine::hideRequested, this, &QWidget::hide);
    connect(&m_engine, &AlertEngine::restoreRequested, this, [this] {
        showNormal();
        raise();
        activateWindow();
    });
    connect(&m_engine, &AlertEngine::ended, this, [this] {
        m_ended = true;
        close();
    });
    renderNotice();
}

frmFaxEmail::~frmFaxEmail()
{
    if (m_engine.Operator() == this)
        m_engine.setOperator(nullptr);
}

QWidget *frmFaxEmail::historyPage(int index)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Frame1_%1").arg(index));
    auto *box = new QVBoxLayout(page);
    box->setContentsMargins(4, 4, 4, 4);
    box->setSpacing(2);

    box->addWidget(new QLabel(QStringLiteral("Sent History:"), page));
    m_lvwHist[index] = new OwnFocusTreeView(page);
    m_lvwHist[index]->setObjectName(QStringLiteral("lvwHist_%1").arg(index));
    showModel(m_lvwHist[index], &m_engine.lvwHist[index]);
    box->addWidget(m_lvwHist[index], 3);
    // Each list is named by the caption above it.
    m_lvwHist[index]->setAccessibleName(QStringLiteral("Sent History"));

    box->addWidget(new QLabel(QStringLiteral("Send Queue:"), page));
    m_lvwSendQue[index] = new OwnFocusTreeView(page);
    m_lvwSendQue[index]->setObjectName(
        index == 0 ? QStringLiteral("lvwSendEmailQue") : QStringLiteral("lvwSendFaxQue"));
    showModel(m_lvwSendQue[index], index == 0 ? &m_engine.lvwSendEmailQue : &m_engine.lvwSendFaxQue);
    box->addWidget(m_lvwSendQue[index], 2);
    m_lvwSendQue[index]->setAccessibleName(QStringLiteral("Send Queue"));

    box->addWidget(new QLabel(QStringLiteral("Comm Data :"), page));
    m_lstComm[index] = new OwnFocusListView(page);
    m_lstComm[index]->setObjectName(
        index == 0 ? QStringLiteral("lstEmailStatus") : QStringLiteral("lstFaxStatus"));
    showLog(m_lstComm[index], index == 0 ? &m_engine.log().lstEmailStatus : &m_engine.log().lstFaxStatus);
    box->addWidget(m_lstComm[index], 2);
    m_lstComm[index]->setAccessibleName(QStringLiteral("Comm Data"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *clear = new QPushButton(QStringLiteral("Clear Hist"), page);
    clear->setObjectName(QStringLiteral("cmdClear_%1").arg(index));
    auto *clearQueue = new QPushButton(QStringLiteral("Clear Que"), page);
    clearQueue->setObjectName(QStringLiteral("cmdClearQueue_%1").arg(index));
    connect(clear, &QPushButton::clicked, this, [this, index] { m_engine.cmdClear_Click(index); });
    connect(clearQueue, &QPushButton::clicked, this, [this, index] { m_engine.cmdClearQueue_Click(index); });
    buttons->addWidget(clear);
    buttons->addWidget(clearQueue);
    box->addLayout(buttons);
    return page;
}

void frmFaxEmail::Form_Load()
{
    m_engine.Form_Load();
    if (g_setupPages.addPages)
        g_setupPages.addPages(*this);
    m_mnuSetup->setEnabled(bool(g_setupPages.show));
    m_tabs->setCurrentIndex(0);
    // The release size of the window, 8100 x 5625 twips; the server lives minimized or in the tray.
    resize(px(8100), px(5625) + menuBar()->sizeHint().height());
    setFixedSize(size());
    showMinimized();
}

void frmFaxEmail::mnuSetup_Click()
{
    if (g_setupPages.show)
        g_setupPages.show(*this);
}

int frmFaxEmail::ProfileMsgBox(const QString &prompt, int buttons, const QString &title)
{
    try {
        return FShowMsgBox(this, prompt, qint16(buttons), title);
    } catch (...) {
        LogError(&m_engine.log(), QStringLiteral("ProfileMsgBox"));
        return 0;
    }
}

void frmFaxEmail::Warning(const QString &text, const QString &title)
{
    MsgBox(text, QMessageBox::Ok, title);
}

void frmFaxEmail::renderNotice()
{
    setWindowTitle(m_engine.Caption);
    setWindowIcon(AlertIcon(m_engine.WindowIcon));
}

void frmFaxEmail::closeEvent(QCloseEvent *event)
{
    if (m_ended) {
        event->accept();
        return;
    }
    if (m_engine.Close(FCloseReason(this)))
        event->accept();
    else
        event->ignore();
}

void frmFaxEmail::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        m_engine.Form_Resize();
}

void frmFaxEmail::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        m_engine.Form_Resize();
    }
}
