// The set-up loads the engine runs when the window loads (contacts and recipients, histories, comm
// settings, category levels, priority definitions, modem settings) and the two Enable switches.
#include "alertserver/engine/AlertEngine.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "alertserver/engine/AlertErrors.h"
#include "alertserver/engine/AlertOperator.h"
#include "alertserver/engine/AlertText.h"
#include "core/DbAccess.h"
#include "platform/TextRules.h"

namespace
{
// A column's text; NULL fails as the old runtime's assignment of Null to a text did.
QString text(const QVariant &v)
{
    // Any NULL aborts the load that reads it with error 94, and the load's catch logs it.
    if (v.isNull())
        throw AlertError(94, QStringLiteral("Invalid use of Null"));
    return v.toString();
}

qint32 number(const QVariant &v)
{
    if (v.isNull())
        throw AlertError(94, QStringLiteral("Invalid use of Null"));
    double d = 0;
    // The text must parse as a number, or error 13 is raised: "1" gives 1 and "abc" fails. The
    // result is then narrowed to 32 bits.
    if (!TextToNumber(v.toString(), &d))
        RaiseTypeMismatch();
    return CheckedInt32(d);
}

// Index 0 is the e-mail history and index 1 the fax history, matching the lvwHist indices.
const char *const kHistoryTables[] = { "EmailHistory", "FaxHistory" };

const QString kNoCurrentRecord = QStringLiteral("Either BOF or EOF is True, or the current record has been "
                                                "deleted. Requested operation requires a current record.");
} // namespace

void AlertEngine::DBInit()
{
    try {
        // An error at any step abandons the steps after it. For example, a NULL EmailServer leaves
        // the other comm settings and both switches as they were.
        const QSqlDatabase d = db();
        // Contacts: the three lists; a row without both names cannot be found again and goes.
        QList<qint64> nameless;
        {
            QSqlQuery q = DbAccess::Run(d,
                QStringLiteral("SELECT ContactID, LastName, FirstName, EmailName, "
                               "FaxNumber, EMailEnabled, FaxEnabled FROM Contacts "
                               "ORDER BY ContactID"));
            while (q.next()) {
                // IDs are only collected here and are deleted after the read has ended.
                if (q.value(1).isNull() || q.value(2).isNull()) {
                    nameless << q.value(0).toLongLong();
                    continue;
                }
                const QString last = q.value(1).toString(), first = q.value(2).toString();
                const QString email = q.value(3).toString(), fax = q.value(4).toString();
                m_setup.lvwMainContacts.add({ last, first, email, fax });
                // A NULL or any value other than 1 leaves the contact out of that list.
                if (!q.value(5).isNull() && q.value(5).toInt() == 1)
                    m_setup.lvwEmailContacts.add({ last, first, email });
                if (!q.value(6).isNull() && q.value(6).toInt() == 1)
                    m_setup.lvwFaxContacts.add({ last, first, fax });
            }
        }
        for (qint64 id : std::as_const(nameless))
            DbAccess::Run(d, QStringLiteral("DELETE FROM Contacts WHERE ContactID = ?"), { id });

        // Histories: a table above 100 rows keeps its newest 50.
        for (int list = 0; list < 2; ++list) {
            const QString table = QString::fromLatin1(kHistoryTables[list]);
            QSqlQuery count = DbAccess::Run(d, QStringLiteral("SELECT COUNT(*) FROM ") + table);
            const int rows = count.next() ? count.value(0).toInt() : 0;
            // The count query is finished before the same table is changed.
            count.finish();
            // Only a table above 100 rows is trimmed, to its 50 highest HistIDs. For example, 130
            // rows lose 80 and 100 rows lose none.
            if (rows > 100)
                DbAccess::Run(d,
                    QStringLiteral("DELETE FROM %1 WHERE HistID NOT IN (SELECT HistID FROM %1 ORDER BY "
                                   "HistID DESC LIMIT 50)")
                        .arg(table));
            QSqlQuery q = DbAccess::Run(d,
                QStringLiteral("SELECT Time, Status, ChamberName, Address, AlarmMsg, "
                               "AlarmCatagory, AlarmOccurred, AlarmID FROM ")
                    + table + QStringLiteral(" ORDER BY HistID"));
            while (q.next()) {
                // A row with no Time is skipped. A Time that does not parse is shown as stored,
                // and its row gets an invalid key.
                if (q.value(0).isNull())
                    continue;
                const QDateTime when = ParseTimeStamp(q.value(0).toString());
                QStringList cells { when.isValid() ? FTimeStamp(when) : q.value(0).toString() };
                for (int c = 1; c < 8; ++c)
                    cells << q.value(c).toString();
                lvwHist[list].addAt(when, cells);
            }
        }

        // Comm settings and the two switches as left at the last change.
        QSqlQuery q = DbAccess::Run(d,
            QStringLiteral("SELECT EmailServer, EmailReturnAddress, EmailReturnName, "
                           "FaxStation, EmailEnabledAtBoot, FaxEnabledAtBoot, "
                           "EmailServerPort FROM SetupComm ORDER BY SetupCommID LIMIT 1"));
        // Only the first row by SetupCommID is read. With no row, error 3021 leaves all comm
        // settings unloaded.
        if (!q.next())
            throw AlertError(3021,
                QStringLiteral("Either BOF or EOF is True, or the current record has been "
                               "deleted. Requested operation requires a current record."));
        m_setup.txtMailServer = text(q.value(0));
        m_setup.txtFrom = text(q.value(1));
        m_setup.txtFromName = text(q.value(2));
        m_setup.txtFaxStation = text(q.value(3));
        const int emailAtBoot = number(q.value(4));
        const int faxAtBoot = number(q.value(5));
        // A NULL or out-of-range port falls back to 25. For example, 0 or 70000 gives 25.
        const int port = q.value(6).isNull() ? 25 : q.value(6).toInt();
        m_setup.mailServerPort = port > 0 && port < 65536 ? quint16(port) : 25;
        q.finish();
        // These write back only when the value differs from the current switch. With fax on at
        // boot, the loading path takes over and ends with fax off.
        SetEnableEmail(emailAtBoot == 1 ? 1 : 0);
        SetEnableFax(faxAtBoot == 1 ? 1 : 0);
    } catch (...) {
        LogError(&m_log, QStringLiteral("DBInit"));
    }
    // Listeners are told even when the load failed part way.
    m_setup.notifyChanged();
}

int AlertEngine::DBInitAlarmCatSetup()
{
    int loaded = 0;
    try {
        QSqlQuery q
            = DbAccess::Run(db(), QStringLiteral("SELECT PLevelID FROM SetupPriority ORDER BY CategoryID"));
        // An empty table raises error 3021 and reports 0 categories loaded.
        if (!q.next())
            throw AlertError(3021, kNoCurrentRecord);
        // Rows beyond the eighth are not categories; missing rows leave their categories as they were.
        for (int i = 0; i < 8; ++i) {
            // The text is stored before the number check. A non-numeric row therefore overwrites
            // its slot, stops the loop with error 13 and is not counted in loaded.
            m_setup.GS_strCatLevel[i] = text(q.value(0));
            number(q.value(0));
            loaded = i + 1;
            // With five rows, loaded is 5 and categories 5 to 7 keep their previous texts.
            if (!q.next())
                break;
        }
    } catch (...) {
        LogError(&m_log, QStringLiteral("DBInitAlarmCatSetup"));
    }
    m_setup.catLevelsLoaded = loaded;
    m_setup.notifyChanged();
    return loaded;
}

bool AlertEngine::DBInitAlarmPriSetup()
{
    // All three definitions are reset first, so a failed load leaves defaults rather than the
    // previous values.
    m_setup.GT_HighPri = PriorityDef();
    m_setup.GT_MidPri = PriorityDef();
    m_setup.GT_LowPri = PriorityDef();
    bool filled = false;
    try {
        QSqlQuery q = DbAccess::Run(db(),
            QStringLiteral("SELECT Immediate, OnceEvery, OnceEveryHourMin, "
                           "OnceEveryDayHour, OnceEveryWeekDay, SendFirstEnabled, "
                           "SendFirst, SendAfterEnabled, SendAfter, ResetHour, ResetDay "
                           "FROM SetupPriorityDef ORDER BY PriorityID"));
        int rows = 0;
        // Rows by PriorityID fill High, then Mid, then Low. A parse or 16-bit range error stops
        // mid-row and leaves the fields already assigned.
        for (PriorityDef *def : { &m_setup.GT_HighPri, &m_setup.GT_MidPri, &m_setup.GT_LowPri }) {
            if (!q.next())
                break;
            def->Immediate = number(q.value(0)) != 0;
            def->OnceEvery = number(q.value(1));
            def->OnceEveryHourMin = CheckedInt16(number(q.value(2)));
            def->OnceEveryDayHour = CheckedInt16(number(q.value(3)));
            def->OnceEveryWeekDay = CheckedInt16(number(q.value(4)));
            def->SendFirstEnabled = number(q.value(5)) != 0;
            def->SendFirst = CheckedInt16(number(q.value(6)));
            def->SendAfterEnabled = number(q.value(7)) != 0;
            def->SendAfter = CheckedInt16(number(q.value(8)));
            def->ResetHour = CheckedInt16(number(q.value(9)));
            def->ResetDay = CheckedInt16(number(q.value(10)));
            ++rows;
        }
        // High and Mid are needed before the page shows the definitions; a missing Low keeps its
        // defaults (no sending at all for that level).
        if (rows < 2)
            throw AlertError(3021, kNoCurrentRecord);
        filled = true;
    } catch (...) {
        LogError(&m_log, QStringLiteral("DBInitAlarmPriSetup"));
    }
    m_setup.priorityDefsLoaded = filled;
    m_setup.notifyChanged();
    return filled;
}

void AlertEngine::InitModemSettings()
{
    try {
        QSqlQuery q = DbAccess::Run(db(),
            QStringLiteral("SELECT DevInitStr, ClassOptBtn FROM SetupModem ORDER BY SetupModemID LIMIT 1"));
        if (!q.next())
            throw AlertError(3021,
                QStringLiteral("Either BOF or EOF is True, or the current record has been "
                               "deleted. Requested operation requires a current record."));
        m_setup.txtConStr = text(q.value(0));
        const int option = number(q.value(1));
        // Only classes 0 to 3 are accepted. Any other value raises error 340 and leaves
        // optModemClass and the fax sender unchanged.
        if (option < 0 || option > 3)
            throw AlertError(340, QStringLiteral("Control array element '%1' doesn't exist").arg(option));
        m_setup.optModemClass = option;
        if (m_fax)
            m_fax->SetModemSettings(m_setup.txtConStr, option);
    } catch (...) {
        LogError(&m_log, QStringLiteral("InitModemSettings"));
    }
    m_setup.notifyChanged();
}

// A switch the database does not store still works for this run: the alerts go (or stop) as the
// operator chose, and the operator hears that it was not saved. The load only writes back what it has
// just read, and says nothing.
void AlertEngine::SwitchNotSaved(const QString &procedure, const QString &title)
{
    // Relies on being called from a catch block, since CurrentError rethrows the exception being
    // handled.
    const ErrorInfo error = CurrentError();
    LogError(&m_log, error, procedure);
    // During a load the failure is only logged and no message box appears.
    if (!m_blnLoading && m_operator)
        m_operator->ProfileMsgBox(
            QStringLiteral("The %1 setting was not saved: %2\r\n\r\nIt is in force until "
                           "the server ends.")
                .arg(title, error.description),
            0, title);
}

void AlertEngine::SetEnableEmail(int value)
{
    // An unchanged value writes nothing to the database.
    if (value == m_setup.chkEnableEmail)
        return;
    // The switch takes effect in memory before the write, so a failed write still leaves it in
    // force.
    m_setup.chkEnableEmail = value;
    try {
        DbAccess::Run(db(),
            QStringLiteral("UPDATE SetupComm SET EmailEnabledAtBoot = ? WHERE SetupCommID = "
                           "(SELECT MIN(SetupCommID) FROM SetupComm)"),
            { value == 1 ? 1 : 0 });
    } catch (...) {
        SwitchNotSaved(QStringLiteral("chkEnableEmail_Click"), QStringLiteral("Enable Email"));
    }
    m_setup.notifyChanged();
}

void AlertEngine::SetEnableFax(int value)
{
    if (value == m_setup.chkEnableFax)
        return;
    m_setup.chkEnableFax = value;
    const auto store = [this](int atBoot) {
        DbAccess::Run(db(),
            QStringLiteral("UPDATE SetupComm SET FaxEnabledAtBoot = ? WHERE SetupCommID = "
                           "(SELECT MIN(SetupCommID) FROM SetupComm)"),
            { atBoot });
    };
    // Only a switch the operator is left with is told as not saved.
    bool tell = true;
    try {
        // Every value other than 1 is stored as off.
        if (value != 1) {
            store(0);
        } else if (m_blnLoading) {
            // Fax delivery never comes back by itself at a start: the notice tells the user to find
            // the modem again.
            m_blnFaxNotice = true;
            TimerFaxMsgQue.setInterval(1000);
            TimerFaxMsgQue.setEnabled(true);
            // The nested call turns the switch off and stores 0. Any error from that store is
            // handled inside it, silently because a load is running.
            SetEnableFax(0);
        } else if (!m_setup.GB_blnFaxDeviceFound) {
            const QString text = QStringLiteral("Before you can enable fax messaging services, you must "
                                                "first select a fax device.\r\n\r\nGo to "
                                                "the 'Comm Setup' tab and press the 'Find Device' button.  "
                                                "The Mervane32 will automatically locate "
                                                "and select the fax modem on your computer.  You may then "
                                                "return to the 'Recipients' tab and check "
                                                "the 'Enable' box.\"");
            if (m_operator)
                m_operator->ProfileMsgBox(text, 0, QStringLiteral("No Fax Device"));
            // Back to off, as it was before the click.
            m_setup.chkEnableFax = 0;
            // The operator has already been told why fax is off, so a failed store of 0 is only
            // logged.
            tell = false;
            store(0);
        } else {
            store(1);
            // Only this path copies the found device's name into the shown device field.
            m_setup.txtFaxDevice = m_setup.GS_strFaxDevice;
        }
    } catch (...) {
        if (tell)
            SwitchNotSaved(QStringLiteral("chkEnableFax_Click"), QStringLiteral("Enable Fax"));
        else
            LogError(&m_log, QStringLiteral("chkEnableFax_Click"));
    }
    m_setup.notifyChanged();
}
