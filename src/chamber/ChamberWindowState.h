#pragma once
// The chamber window's own members that are neither controls nor link properties: the key-pad
// request, the message-line age, the hour mark of the hourly alert summary, the channel slots and
// frame-title prefixes of the chamber's model, and the window's own enabled state, caption and tag.
#include <QString>

#include "chamber/panels/PanelTable.h"

struct ChamberWindowState {
    // ----- the key-pad request (opened by a builder or the logging page, taken by the commit) -----
    // The command index the entry is for, as decimal text (the commit's mstrKeyPadIndex).
    QString m_strKeyPadCmdIndex;
    // 0 none, 1 value or set point, 3 log interval, 5 range limit, 6 Partlow input set-up code (the
    // commit's mintKeyPadMode).
    qint16 m_intKeyPadMode = 0;
    // The caption of the panel tab that Cancel selects; empty selects the first (mstrKeyPadReturnTab).
    QString m_strKeyPadTab;

    // ----- message line and status timer -----
    // Ticks the message line has aged: 0 after a message, -10 after a held one; the status timer
    // clears the line when it has passed 10.
    qint16 mintMsgAge = 0;
    // The connection hour the status timer last acted on (may be negative right after a connect).
    float hourMark = 0;

    // ----- chamber mode and channels (set up for the model; the decoders append units) -----
    // Until the chamber-mode set-up names them by the chamber's mode.
    QString mstrChan1Caption = QStringLiteral("Chan. 1");
    QString mstrChan2Caption = QStringLiteral("Chan. 2");
    // The data codes standing for the two channels of the chamber's model (-1: none).
    ChannelSlots channels;

    // ----- the trend chart -----
    // The chart is expanded over the window (the status panels then also show on the message line).
    bool mblnGraphExpanded = false;

    // ----- the window itself -----
    bool windowEnabled = true;
    QString caption;
    QString tag; // "<Width>,<Height>"
    int mousePointer = 0; // 0 default, 10 up-arrow
};
