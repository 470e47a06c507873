#include "coreui/MainWindowServices.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include "platform/TextRules.h"

namespace
{
MainWindowServices *g_services = nullptr;

bool IsKeptWindow(const QWidget *w)
{
    // A window closed with delete-on-close is gone even while its deletion is still pending.
    return w->isVisible() || !w->testAttribute(Qt::WA_DeleteOnClose);
}
} // namespace

void SetMainWindowServices(MainWindowServices *services)
{
    g_services = services;
}

MainWindowServices *GetMainWindowServices()
{
    return g_services;
}

void PShowStatusMsg(const QString &text, bool keep)
{
    if (g_services)
        g_services->PShowStatusMsg(text, keep);
}

QMdiArea *FMainMdiArea()
{
    return g_services ? g_services->MdiArea() : nullptr;
}

QList<QWidget *> FLoadedWindows()
{
    QList<QWidget *> windows;
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget *w : tops)
        if (w->objectName().startsWith(QLatin1String("frm"), Qt::CaseInsensitive) && IsKeptWindow(w))
            windows << w;
    for (QWidget *w : tops) {
        const QList<QMdiArea *> areas = w->findChildren<QMdiArea *>();
        for (QMdiArea *area : areas)
            for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::CreationOrder))
                if (sub->widget())
                    windows << sub->widget();
    }
    return windows;
}

QWidget *FFindForm(const QString &strFrmName)
{
    const QString name = TrimBlanks(strFrmName);
    if (name.isEmpty())
        return nullptr;
    for (QWidget *w : FLoadedWindows())
        if (TrimBlanks(w->objectName()).compare(name, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

bool IsFormOpen(const QString &strFrmName)
{
    return FFindForm(strFrmName) != nullptr;
}
