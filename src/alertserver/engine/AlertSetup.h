#pragma once
// The set-up state the engine works from: recipients and their enable boxes, the mail server and
// return address, the modem settings, the level of each alert category, the three priority
// definitions, and the Alarm Setup page's counters and labels. The engine loads it when the window
// loads; the set-up pages edit it and store it. Plain state with no widgets: the pages are views.
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

#include "alertserver/engine/ListViewModel.h"

// One priority definition (a row of SetupPriorityDef); the defaults are those before loading.
struct PriorityDef {
    bool Immediate = false;
    qint32 OnceEvery = -1; // -1 None, 0 Minute, 1 Hourly, 2 Daily, 3 Weekly
    qint16 OnceEveryHourMin = 0;
    qint16 OnceEveryDayHour = 1;
    qint16 OnceEveryWeekDay = 0; // 0 Sunday .. 6 Saturday
    bool SendFirstEnabled = false;
    bool SendAfterEnabled = false;
    qint16 SendFirst = 0;
    qint16 SendAfter = 0;
    qint16 ResetHour = 1;
    qint16 ResetDay = 0;
    bool operator==(const PriorityDef &) const = default;
};

// A contact as it moves between the panel, the lists and the table. ListID chooses the list a
// duplicate check searches: 0 main, 1 e-mail, 2 fax.
struct ContactInfo {
    QString LastName;
    QString FirstName;
    QString EmailName;
    QString FaxNumber;
    QString Notes;
    qint16 ListID = 0;
};

class AlertSetup : public QObject
{
    Q_OBJECT
public:
    explicit AlertSetup(QObject *parent = nullptr);

    // Recipients: every contact; the e-mail recipients (Last, First, Email); the fax recipients
    // (Last, First, Fax as ten digits).
    ListViewModel lvwMainContacts;
    ListViewModel lvwEmailContacts;
    ListViewModel lvwFaxContacts;

    // The two Enable boxes (1 ticked). The engine's SetEnableEmail / SetEnableFax run their click
    // actions; these are the values they leave.
    int chkEnableEmail = 0;
    int chkEnableFax = 0;

    // Comm Setup boxes: read by the senders at the moment a send starts, accepted or not.
    QString txtMailServer;
    QString txtFrom;
    QString txtFromName;
    QString txtFaxStation;
    quint16 mailServerPort = 25;

    // Modem settings: the init string box and the class option (0 Auto Select, 1 Class 1, 2 Class 2,
    // 3 Class 2.0); the fax device found by the last search and its text.
    QString txtConStr = QStringLiteral("AT&FE0V1&C1&D2S0=0");
    int optModemClass = 0;
    std::array<QString, 4> optModemClassCaption = { QStringLiteral("Auto Select (Default)"),
        QStringLiteral("Class 1"), QStringLiteral("Class 2"), QStringLiteral("Class 2.0") };
    QString txtFaxDevice;
    QString GS_strFaxDevice;
    bool GB_blnFaxDeviceFound = false;
    // The device search under way: ports asked so far of the ports to ask (total 0: no search).
    int faxSearchAsked = 0;
    int faxSearchTotal = 0;
    int m_blnDetailLog = 0;

    // The level of each category as text ("0" High .. "3" Ignore), in category order.
    std::array<QString, 8> GS_strCatLevel;
    // The definitions of levels 0 High, 1 Mid and 2 Low in force.
    PriorityDef GT_HighPri;
    PriorityDef GT_MidPri;
    PriorityDef GT_LowPri;
    // What the last loads gave the pages: how many categories got their level, and whether the
    // definitions loaded (the Alarm Priority page is filled only then).
    int catLevelsLoaded = 0;
    bool priorityDefsLoaded = false;

    // Alarm Setup page: the category labels (a client may rename them) and the queued-alarm counters.
    std::array<QString, 8> lblErrCata;
    std::array<QString, 8> lblQueuedAlarms;
    // The test fields of the Comm Setup page, preset when the window loads.
    QString txtTestEMailTo;
    QString txtTestEMailSubject;
    QString txtTestEMailMessage;
    QString txtTestRcpFName;
    QString txtTestFaxNumber;
    QString txtTestFaxMessage;

    // The version line of the Alarm Priority page.
    QString lblAppVersion = QStringLiteral("* Ovelin Application: Version");

    // Tells views that a value above changed (lists signal through their models).
    void notifyChanged() { emit changed(); }

signals:
    void changed();
};
