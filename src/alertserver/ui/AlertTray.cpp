/*
 * Binds the engine's tray signals to a QSystemTrayIcon: trayAdded sets the icon and shows it,
 * trayChanged refreshes the icon and tooltip, and trayRemoved hides it. The icon index and tip are
 * read from the engine each time a signal fires. When no tray is available the constructor returns
 * early, m_icon stays null and nothing is connected.
 */
#include "alertserver/ui/AlertTray.h"

#include "alertserver/engine/AlertEngine.h"
#include "alertserver/ui/AlertIcons.h"

AlertTray::AlertTray(AlertEngine &engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
{
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    m_icon = new QSystemTrayIcon(this);
    connect(m_icon, &QSystemTrayIcon::activated, this, &AlertTray::onActivated);
    // m_icon is the context of these connections, so they end when the icon is destroyed together
    // with this object.
    connect(&engine, &AlertEngine::trayAdded, m_icon, [this] {
        m_icon->setIcon(AlertIcon(m_engine.TrayIcon));
        m_icon->show();
    });
    connect(&engine, &AlertEngine::trayChanged, m_icon, [this] {
        m_icon->setIcon(AlertIcon(m_engine.TrayIcon));
        m_icon->setToolTip(m_engine.TrayTip);
    });
    connect(&engine, &AlertEngine::trayRemoved, m_icon, &QSystemTrayIcon::hide);
}

void AlertTray::onActivated(QSystemTrayIcon::ActivationReason reason)
{
    // The left button's click and double click bring the window back; the right button does nothing.
    if (reason == QSystemTrayIcon::Trigger)
        m_engine.TrayMessage(514);
    else if (reason == QSystemTrayIcon::DoubleClick)
        m_engine.TrayMessage(515);
}
