#pragma once
// The Alarm Setup page without its widgets: the priority level of each of the eight alert categories
// (one option row each: High, Mid, Low, Ignore), the counters of alerts waiting for a periodic
// report, and Clear / Clear All that discard those waiting alerts (a clear the database refuses keeps
// the counters and says why in a box). Accept puts the levels in force (GS_strCatLevel, read by the
// engine for every alert it takes in) and stores them in SetupPriority; Cancel reloads them from the
// table.
#include <QString>

#include <array>

#include "alertserver/engine/AlertErrors.h"
#include "alertserver/ui/SetupControl.h"
#include "core/DbFailure.h"

class SetupPageHost;

class AlarmSetupPage
{
public:
    explicit AlarmSetupPage(SetupPageHost &frame);

    // The level chosen in each row: 0 optHi, 1 optMid, 2 optLow, 3 optIgnore.
    std::array<int, 8> optLevel;
    SetupControl cmdAcceptAlarmSetup;
    SetupControl cmdCancelAlarmSetup;

    // A click on a row's option (or a choice made by code): marks the page changed when it changes
    // the row's level.
    void optClick(int row, int level);

    // Chooses the option of each of the first `loaded` rows from its level in force.
    void Fill(int loaded);
    // Loads the levels (DBInitAlarmCatSetup), then fills the rows it loaded.
    void Load();
    bool changed() const { return cmdAcceptAlarmSetup.enabled || cmdCancelAlarmSetup.enabled; }
    void PAlarmSetupDirty();
    void PAlarmSetupClean();
    void cmdAcceptAlarmSetup_Click();
    void cmdCancelAlarmSetup_Click();
    // Stores GS_strCatLevel into the rows of SetupPriority, all or none; false when that failed.
    bool DBAddCatPriority(ErrorInfo *error = nullptr);

    void OnClearAlmCatClick(int index);
    void cmdClearAllAlmCat_Click();

    static const QString kNotStored;

private:
    void TellNotCleared(const DbFailure &failure);

    SetupPageHost &m_frame;
};
