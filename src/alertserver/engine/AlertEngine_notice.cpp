// The notice colour: caption and icon of the window and of the tray icon. Black means nothing to
// report, green that messages were sent, red that a send failed for good; with news the icon flashes
// between black and the colour until the user brings the window up.
#include "alertserver/engine/AlertEngine.h"

#include "alertserver/engine/AlertErrors.h"

QString AlertEngine::TrayTipOf(const QString &caption)
{
    return caption.left(64).leftJustified(64, u' ');
}

void AlertEngine::SetNotice(int state, const QString &caption, int icon)
{
    GI_intNoticeState = state;
    Caption = caption;
    WindowIcon = icon;
    emit noticeChanged();
}

void AlertEngine::SysTrayUpdate()
{
    try {
        TrayIcon = WindowIcon;
        TrayTip = TrayTipOf(Caption);
        // Before the icon exists (or after it is gone) the refresh is dropped, as the shell drops it.
        if (trayPresent)
            emit trayChanged();
    } catch (...) {
        LogError(&m_log, QStringLiteral("SysTrayUpdate"));
    }
}

void AlertEngine::Flash(int colour)
{
    try {
        if (m_flashPhase == 0) {
            WindowIcon = 1;
            m_flashPhase = 1;
        } else {
            WindowIcon = colour == 1 ? 2 : 3;
            m_flashPhase = 0;
        }
        emit noticeChanged();
        SysTrayUpdate();
    } catch (...) {
        LogError(&m_log, QStringLiteral("Flash"));
    }
}

void AlertEngine::IconUpdate()
{
    try {
        const int e = GI_intEmailStatus;
        const int f = GI_intFaxStatus;
        // Failed beats sent beats sending beats idle; any other pair keeps the last state.
        int overall = m_lastOverall;
        if (e == 0 && f == 0)
            overall = 0;
        if (e == 1 || f == 1)
            overall = 1;
        if (e == 3 || f == 3)
            overall = 3;
        if (e == 4 || f == 4)
            overall = 4;
        m_lastOverall = overall;
        const int notice = GI_intNoticeState;
        switch (overall) {
        case 0:
            if (notice == 1 || notice == 2)
                Flash(notice);
            break;
        case 1:
            if (notice == 0) {
                WindowIcon = 1;
                Caption = QStringLiteral("Sending Message");
            } else if (notice == 1) {
                Caption = QStringLiteral("Messages Sent: Sending New");
                Flash(1);
            } else if (notice == 2) {
                Caption = QStringLiteral("Send Failed: Sending New");
                Flash(2);
            }
            break;
        case 3:
            if (notice == 0) {
                GI_intNoticeState = 1;
                Caption = QStringLiteral("Messages Sent");
            } else if (notice == 1) {
                Caption = QStringLiteral("Messages Sent");
            } else if (notice == 2) {
                Caption = QStringLiteral("Send Failed: Other Messages Sent");
            }
            break;
        case 4:
            if (notice == 0) {
                GI_intNoticeState = 2;
                Caption = QStringLiteral("Send Failed");
            } else if (notice == 2) {
                Caption = QStringLiteral("Send Failed");
            }
            break;
        default:
            break;
        }
        emit noticeChanged();
        if (overall != m_trayOverall) {
            SysTrayUpdate();
            m_trayOverall = overall;
        }
    } catch (...) {
        LogError(&m_log, QStringLiteral("IconUpdate"));
    }
}

void AlertEngine::TrayMessage(int message)
{
    try {
        if (message != 514 && message != 515)
            return;
        SetNotice(0, QStringLiteral("Chamber Ovelin"), 1);
        SysTrayUpdate();
        emit restoreRequested();
    } catch (...) {
        LogError(&m_log, QStringLiteral("Form_MouseMove"));
    }
}
