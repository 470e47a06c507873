#include "chamberui/ReadingsOnly.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>

ReadingsOnly::ReadingsOnly(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    for (QPushButton *b : window->findChildren<QPushButton *>())
        b->hide();
    // Every show of a widget, by whatever asks for it, ends in its ShowToParent event, before anything
    // is drawn: a button's is answered by hiding it again. Watching the application's events rather
    // than each button's also takes the buttons a page makes after this.
    QCoreApplication::instance()->installEventFilter(this);
}

bool ReadingsOnly::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShowToParent)
        if (auto *b = qobject_cast<QPushButton *>(watched); b && m_window->isAncestorOf(b))
            b->hide();
    return false;
}
