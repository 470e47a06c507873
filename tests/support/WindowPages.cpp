#include "WindowPages.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace
{

// Each tab of every tab control shown, nested ones too; each tab control once.
void VisitPages(QWidget *window, const QString &page, QSet<QObject *> &visited,
    const std::function<void(const QString &)> &look)
{
    look(page);
    QList<QPointer<QWidget>> candidates;
    for (QWidget *w : window->findChildren<QWidget *>())
        candidates << w;
    for (QWidget *w : std::as_const(candidates)) {
        if (!w)
            continue;
        auto *tabs = qobject_cast<QTabWidget *>(w);
        auto *bar = qobject_cast<QTabBar *>(w);
        if (bar && qobject_cast<QTabWidget *>(bar->parentWidget()))
            continue;
        if ((!tabs && !bar) || !w->isVisibleTo(window) || visited.contains(w))
            continue;
        visited.insert(w);
        const int count = tabs ? tabs->count() : bar->count();
        const int start = tabs ? tabs->currentIndex() : bar->currentIndex();
        for (int i = 0; i < count; ++i) {
            if (i == start || !(tabs ? tabs->isTabEnabled(i) : bar->isTabEnabled(i)))
                continue;
            tabs ? tabs->setCurrentIndex(i) : bar->setCurrentIndex(i);
            QCoreApplication::processEvents();
            VisitPages(window, tabs ? tabs->tabText(i) : bar->tabText(i), visited, look);
        }
        tabs ? tabs->setCurrentIndex(start) : bar->setCurrentIndex(start);
        QCoreApplication::processEvents();
    }
}

} // namespace

void VisitEveryPage(QWidget *window, const std::function<void(const QString &page)> &look)
{
    QSet<QObject *> visited;
    VisitPages(window, QString(), visited, look);
}
