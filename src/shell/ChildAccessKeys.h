#pragma once
// The access keys of the controls in the main window's active child window come before the menu bar's.
//
// A child window's buttons carry access keys of their own ("< &Back", "&Back Space", "&OK"), and some
// share their letter with a menu of the main window ("Cham&bers", "&Ports"). Qt matches every access
// key of the main window at once and hands such a clash to the menu bar, so Alt+B with a wizard open
// opened the Chambers menu instead of pressing Back. As the program was designed, a window handles its own
// controls' access keys before the frame's menu sees the key: while the focus is inside a child, an
// Alt+letter that a shown, enabled button, check box or radio button of that child (or a label with a
// buddy) carries acts on that control as its own access key does, and no menu opens. Any other
// Alt+letter, and every Alt+letter with the focus outside the children, still opens its menu.
#include <QObject>

class QKeyEvent;
class QMdiArea;
class QWidget;

class ChildAccessKeys : public QObject
{
public:
    // Takes the access keys for the children of area; lives as a child of area.
    explicit ChildAccessKeys(QMdiArea *area);
    ~ChildAccessKeys() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The controls of the child holding focus whose access key is the key pressed, in the child's
    // order; none where the key is no plain Alt+letter or the focus is not in a child of the area.
    QList<QWidget *> Owners(QWidget *focus, const QKeyEvent *key) const;

    QMdiArea *m_area;
};
