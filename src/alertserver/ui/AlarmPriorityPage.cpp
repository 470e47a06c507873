/*
 * Keeps the three priority frames (High, Mid, Low) as plain SetupControl values and moves their
 * state between those frames and the engine's definitions. Operator input arrives through
 * setCheck, chooseOption and setComboText. Each changes a control only when its value differs,
 * then runs the matching event: Once Every and the period options lay out the time fields, and
 * each change marks the page, enabling Accept and Cancel. Load fills the frames from the
 * definitions in force and then clears that mark. Accept copies the frames back into the
 * definitions, puts them in force and stores them in one transaction, leaving the page marked when
 * the store fails.
 */
#include "alertserver/ui/AlarmPriorityPage.h"

#include <QSqlQuery>

#include "alertserver/engine/AlertEngine.h"
#include "alertserver/engine/AlertText.h"
#include "alertserver/ui/SetupPageHost.h"
#include "core/DbAccess.h"
#include "platform/TextRules.h"

// The %1 takes the failed store's error description; the text tells the operator the new
// definitions already apply.
const QString AlarmPriorityPage::kNotStored
    = QStringLiteral("The priority definitions were not saved: %1\r\n\r\nThey are in force until the server "
                     "ends. Press Accept to save them again, or Cancel to go back to the saved ones.");

namespace
{
// Indexed by the stored OnceEvery code (0 Minute, 1 Hour, 2 Day, 3 Week), so FillFrame picks the
// option with kPeriods.at(code) and Accept maps back the same way; reordering the entries would
// break both.
const std::array<AlarmPriorityPage::Control, 4> kPeriods
    = { &PriorityFrame::optMinute, &PriorityFrame::optHour, &PriorityFrame::optDay, &PriorityFrame::optWeek };

// The controls "Once Every" enables and disables.
const std::array<AlarmPriorityPage::Control, 7> kPeriodControls
    = { &PriorityFrame::optMinute, &PriorityFrame::optHour, &PriorityFrame::optDay, &PriorityFrame::optWeek,
          &PriorityFrame::cboHours, &PriorityFrame::cboMinutes, &PriorityFrame::cboWeekday };
} // namespace

// Sets what shows before any load: each frame starts with Day chosen, Minute hidden, the time
// fields and occurrence fields hidden, and both buttons disabled so changed() reads false.
AlarmPriorityPage::AlarmPriorityPage(SetupPageHost &frame)
    : m_frame(frame)
{
    for (PriorityFrame &f : fraPriorityDef) {
        f.chkImmediate.text = QStringLiteral("Immediate");
        f.chkOnceEvery.text = QStringLiteral("Once Every");
        f.optMinute.text = QStringLiteral("Minute");
        f.optMinute.visible = false;
        f.optHour.text = QStringLiteral("Hour");
        f.optDay.text = QStringLiteral("Day");
        f.optDay.value = 1;
        f.optWeek.text = QStringLiteral("Week");
        f.lblSetTime.text = QStringLiteral("Set Time:");
        f.cboHours.text = QStringLiteral("23");
        f.cboMinutes.text = QStringLiteral("59");
        // The Day layout's position; PPriorityLayoutHour moves it to 600.
        f.cboMinutes.left = 1200;
        f.lblHM.text = QStringLiteral(" H/M");
        f.lblMinutes.text = QStringLiteral("Minutes");
        f.cboWeekday.text = QStringLiteral("Sunday");
        f.lblDay.text = QStringLiteral(" Day");
        for (Control c : { &PriorityFrame::lblSetTime, &PriorityFrame::cboHours, &PriorityFrame::cboMinutes,
                 &PriorityFrame::lblHM, &PriorityFrame::lblMinutes, &PriorityFrame::cboWeekday,
                 &PriorityFrame::lblDay })
            (f.*c).visible = false;
        f.chkFirstXTimes.text = QStringLiteral("Send First");
        f.cboFirstXTimes.text = QStringLiteral("10");
        f.chkAfterXTimes.text = QStringLiteral("Send After");
        f.cboAfterXTimes.text = QStringLiteral("10");
        f.cboResetHours.text = QStringLiteral("12:00");
        f.cboResetWeekday.text = QStringLiteral("Wednesday");
        for (Control c : { &PriorityFrame::chkFirstXTimes, &PriorityFrame::cboFirstXTimes, &PriorityFrame::chkAfterXTimes,
                 &PriorityFrame::cboAfterXTimes, &PriorityFrame::cboResetHours, &PriorityFrame::cboResetWeekday })
            (f.*c).visible = false;
    }
    fraPriorityDef[0].lblMinutes.text = QStringLiteral(" Minutes");
    cmdAcceptPriority.text = QStringLiteral("Accept");
    cmdCancelPriority.text = QStringLiteral("Cancel");
    cmdAcceptPriority.enabled = cmdCancelPriority.enabled = false;
}

// Frame 0 maps to the High definition, 1 to Mid, and any other number to Low; the reference points
// into the engine's setup, so writes through it are in force at once.
PriorityDef &AlarmPriorityPage::Definition(int frame)
{
    AlertSetup &setup = m_frame.engine().setup();
    return frame == 0 ? setup.GT_HighPri : frame == 1 ? setup.GT_MidPri : setup.GT_LowPri;
}

qint16 AlarmPriorityPage::FieldNumber(const QString &text)
{
    return CheckedInt16(Val(text));
}

// ---- Input ---------------------------------------------------------------------------------------------

void AlarmPriorityPage::setCheck(int frame, Control box, int value)
{
    // at() throws std::out_of_range for a frame outside 0..2.
    SetupControl &c = fraPriorityDef.at(frame).*box;
    // An unchanged value runs no event, so setting the same value again neither lays out fields
    // nor marks the page.
    if (c.value == value)
        return;
    c.value = value;
    // Once Every runs its own Click, which marks the page after laying out the fields; every other
    // box only marks it.
    if (box == &PriorityFrame::chkOnceEvery)
        chkOnceEvery_Click(frame);
    else
        PAlarmPriorityDirty();
}

void AlarmPriorityPage::chooseOption(int frame, Control option)
{
    PriorityFrame &f = fraPriorityDef.at(frame);
    // Choosing the option already chosen runs nothing.
    if ((f.*option).value == 1)
        return;
    // Keeps exactly one period chosen: the picked option becomes 1 and the other three become 0
    // before its Click runs.
    for (Control c : kPeriods)
        (f.*c).value = c == option ? 1 : 0;
    OptionClicked(frame, option);
}

void AlarmPriorityPage::setComboText(int frame, Control combo, const QString &text)
{
    SetupControl &c = fraPriorityDef.at(frame).*combo;
    if (c.text == text)
        return;
    c.text = text;
    PAlarmPriorityDirty();
}

// The Click of a period option: Minute does nothing; the others mark the page and, while chosen, lay
// out their time fields.
void AlarmPriorityPage::OptionClicked(int frame, Control option)
{
    if (option == &PriorityFrame::optMinute)
        return;
    PAlarmPriorityDirty();
    // Only the chosen option lays out its fields; both callers pass an option that is at 1.
    if ((fraPriorityDef.at(frame).*option).value != 1)
        return;
    // Anything other than Hour or Day here is Week, since Minute returned above.
    if (option == &PriorityFrame::optHour)
        PPriorityLayoutHour(frame);
    else if (option == &PriorityFrame::optDay)
        PPriorityLayoutDay(frame);
    else
        PPriorityLayoutWeek(frame);
}

void AlarmPriorityPage::chkOnceEvery_Click(int frame)
{
    try {
        PriorityFrame &f = fraPriorityDef.at(frame);
        // Ticking enables the period options and time lists, then replays the chosen option's
        // Click so its time fields reappear in their layout; unticking disables them and hides
        // every time field.
        if (f.chkOnceEvery.value == 1) {
            for (Control c : kPeriodControls)
                (f.*c).enabled = true;
            for (Control c : kPeriods)
                if ((f.*c).value == 1) {
                    OptionClicked(frame, c);
                    break;
                }
        } else {
            for (Control c : kPeriodControls)
                (f.*c).enabled = false;
            for (Control c : { &PriorityFrame::lblSetTime, &PriorityFrame::cboHours, &PriorityFrame::cboMinutes,
                     &PriorityFrame::cboWeekday, &PriorityFrame::lblMinutes, &PriorityFrame::lblHM,
                     &PriorityFrame::lblDay })
                (f.*c).visible = false;
        }
        PAlarmPriorityDirty();
    } catch (...) {
        LogError(&m_frame.engine().log(), QStringLiteral("chkOnceEvery_Click"));
    }
}

// Shows or hides each time field for one period; cboMinutes is visible in every layout and only
// moves, so the caller gives its left edge.
void AlarmPriorityPage::Layout(
    int frame, bool setTime, bool hours, int minutesLeft, bool weekday, bool minutesLabel, bool hm, bool day)
{
    PriorityFrame &f = fraPriorityDef.at(frame);
    f.lblSetTime.visible = setTime;
    f.cboHours.visible = hours;
    f.cboMinutes.visible = true;
    f.cboMinutes.left = minutesLeft;
    f.cboWeekday.visible = weekday;
    f.lblMinutes.visible = minutesLabel;
    f.lblHM.visible = hm;
    f.lblDay.visible = day;
}

// An hourly report needs only the minute: the minutes list takes the hours list's place.
void AlarmPriorityPage::PPriorityLayoutHour(int frame)
{
    // Shows Set Time, the minutes list at 600 and the Minutes label; the hours list, weekday list,
    // H/M and Day stay hidden.
    Layout(frame, true, false, 600, false, true, false, false);
}

void AlarmPriorityPage::PPriorityLayoutDay(int frame)
{
    // Day: hours list at 600, minutes list at 1200, then the H/M label, with no weekday.
    Layout(frame, true, true, 1200, false, false, true, false);
}

void AlarmPriorityPage::PPriorityLayoutWeek(int frame)
{
    // Week is the Day layout plus the weekday list and its Day label on the row below.
    Layout(frame, true, true, 1200, true, false, true, true);
}

// ---- Load, Accept and Cancel --------------------------------------------------------------------------

void AlarmPriorityPage::FillFrame(int frame, const PriorityDef &def)
{
    // Drives the frame through the setters the operator's input uses, so each change runs its
    // event and lays out fields; the page ends up marked, which Fill clears afterwards.
    PriorityFrame &f = fraPriorityDef.at(frame);
    setCheck(frame, &PriorityFrame::chkImmediate, def.Immediate ? 1 : 0);
    const std::array<Control, 6> six = { &PriorityFrame::optMinute, &PriorityFrame::optHour, &PriorityFrame::optDay,
        &PriorityFrame::optWeek, &PriorityFrame::cboHours, &PriorityFrame::cboWeekday };
    // -1 means Once Every off. The tick is set before the period is chosen, so when it turns on,
    // chkOnceEvery_Click first replays the option chosen until then and chooseOption then lays out
    // the loaded one.
    if (def.OnceEvery == -1) {
        setCheck(frame, &PriorityFrame::chkOnceEvery, 0);
        for (Control c : six)
            (f.*c).enabled = false;
    } else {
        setCheck(frame, &PriorityFrame::chkOnceEvery, 1);
        for (Control c : six)
            (f.*c).enabled = true;
        // Another code keeps the period chosen before.
        if (def.OnceEvery >= 0 && def.OnceEvery <= 3)
            chooseOption(frame, kPeriods.at(def.OnceEvery));
    }
    // Numbers become their plain decimal text, e.g. OnceEveryHourMin 5 becomes "5"; the weekday
    // fields go through FWeekdayName.
    setComboText(frame, &PriorityFrame::cboMinutes, QString::number(def.OnceEveryHourMin));
    setComboText(frame, &PriorityFrame::cboHours, QString::number(def.OnceEveryDayHour));
    setComboText(frame, &PriorityFrame::cboWeekday, FWeekdayName(def.OnceEveryWeekDay));
    setCheck(frame, &PriorityFrame::chkFirstXTimes, def.SendFirstEnabled ? 1 : 0);
    setCheck(frame, &PriorityFrame::chkAfterXTimes, def.SendAfterEnabled ? 1 : 0);
    setComboText(frame, &PriorityFrame::cboFirstXTimes, QString::number(def.SendFirst));
    setComboText(frame, &PriorityFrame::cboAfterXTimes, QString::number(def.SendAfter));
    setComboText(frame, &PriorityFrame::cboResetHours, QString::number(def.ResetHour));
    setComboText(frame, &PriorityFrame::cboResetWeekday, FWeekdayName(def.ResetDay));
}

// The setters in FillFrame marked the page, so disabling both buttons afterwards makes changed()
// read false again.
void AlarmPriorityPage::Fill()
{
    for (int i = 0; i < 3; ++i)
        FillFrame(i, Definition(i));
    cmdAcceptPriority.enabled = cmdCancelPriority.enabled = false;
}

void AlarmPriorityPage::Load()
{
    // When the load fails, the frames keep what they already held.
    if (m_frame.engine().DBInitAlarmPriSetup())
        Fill();
}

// changed() reads the buttons' enabled flags, so this sets the page's changed mark; it also hides
// the host's warnings and notifies the host.
void AlarmPriorityPage::PAlarmPriorityDirty()
{
    cmdAcceptPriority.enabled = cmdCancelPriority.enabled = true;
    cmdAcceptPriority.bold = cmdCancelPriority.bold = true;
    m_frame.HideWarnings();
    m_frame.notifyChanged();
}

void AlarmPriorityPage::PAlarmPriorityClean()
{
    cmdAcceptPriority.enabled = cmdCancelPriority.enabled = false;
    cmdAcceptPriority.bold = cmdCancelPriority.bold = false;
    m_frame.HideWarnings();
    m_frame.notifyChanged();
}

void AlarmPriorityPage::cmdAcceptPriority_Click()
{
    try {
        // Field by field into the definitions in force: a number that does not fit stops here, with
        // the fields before it in force, nothing stored and the page still changed.
        for (int i = 0; i < 3; ++i) {
            const PriorityFrame &f = fraPriorityDef.at(i);
            PriorityDef &d = Definition(i);
            d.Immediate = f.chkImmediate.value == 1;
            // The tick on with no option chosen gives -1, the same as Once Every off. Example:
            // tick on and optWeek at 1 gives 3.
            d.OnceEvery = f.chkOnceEvery.value != 1 ? -1
                : f.optHour.value == 1              ? 1
                : f.optMinute.value == 1            ? 0
                : f.optDay.value == 1               ? 2
                : f.optWeek.value == 1              ? 3
                                                    : -1;
            d.OnceEveryHourMin = FieldNumber(f.cboMinutes.text);
            d.OnceEveryDayHour = FieldNumber(f.cboHours.text);
            // FWeekdayIndex turns the list's day name back into the number that FillFrame turned
            // into a name.
            d.OnceEveryWeekDay = qint16(FWeekdayIndex(f.cboWeekday.text));
            d.SendFirstEnabled = f.chkFirstXTimes.value == 1;
            d.SendFirst = FieldNumber(f.cboFirstXTimes.text);
            d.SendAfterEnabled = f.chkAfterXTimes.value == 1;
            d.SendAfter = FieldNumber(f.cboAfterXTimes.text);
            d.ResetHour = FieldNumber(f.cboResetHours.text);
            d.ResetDay = qint16(FWeekdayIndex(f.cboResetWeekday.text));
        }
        // The engine is notified before the store, so it sees the new definitions whether or not
        // they are saved.
        m_frame.engine().setup().notifyChanged();
        ErrorInfo error;
        if (DBAddPriority(&error)) {
            PAlarmPriorityClean();
        } else {
            // A failed store keeps Accept and Cancel enabled, and the box quotes the error
            // description through kNotStored.
            PAlarmPriorityDirty();
            m_frame.ProfileMsgBox(kNotStored.arg(error.description), 0, QStringLiteral("Alarm Priority"));
        }
    } catch (...) {
        // Some fields may already be in force when a field's number throws, so the engine is told
        // of the change here too.
        m_frame.engine().setup().notifyChanged();
        LogError(&m_frame.engine().log(), QStringLiteral("cmdAcceptPriority_Click"));
    }
    m_frame.notifyChanged();
}

// Writes each definition into the SetupPriorityDef row whose PriorityID is its frame index, inside
// one transaction that is committed only after all three updates matched a row.
bool AlarmPriorityPage::DBAddPriority(ErrorInfo *error)
{
    try {
        const QSqlDatabase db = m_frame.engine().db();
        DbAccess::Transaction transaction(db);
        for (int i = 0; i < 3; ++i) {
            const PriorityDef &d = Definition(i);
            // Booleans are stored as -1 for true and 0 for false.
            const auto yesNo = [](bool b) { return b ? -1 : 0; };
            QSqlQuery q = DbAccess::Run(db,
                QStringLiteral("UPDATE SetupPriorityDef SET Immediate = ?, OnceEvery = ?, OnceEveryHourMin = ?, "
                               "OnceEveryDayHour = ?, OnceEveryWeekDay = ?, SendFirstEnabled = ?, SendFirst = ?, "
                               "SendAfterEnabled = ?, SendAfter = ?, ResetHour = ?, ResetDay = ? "
                               "WHERE PriorityID = ?"),
                { yesNo(d.Immediate), d.OnceEvery, d.OnceEveryHourMin, d.OnceEveryDayHour, d.OnceEveryWeekDay,
                    yesNo(d.SendFirstEnabled), d.SendFirst, yesNo(d.SendAfterEnabled), d.SendAfter, d.ResetHour,
                    d.ResetDay, i });
            // An update that matched no row, e.g. in a table without PriorityID 2, raises
            // AlertError 3021, so Commit is never reached.
            if (q.numRowsAffected() < 1)
                throw AlertError(3021,
                    QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                   "Requested operation requires a current record."));
        }
        transaction.Commit();
        return true;
    } catch (...) {
        // CurrentError reads the exception being handled; it is logged and handed to the caller
        // when a pointer was given.
        const ErrorInfo e = CurrentError();
        LogError(&m_frame.engine().log(), e, QStringLiteral("DBAddPriority"));
        if (error)
            *error = e;
        return false;
    }
}

void AlarmPriorityPage::cmdCancelPriority_Click()
{
    // Reloads from the table, then marks the page clean whether or not the reload filled the
    // frames.
    Load();
    PAlarmPriorityClean();
}
