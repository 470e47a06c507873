#pragma once
// Lists that tell a screen reader of a new current row only while they have the focus. Qt tells it
// that a list's current row has the focus at every change of that row, whether the list has the focus
// or not: a row removed while the operator is on Delete, a line added to a log while the focus is
// elsewhere, a list lying hidden under a panel or on another page, or filled as its view opens, each
// pulled the screen reader away from the control the keys go to, or onto one that is not there. The
// focus coming to a list still tells its row.
#include <QAccessible>
#include <QListView>
#include <QTreeView>
#include <QTreeWidget>

template <class View>
class OwnFocusList : public View
{
public:
    using View::View;

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override
    {
        if (this->hasFocus() || !QAccessible::isActive()) {
            View::currentChanged(current, previous);
            return;
        }
        // What the view does besides telling: move the row's frame.
        QAbstractItemView::currentChanged(current, previous);
        this->viewport()->update();
    }
};

using OwnFocusTreeView = OwnFocusList<QTreeView>;
using OwnFocusListView = OwnFocusList<QListView>;
using OwnFocusTreeWidget = OwnFocusList<QTreeWidget>;
