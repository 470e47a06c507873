#pragma once
// Keeps a menu that Alt and its access key opened from closing on that same Alt press arriving late.
//
// While a screen reader listens, the desktop's accessibility bridge holds every key press and release
// until the accessibility registry has seen it, but Qt matches an access key as the key arrives. When
// the registry is slow to answer (its bus busy, as in the seconds after start while the chamber windows
// name their controls), Alt+P opens the Ports menu first and the Alt press that began it comes after;
// a menu closes on an Alt press, so the menu the operator opened vanished and the keys that followed
// opened nothing. An Alt pressed while the Alt that opened the menu is still down is that late press,
// and the guard drops it; an Alt pressed anew, once Alt was let go, closes the menu as on any menu.
#include <QObject>

class QMenu;
class QMenuBar;

class MenuAltKeyGuard : public QObject
{
public:
    // Guards the menus of the bar and their submenus; the guard lives as long as the bar.
    static void Install(QMenuBar *bar);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit MenuAltKeyGuard(QObject *parent);
    void Guard(QMenu *menu, bool fromBar);

    // Alt was down when a menu of the bar opened, and no Alt release has reached the menus since.
    bool m_altDown = false;
};
