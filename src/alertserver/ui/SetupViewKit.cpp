/*
 * Implements the helpers that place the set-up controls and show their state. Every typed Show
 * first applies the widget-level state (enabled, visible, bold, moved left edge) through
 * Show(QWidget*). It then sets the text or value only when it differs, with the widget's signals
 * blocked, so render() can run after every change without feeding values back into the pages. The
 * list helpers set up a report view over a ListViewModel once, then show the page's chosen row and
 * its on or off state.
 */
#include "alertserver/ui/SetupViewKit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeView>

#include "alertserver/engine/ListViewModel.h"

namespace SetupViewKit
{

QLabel *Label(QWidget *parent, const QString &text, int left, int top, int width, int height)
{
    return Place(new QLabel(text, parent), left, top, width, height);
}

// The font is replaced only when its boldness differs, so any other font setting is kept. A
// negative left means code never moved the control and the designed position stays; for example, a
// left of 3960 moves it to x = 264 pixels.
void Show(QWidget *w, const SetupControl &c)
{
    w->setEnabled(c.enabled);
    w->setVisible(c.visible);
    if (w->font().bold() != c.bold) {
        QFont f = w->font();
        f.setBold(c.bold);
        w->setFont(f);
    }
    if (c.left >= 0 && w->x() != px(c.left))
        w->move(px(c.left), w->y());
}

void ShowText(QLineEdit *w, const QString &text)
{
    if (w->text() == text)
        return;
    const QSignalBlocker hold(w);
    w->setText(text);
    // A text put in by the program reads from its start; the operator's own typing keeps its cursor.
    if (!w->hasFocus())
        w->setCursorPosition(0);
}

void ShowText(QPlainTextEdit *w, const QString &text)
{
    if (w->toPlainText() == text)
        return;
    const QSignalBlocker hold(w);
    w->setPlainText(text);
}

void Show(QLineEdit *w, const SetupControl &c)
{
    Show(static_cast<QWidget *>(w), c);
    ShowText(w, c.text);
}

void Show(QLabel *w, const SetupControl &c)
{
    Show(static_cast<QWidget *>(w), c);
    if (w->text() != c.text)
        w->setText(c.text);
}

void Show(QAbstractButton *w, const SetupControl &c)
{
    Show(static_cast<QWidget *>(w), c);
    const QSignalBlocker hold(w);
    // A check box or option is checked only for value 1; 0 or any other value unchecks it. An
    // empty text keeps the checkable's designed caption, while a push button's caption always
    // follows the control's text.
    if (w->isCheckable()) {
        if (w->isChecked() != (c.value == 1))
            w->setChecked(c.value == 1);
        if (!c.text.isEmpty() && w->text() != c.text)
            w->setText(c.text);
    } else if (w->text() != c.text) {
        w->setText(c.text);
    }
}

void Show(QComboBox *w, const SetupControl &c)
{
    Show(static_cast<QWidget *>(w), c);
    if (w->currentText() == c.text)
        return;
    const QSignalBlocker hold(w);
    w->setEditText(c.text);
}

// Column widths come from the model's columns in twips. They are set again after every model
// reset, so the columns present after a reset also get their widths.
void ShowList(QTreeView *view, ListViewModel *model)
{
    view->setModel(model);
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->header()->setStretchLastSection(false);
    const auto widths = [view, model] {
        for (int c = 0; c < model->columns().size(); ++c)
            view->setColumnWidth(c, px(model->columns().at(c).widthTwips));
    };
    widths();
    QObject::connect(model, &QAbstractItemModel::modelReset, view, widths);
}

// The row counts from 1, so row 3 selects model row 2. A value below 1 or past the last row clears
// the selection instead. The selection model's signals are held, so handlers connected to them
// never see this change. The viewport is therefore repainted here by hand.
void ShowSelection(QTreeView *view, int row)
{
    QItemSelectionModel *selection = view->selectionModel();
    const QSignalBlocker hold(selection);
    if (row >= 1 && row <= view->model()->rowCount()) {
        const QModelIndex index = view->model()->index(row - 1, 0);
        selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        // No row chosen: none is highlighted, and the current row stays where the keys left it, so
        // Space chooses it again and the arrows go on from it.
        selection->clearSelection();
    }
    view->viewport()->update();
}

// The colours come from a default palette and not from the view's own, and all three colour groups
// get the same ones, so the list looks the same whether or not it has focus. When off, the
// background takes the button colour and the text takes the disabled text colour.
void ShowSwitchedList(QTreeView *view, bool on)
{
    view->setEnabled(on);
    QPalette p = view->palette();
    const QPalette system;
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        p.setColor(group, QPalette::Base,
            on ? system.color(QPalette::Active, QPalette::Base)
               : system.color(QPalette::Active, QPalette::Button));
        p.setColor(group, QPalette::Text,
            on ? system.color(QPalette::Active, QPalette::Text)
               : system.color(QPalette::Disabled, QPalette::Text));
    }
    view->setPalette(p);
}

} // namespace SetupViewKit
