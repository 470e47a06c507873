#pragma once
// Ovelin's one window: the engine's history pages (sent history, send queue and comm data of e-mail
// and fax) on the tab control SSTab1, the caption and icon of the notice colour, and the close
// handling (the close box hides the window in the tray). The set-up pages join SSTab1 through the
// seam below.
#include <QMainWindow>

#include <array>
#include <functional>

#include "alertserver/engine/AlertOperator.h"

class AlertEngine;
class QAction;
class QListView;
class QPushButton;
class QTabWidget;
class QTreeView;
class frmFaxEmail;

// The set-up pages (recipients, comm and modem set-up, alarm categories, priorities) are a part of
// their own. addPages puts their pages on SSTab1 when the window loads; show brings them up from the
// window's Setup menu. Without a registration the menu entry is disabled.
struct SetupPages {
    std::function<void(frmFaxEmail &window)> addPages;
    std::function<void(frmFaxEmail &window)> show;
};
void RegisterSetupPages(SetupPages pages);

// The window is the engine's operator while it exists: the engine's questions come up over it, and the
// senders' warnings go through it.
class frmFaxEmail : public QMainWindow, public AlertOperator
{
    Q_OBJECT
public:
    explicit frmFaxEmail(AlertEngine &engine, QWidget *parent = nullptr);
    ~frmFaxEmail() override;

    AlertEngine &engine() { return m_engine; }
    QTabWidget *SSTab1() const { return m_tabs; }

    // Loads the engine, builds the pages and shows the window minimized, as the server starts.
    void Form_Load();

    // The window's message box (frmMsgBox) for the set-up pages: Buttons in the old numbering (0 OK
    // alone, 1 OK and Cancel, 4 Yes and No, plus icon bits); returns 1 OK, 2 Cancel, 6 Yes, 7 No, and 0
    // after an error. An empty title takes the window's caption.
    int ProfileMsgBox(const QString &prompt, int buttons, const QString &title) override;
    // The test sends' warnings: a plain box with OK.
    void Warning(const QString &text, const QString &title) override;

    // Runs the Setup menu entry.
    void mnuSetup_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *historyPage(int index);
    void renderNotice();

    AlertEngine &m_engine;
    QTabWidget *m_tabs = nullptr;
    QAction *m_mnuSetup = nullptr;
    std::array<QTreeView *, 2> m_lvwHist {};
    std::array<QTreeView *, 2> m_lvwSendQue {};
    std::array<QListView *, 2> m_lstComm {};
    bool m_shownOnce = false;
    bool m_ended = false;
};
