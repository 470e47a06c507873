#pragma once
// The notification-area icon: shows the engine's icon with the caption as its tip, and turns a click
// into the engine's tray message. Where the desktop has no tray (offscreen) there is no icon and the
// server runs on without it.
#include <QObject>
#include <QSystemTrayIcon>

class AlertEngine;

class AlertTray : public QObject
{
    Q_OBJECT
public:
    explicit AlertTray(AlertEngine &engine, QObject *parent = nullptr);
    bool isPresent() const { return m_icon != nullptr && m_icon->isVisible(); }

private:
    void onActivated(QSystemTrayIcon::ActivationReason reason);

    AlertEngine &m_engine;
    QSystemTrayIcon *m_icon = nullptr;
};
