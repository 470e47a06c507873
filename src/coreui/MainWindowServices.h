#pragma once
// What the other windows use of the main window: its status line, the MDI area the chamber windows
// open in, and the list of loaded windows. The main window registers itself when it loads and
// unregisters when it goes; until then the status line goes nowhere and there is no MDI area.
#include <QList>
#include <QString>

class QMdiArea;
class QWidget;

class MainWindowServices
{
public:
    virtual ~MainWindowServices() = default;
    virtual void PShowStatusMsg(const QString &text, bool keep) = 0;
    virtual QMdiArea *MdiArea() const = 0;
};

void SetMainWindowServices(MainWindowServices *services);
MainWindowServices *GetMainWindowServices();

// The main window's status line: " " + text, cleared after about 5 s, or about 20 s when keep is set.
void PShowStatusMsg(const QString &text, bool keep = false);
// The main window's MDI area, or nullptr while there is no main window.
QMdiArea *FMainMdiArea();

// The loaded windows of the program: the MDI children of the main window and every other window whose
// name begins "frm" (the program's windows are named so) that has not been closed for good. A hidden
// window that is kept counts, as it is still loaded.
QList<QWidget *> FLoadedWindows();
// True when a loaded window has this name, both trimmed and compared without case; False for an
// empty name.
bool IsFormOpen(const QString &strFrmName);
// The first loaded window with this name (as IsFormOpen compares), else nullptr.
QWidget *FFindForm(const QString &strFrmName);
