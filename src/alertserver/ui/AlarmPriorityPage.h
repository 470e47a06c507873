#pragma once
// The Alarm Priority page without its widgets: one frame per sending level (0 High, 1 Mid, 2 Low)
// that edits the level's definition: send at once ("Immediate"), and a periodic report ("Once Every"
// hour, day or week at a set time). Accept puts the three definitions in force (GT_HighPri, GT_MidPri,
// GT_LowPri, read by the engine's intake and report clock) and stores them in SetupPriorityDef;
// Cancel reloads them.
//
// Each frame also carries six values (Send First, Send After, Reset at) in controls kept out of
// sight: loaded, kept and stored with the definition, used by nothing.
#include <QString>

#include <array>

#include "alertserver/engine/AlertErrors.h"
#include "alertserver/engine/AlertSetup.h"
#include "alertserver/ui/SetupControl.h"

class SetupPageHost;

struct PriorityFrame {
    SetupControl chkImmediate;
    SetupControl chkOnceEvery;
    SetupControl optMinute; // never shown: code 0 ("Minute") only comes from the table
    SetupControl optHour;
    SetupControl optDay;
    SetupControl optWeek;
    SetupControl lblSetTime;
    SetupControl cboHours;
    SetupControl cboMinutes;
    SetupControl lblHM;
    SetupControl lblMinutes;
    SetupControl cboWeekday;
    SetupControl lblDay;
    // Never shown (in a hidden frame below the frame's bottom edge): they only carry their values.
    SetupControl chkFirstXTimes;
    SetupControl cboFirstXTimes;
    SetupControl chkAfterXTimes;
    SetupControl cboAfterXTimes;
    SetupControl cboResetHours;
    SetupControl cboResetWeekday;
};

class AlarmPriorityPage
{
public:
    explicit AlarmPriorityPage(SetupPageHost &frame);

    using Control = SetupControl PriorityFrame::*;

    std::array<PriorityFrame, 3> fraPriorityDef;
    SetupControl cmdAcceptPriority;
    SetupControl cmdCancelPriority;

    // The operator's input, or the same change made by code; each runs the control's event when it
    // changes the control's value.
    void setCheck(int frame, Control box, int value);
    void chooseOption(int frame, Control option);
    void setComboText(int frame, Control combo, const QString &text);

    // Fills the frames from the definitions in force.
    void Fill();
    // Loads the definitions (DBInitAlarmPriSetup) and fills the frames when the load succeeded.
    void Load();
    bool changed() const { return cmdAcceptPriority.enabled || cmdCancelPriority.enabled; }
    void PAlarmPriorityDirty();
    void PAlarmPriorityClean();
    void cmdAcceptPriority_Click();
    void cmdCancelPriority_Click();
    // Stores the three definitions in force, all or none; false when that failed.
    bool DBAddPriority(ErrorInfo *error = nullptr);

    void chkOnceEvery_Click(int frame);
    void PPriorityLayoutHour(int frame);
    void PPriorityLayoutDay(int frame);
    void PPriorityLayoutWeek(int frame);

    // The number a list's typed text stands for: its leading number, rounded half to even; raises
    // Overflow beyond 16 bits.
    static qint16 FieldNumber(const QString &text);

    static const QString kNotStored;

private:
    PriorityDef &Definition(int frame);
    void FillFrame(int frame, const PriorityDef &def);
    void OptionClicked(int frame, Control option);
    void Layout(int frame, bool setTime, bool hours, int minutesLeft, bool weekday, bool minutesLabel,
        bool hm, bool day);

    SetupPageHost &m_frame;
};
