#pragma once
// What the Quarlex control shows, as plain state: the control computes it, the Qt page renders it.
// Colours are numbers in blue-green-red order (&H0000FF red); two system colours stand for the
// button face and the window background.
#include <QDateTime>
#include <QString>

#include <array>
#include <vector>

namespace QuarlexColor
{
constexpr quint32 Lit = 0x00FF00; // green
constexpr quint32 Dark = 0x0000FF; // red
constexpr quint32 White = 0xFFFFFF;
constexpr quint32 Yellow = 0x00FFFF;
constexpr quint32 Black = 0x000000;
constexpr quint32 SensorError = 0x8080FF;
constexpr quint32 PreviousCommand = 0xC0FFC0;
constexpr quint32 ButtonFace = 0x8000000F;
constexpr quint32 WindowBackground = 0x80000005;
} // namespace QuarlexColor

struct QuarlexLogRow {
    QString item; // the row number when it was added
    QString source;
    QString message;
    QDateTime time; // last report
};

// Adds a message to the log as the control's message log does: a text already listed (as a source or
// a message) only renews its row's time; a full log (50 rows) is emptied first; rows are numbered
// when added and sorted on that number as text, newest first. Returns the selected row.
int AddLogMessage(
    std::vector<QuarlexLogRow> &log, const QString &source, const QString &message, const QDateTime &now);

struct QuarlexView {
    bool enabled = false;

    // The tab strip: 1 "Quarlex Info", 2 "Export Enables", 3 "Master", 4..12 "S1".."S9".
    int selectedTab = 1;
    bool tabsEnabled = false;
    bool tabsVisible = true;
    int shownPage = 1; // fratabs index 0..3, -1 none
    bool commStatusOpen = false; // the Communication Status page over the whole control

    // Info page.
    std::array<QString, 5> lblquarlex;
    std::array<quint32, 5> lblquarlexBack { QuarlexColor::White, QuarlexColor::White, QuarlexColor::White,
        QuarlexColor::White, QuarlexColor::White };
    QString lblCurRd;
    quint32 promptBack = QuarlexColor::ButtonFace;
    QString txtTCPIP;
    bool txtEnabled = true;
    bool connectEnabled = false;
    bool connectVisible = true;
    bool disconnectEnabled = false;
    bool acceptEnabled = false;
    bool acceptVisible = true;
    std::array<quint32, 4> leds { QuarlexColor::Dark, QuarlexColor::Dark, QuarlexColor::Dark,
        QuarlexColor::Dark };

    // Export page.
    std::array<int, 10> chkValue {};
    std::array<bool, 10> chkEnabled {};
    std::array<QString, 10> lblUnit;
    std::array<quint32, 10> lblUnitBack {};

    // Sensor page (index 0..16 for elements 1..17).
    QString sensorCaption;
    bool sensorLabelsVisible = false;
    std::array<QString, 17> lblSentype;
    std::array<QString, 17> lblSenVal;
    std::array<quint32, 17> senValBack {};
    std::array<quint32, 17> senValFore {};

    // Communication Status page: counters 0..5, then current and previous command.
    std::array<QString, 8> lblStsValue;
    std::array<QString, 2> txtRawData;

    // The message log, in display order (the newest number first).
    std::vector<QuarlexLogRow> log;
    int selectedLogRow = -1;
};
