// Profile download: the compiled command rows of the support database, fed to the port driver one
// command per poll tick between the model's prefix and suffix commands.
#include "link/ProfileDownloader.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "core/ControllerModels.h"
#include "core/DbFailure.h"
#include "core/Logs.h"
#include "link/LinkModelTables.h"

namespace
{

// The next unsent row of a chamber's compiled profile: its key, step, command and display text.
struct StepRow {
    qint64 key = 0;
    int step = 0;
    QString command;
    QString display;
};

QString SelectColumns(const StepForm &f, CmdTextKind kind)
{
    if (kind == CmdTextKind::Modbus)
        return QStringLiteral("[P_MODSTRING], [P_MODDISPLAY]");
    if (kind == CmdTextKind::Ascii)
        return QStringLiteral("[P_ASCSTRING], [P_ASCDISPLAY]");
    return f.sendsAscColumn ? QStringLiteral("[P_ASCSTRING], ''") : QStringLiteral("[P_CMDSTRING], ''");
}

QString OrderColumn(const StepForm &f)
{
    return f.stpCommand ? QStringLiteral("[StepNum]") : QStringLiteral("[CmdNum]");
}

} // namespace

bool ProfileDownloader::ProfileDownload(const QString &strProfileData, const QString &strProfileFilename,
    const Target &target, ProfileCompiler *compiler, const ProfileChamber &chamber)
{
    bool result = false;
    if (strProfileData.isEmpty() || strProfileData.contains(QStringLiteral("*****NO"))) {
        m_profileStepData.clear();
        m_profileName.clear();
        m_profileMsg = QStringLiteral("No Profile Data Transfer ....");
    } else {
        m_profileMsg = QStringLiteral("Profile Transferred ....");
        m_profileStepData = strProfileData;
        // The name is the file's base name up to its first "."; paths may use either separator.
        const int cut = qMax(strProfileFilename.lastIndexOf(u'\\'), strProfileFilename.lastIndexOf(u'/'));
        if (cut >= 0)
            m_profileName = strProfileFilename.mid(cut + 1).section(u'.', 0, 0);
        else
            m_profileName = QStringLiteral("No Filename");

        bool nameGoesOut = false;
        if (IsModel(target.interfaceId, InterfaceId::QY5))
            for (const QString &e : m_options.ProfileSuffixList())
                nameGoesOut |= e.toUpper().contains(QStringLiteral("FILESAVE"));
        if (nameGoesOut && !FProfileNameUsable(m_profileName.trimmed())) {
            m_profileMsg = BadProfileNameMsg();
        } else if (compiler) {
            ProfileCompileInput input;
            input.ProfileStepData = m_profileStepData;
            input.ProfileName = m_profileName;
            input.options = &m_options;
            input.chamber = chamber;
            ProfileRowStore rows(target.dbLog);
            const ProfileCompileResult compiled = compiler->FSaveProfile(input, rows);
            if (compiled.ProfileMsg)
                m_profileMsg = *compiled.ProfileMsg;
            if (compiled.ProfileTTLSteps)
                m_profileTtlSteps = *compiled.ProfileTTLSteps;
            if (compiled.compiled)
                result = FPrepareDownload(target);
        } else {
            // Nothing compiled the profile: the transfer message must not stand.
            m_profileMsg = QStringLiteral("Error During Compile ....");
            m_profileTtlSteps = 0;
        }
    }
    m_events.update();
    return result;
}

int ProfileDownloader::UnsentRowCount(const Target &target) const
{
    const StepForm *f = ProfileStepForm(target.interfaceId);
    if (!f)
        return 0;
    QSqlQuery q(QSqlDatabase::database(target.dbLog));
    q.prepare(QStringLiteral("Select count(*) from %1 where [ChamberID] = ? and [ControllerID] = ? "
                             "and [CMDSENT] = 0;")
                  .arg(QLatin1String(f->table)));
    q.addBindValue(target.chamberId);
    q.addBindValue(target.controllerId);
    return q.exec() && q.next() ? q.value(0).toInt() : 0;
}

bool ProfileDownloader::FPrepareDownload(const Target &target)
{
    const StepForm *f = ProfileStepForm(target.interfaceId);
    if (!f)
        return false;
    if (!f->stpCommand && DownloadTextKind(target.interfaceId, target.commPortType) == CmdTextKind::None) {
        // The compiled rows have no command form for this kind of port.
        m_profileMsg = QStringLiteral("Profile Download Not Available for this Port ....");
        return false;
    }
    const int rows = UnsentRowCount(target);
    if (rows == 0) {
        m_preparedRows = 0;
        m_phaseStep = false;
        if (IsModel(target.interfaceId, InterfaceId::QY5))
            m_phasePrefix = false;
        return false;
    }
    m_preparedRows = rows;
    m_downloadSetOpen = true;
    m_profileMsg = QStringLiteral("Preparing Download Commands ...");
    // Every download starts its lists at their first entry, also after a cancelled one.
    ProfileOptions::CommandList &prefix = m_options.Prefix();
    ProfileOptions::CommandList &suffix = m_options.Suffix();
    prefix.position = prefix.enabled ? 0 : -1;
    suffix.position = suffix.enabled ? 0 : -1;
    m_phaseSuffix = false;
    if (prefix.enabled) {
        m_phasePrefix = true;
        m_phaseStep = false;
        m_events.prefixBegins();
    } else {
        m_phasePrefix = false;
        m_phaseStep = true;
        m_events.begin();
    }
    return true;
}

QString ProfileDownloader::ListCommand(const QString &entry, bool suffix, const Target &target)
{
    switch (ProfileListForm(target.interfaceId)) {
    case ListCmdForm::StationWrite:
        return target.station + u':' + entry + QStringLiteral(":1:WRITE");
    case ListCmdForm::Tavrel5: {
        QString text = entry.trimmed();
        const QString upper = entry.toUpper();
        if (!suffix && upper.contains(QStringLiteral("QYVINFO")))
            text += target.tempMode != 0 ? QStringLiteral(" 0") : QStringLiteral(" 1");
        else if (suffix && upper.contains(QStringLiteral("FILESAVE")))
            text += QStringLiteral(" \"") + m_profileName.trimmed() + u'"';
        return target.station + u':' + text + QStringLiteral(":1:901");
    }
    case ListCmdForm::Tail: {
        const QString cmd = target.station + entry;
        if (FControllerModel(target.interfaceId).link.downloadHoldRegisters)
            m_profileDownloadHold = FCheckDownloadHold(cmd, target.interfaceId);
        return cmd;
    }
    case ListCmdForm::None:
        break;
    }
    return QString();
}

QString ProfileDownloader::FNextPrefixCmd(const Target &target)
{
    ProfileOptions::CommandList &prefix = m_options.Prefix();
    const QString cmd = ListCommand(prefix.list.value(prefix.position), false, target);
    // The settling pause before a list command is the link's (clsChamberCntrl::DataAck).
    if (!m_phasePrefix)
        return cmd;
    if (prefix.position + 1 >= prefix.list.size()) {
        m_phasePrefix = false;
        m_phaseSuffix = false;
        m_phaseStep = true;
        prefix.position = 0;
        m_events.begin();
    } else {
        ++prefix.position;
    }
    return cmd;
}

QString ProfileDownloader::FNextSuffixCmd(const Target &target)
{
    ProfileOptions::CommandList &suffix = m_options.Suffix();
    const QString cmd = ListCommand(suffix.list.value(suffix.position), true, target);
    if (!m_phaseSuffix)
        return cmd;
    if (suffix.position + 1 >= suffix.list.size()) {
        // The last suffix command ends the download as completed.
        suffix.position = 0;
        m_phasePrefix = m_phaseStep = m_phaseSuffix = false;
        if (const StepForm *f = ProfileStepForm(target.interfaceId))
            m_profileMsg = QString::fromLatin1(f->endText);
        m_events.complete();
    } else {
        ++suffix.position;
    }
    return cmd;
}

QString ProfileDownloader::FNextStepCmd(const Target &target)
{
    const StepForm *f = ProfileStepForm(target.interfaceId);
    QSqlDatabase db = QSqlDatabase::database(target.dbLog);
    StepRow row;
    bool found = false;
    if (f && m_downloadSetOpen) {
        const CmdTextKind kind = DownloadTextKind(target.interfaceId, target.commPortType);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("Select [ZRowID], [Stepnum], %1 from %2 where [ChamberID] = ? and "
                                 "[ControllerID] = ? and [CMDSENT] = 0 order by %3 asc, [ZRowID] asc "
                                 "limit 1;")
                      .arg(SelectColumns(*f, kind), QLatin1String(f->table), OrderColumn(*f)));
        q.addBindValue(target.chamberId);
        q.addBindValue(target.controllerId);
        if (q.exec() && q.next()) {
            found = true;
            row = { q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toString(),
                q.value(3).toString() };
        }
    }

    QString cmd;
    if (!found) {
        m_downloadSetOpen = false;
        m_phaseStep = false;
        m_preparedRows = 0;
        m_profileMsg = f ? QString::fromLatin1(f->noRowText) : QString();
    } else {
        m_pfCurrentStep = row.step;
        m_profileMsg = QStringLiteral("Downloading ...");
        if (f->stpCommand) {
            const QString text
                = QStringLiteral("= STP ") + (f->sendsAscColumn ? row.command.trimmed() : row.command);
            cmd = target.station + u':' + text + QStringLiteral(":1:") + QLatin1String(f->stpTag);
            m_pfCurrentCmdStr = text;
        } else {
            cmd = target.station + row.command;
            m_pfCurrentCmdStr = row.display;
            if (FControllerModel(target.interfaceId).link.downloadHoldRegisters)
                m_profileDownloadHold = FCheckDownloadHold(cmd, target.interfaceId);
        }
        QSqlQuery mark(db);
        mark.prepare(
            QStringLiteral("Update %1 set [CMDSENT] = -1 where [ZRowID] = ?;").arg(QLatin1String(f->table)));
        mark.addBindValue(row.key);
        if (!mark.exec()) {
            // An unmarked row would be sent again and again: end the download instead.
            PLogError(
                QStringLiteral("clsChamberCntrl.FNextStepCmd: ") + DbFailureOf(db, mark.lastError()).text);
            cmd.clear();
            m_downloadSetOpen = false;
            m_phaseStep = false;
            m_preparedRows = 0;
            m_profileMsg = QString::fromLatin1(f->noRowText);
        } else if (UnsentRowCount(target) == 0) {
            const bool suffix = m_options.Suffix().enabled;
            m_downloadSetOpen = false;
            m_phaseStep = false;
            m_preparedRows = 0;
            if (suffix)
                m_phaseSuffix = true;
            m_profileMsg = QString::fromLatin1(suffix ? f->endTextSuffix : f->endText);
        }
    }
    if (!m_phaseSuffix) {
        if (!m_phaseStep)
            m_events.complete();
        else
            m_events.update();
    }
    return cmd;
}

bool ProfileDownloader::FCheckDownloadHold(const QString &cmd, qint32 interfaceId)
{
    if (cmd.isEmpty())
        return false;
    // The controller (the Y750) needs a long pause after a write to these registers (run / pattern
    // control).
    const QStringList kSlowRegisters
        = QString::fromLatin1(FControllerModel(interfaceId).link.downloadHoldRegisters).split(u',');
    const QStringList fields = cmd.split(u':');
    if (fields.size() < 4 || fields[3].toUpper() != QStringLiteral("WRITE"))
        return false;
    for (const QString &r : kSlowRegisters)
        if (fields[1].contains(r))
            return true;
    return false;
}

void ProfileDownloader::ProfileDwnLdReset(bool blnProfileReset)
{
    if (!blnProfileReset || !ProfileDwnLdMode())
        return;
    m_preparedRows = 0;
    m_phasePrefix = m_phaseStep = m_phaseSuffix = false;
    m_profileMsg = QStringLiteral("DownLoad Canceled ...");
    m_profileDownloadHold = false;
    m_events.complete();
    m_downloadSetOpen = false;
}

int ProfileDownloader::PFCurrentStep()
{
    const int v = m_pfCurrentStep;
    m_pfCurrentStep = 0;
    return v;
}

QString ProfileDownloader::PFCurrentCMDStr()
{
    QString v;
    v.swap(m_pfCurrentCmdStr);
    return v;
}
