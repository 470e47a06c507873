/*
 * Holds the Alarm Setup page's chosen level for each of eight alert categories, with the Accept
 * and Cancel state around them. optClick is the one path that changes a level, and it marks the
 * page changed. Load fills rows through it from the levels the engine loaded. Accept writes the
 * levels into GS_strCatLevel, notifies the engine and stores them in one transaction, leaving the
 * page marked when that fails. Clear and Clear All pass to the engine, and the page speaks up only
 * when the database refused.
 */
#include "alertserver/ui/AlarmSetupPage.h"

#include <QSqlQuery>

#include "alertserver/engine/AlertEngine.h"
#include "alertserver/ui/SetupPageHost.h"
#include "core/DbAccess.h"
#include "platform/TextRules.h"

const QString AlarmSetupPage::kNotStored
    = QStringLiteral("The category priorities were not saved: %1\r\n\r\nThey are in force until the server "
                     "ends. Press Accept to save them again, or Cancel to go back to the saved ones.");

AlarmSetupPage::AlarmSetupPage(SetupPageHost &frame)
    : m_frame(frame)
{
    // Every row starts at 3, Ignore, until a load chooses otherwise.
    optLevel.fill(3);
    cmdAcceptAlarmSetup.text = QStringLiteral("Accept");
    cmdCancelAlarmSetup.text = QStringLiteral("Cancel");
    cmdAcceptAlarmSetup.enabled = cmdCancelAlarmSetup.enabled = false;
}

void AlarmSetupPage::optClick(int row, int level)
{
    // Rows outside 0..7, levels outside 0..3 and the level already chosen are ignored, so nothing
    // is marked.
    if (row < 0 || row > 7 || level < 0 || level > 3 || optLevel[row] == level)
        return;
    optLevel[row] = level;
    PAlarmSetupDirty();
}

void AlarmSetupPage::Load()
{
    // DBInitAlarmCatSetup's result is the number of rows Fill walks; rows past it keep their
    // current level.
    Fill(m_frame.engine().DBInitAlarmCatSetup());
}

void AlarmSetupPage::Fill(int loaded)
{
    const AlertSetup &setup = m_frame.engine().setup();
    for (int i = 0; i < loaded; ++i) {
        // Level text outside 0..2 becomes Ignore: "1" chooses Mid, while "7" or "-1" choose 3.
        const qint32 level = ValLong(setup.GS_strCatLevel[i]);
        optClick(i, level >= 0 && level <= 2 ? level : 3);
    }
}

void AlarmSetupPage::PAlarmSetupDirty()
{
    cmdAcceptAlarmSetup.enabled = cmdCancelAlarmSetup.enabled = true;
    cmdAcceptAlarmSetup.bold = cmdCancelAlarmSetup.bold = true;
    m_frame.HideWarnings();
    m_frame.notifyChanged();
}

void AlarmSetupPage::PAlarmSetupClean()
{
    cmdAcceptAlarmSetup.enabled = cmdCancelAlarmSetup.enabled = false;
    cmdAcceptAlarmSetup.bold = cmdCancelAlarmSetup.bold = false;
    m_frame.HideWarnings();
    m_frame.notifyChanged();
}

void AlarmSetupPage::cmdAcceptAlarmSetup_Click()
{
    try {
        // In force from the next alert the engine takes in, stored or not.
        AlertSetup &setup = m_frame.engine().setup();
        // Levels are stored as their decimal text, e.g. Mid as "1".
        for (int i = 0; i < 8; ++i)
            setup.GS_strCatLevel[i] = QString::number(optLevel[i]);
        setup.notifyChanged();
        ErrorInfo error;
        if (DBAddCatPriority(&error)) {
            PAlarmSetupClean();
        } else {
            // The page stays changed, so the levels the table lacks are not taken for stored ones.
            PAlarmSetupDirty();
            m_frame.ProfileMsgBox(kNotStored.arg(error.description), 0, QStringLiteral("Alarm Setup"));
        }
    } catch (...) {
        LogError(&m_frame.engine().log(), QStringLiteral("cmdAcceptAlarmSetup_Click"));
    }
    m_frame.notifyChanged();
}

bool AlarmSetupPage::DBAddCatPriority(ErrorInfo *error)
{
    try {
        const QSqlDatabase db = m_frame.engine().db();
        DbAccess::Transaction transaction(db);
        QList<qint64> ids;
        {
            QSqlQuery q = DbAccess::Run(
                db, QStringLiteral("SELECT CategoryID FROM SetupPriority ORDER BY CategoryID"));
            // Takes at most the first eight CategoryIDs in ascending order; each level goes to the
            // ID at its position, e.g. with IDs 4, 7, 9 the first three levels go to those three.
            while (q.next() && ids.size() < 8)
                ids << q.value(0).toLongLong();
        }
        // A table of fewer rows takes the levels of the categories it has.
        for (int i = 0; i < ids.size(); ++i)
            DbAccess::Run(db, QStringLiteral("UPDATE SetupPriority SET PLevelID = ? WHERE CategoryID = ?"),
                { m_frame.engine().setup().GS_strCatLevel[i], ids.at(i) });
        // Reached only after every update ran; an exception skips the commit and returns false.
        transaction.Commit();
        return true;
    } catch (...) {
        const ErrorInfo e = CurrentError();
        LogError(&m_frame.engine().log(), e, QStringLiteral("DBAddCatPriority"));
        if (error)
            *error = e;
        return false;
    }
}

void AlarmSetupPage::cmdCancelAlarmSetup_Click()
{
    Load();
    PAlarmSetupClean();
}

void AlarmSetupPage::OnClearAlmCatClick(int index)
{
    // QueTrackClear's DbFailure carries number 0 on success, and then nothing is shown.
    TellNotCleared(m_frame.engine().QueTrackClear(index));
    m_frame.notifyChanged();
}

void AlarmSetupPage::cmdClearAllAlmCat_Click()
{
    TellNotCleared(m_frame.engine().QueTrackClearAll());
    m_frame.notifyChanged();
}

// The counters stay as stored: the alerts they count still go into their reports.
void AlarmSetupPage::TellNotCleared(const DbFailure &failure)
{
    if (failure.number != 0)
        m_frame.ProfileMsgBox(AlertEngine::QueuedNotCleared(failure), 0, QStringLiteral("Alarm Setup"));
}
