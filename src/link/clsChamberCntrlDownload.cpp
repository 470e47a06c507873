// Profile download: the compiled command rows of the support database, fed to the port driver one
// command per poll tick between the model's prefix and suffix commands.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "link/LinkModelTables.h"
#include "core/Logs.h"
#include "link/ProfileCompiler.h"
#include "link/clsChamberCntrl.h"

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

bool clsChamberCntrl::FProfileNameUsable(const QString &name)
{
    for (const QChar c : name)
        if (c == u':' || c == u';' || c == u'"' || c.category() == QChar::Other_Control)
            return false;
    return true;
}

QString clsChamberCntrl::BadProfileNameMsg()
{
    return QStringLiteral("Profile Name not usable by the controller (no  :  ;  \"  or control "
                          "characters) ....");
}

bool clsChamberCntrl::ProfileDownload(const QString &strProfileData, const QString &strProfileFilename)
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
        if (IsModel(m_interfaceId, InterfaceId::QY5))
            for (const QString &e : ProfileSuffixList())
                nameGoesOut |= e.toUpper().contains(QStringLiteral("FILESAVE"));
        if (nameGoesOut && !FProfileNameUsable(m_profileName.trimmed())) {
            m_profileMsg = BadProfileNameMsg();
        } else {
            ProfileCompiler *c = Compiler();
            if (c && c->FSaveProfile(*this))
                result = FPrepareDownload();
        }
    }
    emit ProfileUpdate();
    return result;
}

int clsChamberCntrl::UnsentRowCount() const
{
    const StepForm *f = ProfileStepForm(m_interfaceId);
    if (!f)
        return 0;
    QSqlQuery q(QSqlDatabase::database(m_dbLog));
    q.prepare(QStringLiteral("Select count(*) from %1 where [ChamberID] = ? and [ControllerID] = ? "
                             "and [CMDSENT] = 0;")
                  .arg(QLatin1String(f->table)));
    q.addBindValue(ChamberID());
    q.addBindValue(ControllerID());
    return q.exec() && q.next() ? q.value(0).toInt() : 0;
}

bool clsChamberCntrl::FPrepareDownload()
{
    const StepForm *f = ProfileStepForm(m_interfaceId);
    if (!f)
        return false;
    if (!f->stpCommand && DownloadTextKind(m_interfaceId, m_commPortType) == CmdTextKind::None) {
        // The compiled rows have no command form for this kind of port.
        m_profileMsg = QStringLiteral("Profile Download Not Available for this Port ....");
        return false;
    }
    const int rows = UnsentRowCount();
    if (rows == 0) {
        m_preparedRows = 0;
        m_phaseStep = false;
        if (IsModel(m_interfaceId, InterfaceId::QY5))
            m_phasePrefix = false;
        return false;
    }
    m_preparedRows = rows;
    m_downloadSetOpen = true;
    m_profileMsg = QStringLiteral("Preparing Download Commands ...");
    // Every download starts its lists at their first entry, also after a cancelled one.
    m_prefix.position = m_prefix.enabled ? 0 : -1;
    m_suffix.position = m_suffix.enabled ? 0 : -1;
    m_phaseSuffix = false;
    if (m_prefix.enabled) {
        m_phasePrefix = true;
        m_phaseStep = false;
        if (IsModel(m_interfaceId, InterfaceId::WF4))
            setProfileOneExists(0);
    } else {
        m_phasePrefix = false;
        m_phaseStep = true;
        emit ProfileDownloadBegin();
    }
    return true;
}

QString clsChamberCntrl::ListCommand(const QString &entry, bool suffix)
{
    switch (ProfileListForm(m_interfaceId)) {
    case ListCmdForm::StationWrite:
        return Station() + u':' + entry + QStringLiteral(":1:WRITE");
    case ListCmdForm::Tavrel5: {
        QString text = entry.trimmed();
        const QString upper = entry.toUpper();
        if (!suffix && upper.contains(QStringLiteral("QYVINFO")))
            text += m_tempMode != 0 ? QStringLiteral(" 0") : QStringLiteral(" 1");
        else if (suffix && upper.contains(QStringLiteral("FILESAVE")))
            text += QStringLiteral(" \"") + m_profileName.trimmed() + u'"';
        return Station() + u':' + text + QStringLiteral(":1:901");
    }
    case ListCmdForm::Tail: {
        const QString cmd = Station() + entry;
        if (HoldsDownload())
            m_profileDownloadHold = FCheckDownloadHold(cmd);
        return cmd;
    }
    case ListCmdForm::None:
        break;
    }
    return QString();
}

QString clsChamberCntrl::FNextPrefixCmd()
{
    const QString cmd = ListCommand(m_prefix.list.value(m_prefix.position), false);
    YieldFor(SettleAfterProfileListMs(m_interfaceId, m_commPortType));
    // A cancel during the pause stands: the command already built is still handed out.
    if (!m_phasePrefix)
        return cmd;
    if (m_prefix.position + 1 >= m_prefix.list.size()) {
        m_phasePrefix = false;
        m_phaseSuffix = false;
        m_phaseStep = true;
        m_prefix.position = 0;
        emit ProfileDownloadBegin();
    } else {
        ++m_prefix.position;
    }
    return cmd;
}

QString clsChamberCntrl::FNextSuffixCmd()
{
    const QString cmd = ListCommand(m_suffix.list.value(m_suffix.position), true);
    YieldFor(SettleAfterProfileListMs(m_interfaceId, m_commPortType));
    if (!m_phaseSuffix)
        return cmd;
    if (m_suffix.position + 1 >= m_suffix.list.size()) {
        // The last suffix command ends the download as completed.
        m_suffix.position = 0;
        m_phasePrefix = m_phaseStep = m_phaseSuffix = false;
        if (const StepForm *f = ProfileStepForm(m_interfaceId))
            m_profileMsg = QString::fromLatin1(f->endText);
        emit ProfileDownloadComplete();
    } else {
        ++m_suffix.position;
    }
    return cmd;
}

QString clsChamberCntrl::FNextStepCmd()
{
    const StepForm *f = ProfileStepForm(m_interfaceId);
    QSqlDatabase db = QSqlDatabase::database(m_dbLog);
    StepRow row;
    bool found = false;
    if (f && m_downloadSetOpen) {
        const CmdTextKind kind = DownloadTextKind(m_interfaceId, m_commPortType);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("Select [ZRowID], [Stepnum], %1 from %2 where [ChamberID] = ? and "
                                 "[ControllerID] = ? and [CMDSENT] = 0 order by %3 asc, [ZRowID] asc "
                                 "limit 1;")
                      .arg(SelectColumns(*f, kind), QLatin1String(f->table), OrderColumn(*f)));
        q.addBindValue(ChamberID());
        q.addBindValue(ControllerID());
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
            cmd = Station() + u':' + text + QStringLiteral(":1:") + QLatin1String(f->stpTag);
            m_pfCurrentCmdStr = text;
        } else {
            cmd = Station() + row.command;
            m_pfCurrentCmdStr = row.display;
            if (HoldsDownload())
                m_profileDownloadHold = FCheckDownloadHold(cmd);
        }
        QSqlQuery mark(db);
        mark.prepare(
            QStringLiteral("Update %1 set [CMDSENT] = -1 where [ZRowID] = ?;").arg(QLatin1String(f->table)));
        mark.addBindValue(row.key);
        if (!mark.exec()) {
            // An unmarked row would be sent again and again: end the download instead.
            PLogError(QStringLiteral("clsChamberCntrl.FNextStepCmd: ") + mark.lastError().text());
            cmd.clear();
            m_downloadSetOpen = false;
            m_phaseStep = false;
            m_preparedRows = 0;
            m_profileMsg = QString::fromLatin1(f->noRowText);
        } else if (UnsentRowCount() == 0) {
            m_downloadSetOpen = false;
            m_phaseStep = false;
            m_preparedRows = 0;
            if (m_suffix.enabled)
                m_phaseSuffix = true;
            m_profileMsg = QString::fromLatin1(m_suffix.enabled ? f->endTextSuffix : f->endText);
        }
    }
    if (!m_phaseSuffix) {
        if (!m_phaseStep)
            emit ProfileDownloadComplete();
        else
            emit ProfileUpdate();
    }
    return cmd;
}

bool clsChamberCntrl::HoldsDownload() const
{
    return FControllerModel(m_interfaceId).link.downloadHoldRegisters != nullptr;
}

bool clsChamberCntrl::FCheckDownloadHold(const QString &cmd) const
{
    if (cmd.isEmpty())
        return false;
    // The controller (the Y750) needs a long pause after a write to these registers (run / pattern
    // control).
    const QStringList kSlowRegisters
        = QString::fromLatin1(FControllerModel(m_interfaceId).link.downloadHoldRegisters).split(u',');
    const QStringList fields = cmd.split(u':');
    if (fields.size() < 4 || fields[3].toUpper() != QStringLiteral("WRITE"))
        return false;
    for (const QString &r : kSlowRegisters)
        if (fields[1].contains(r))
            return true;
    return false;
}

void clsChamberCntrl::ProfileDwnLdReset(bool blnProfileReset)
{
    if (!blnProfileReset || !ProfileDwnLdMode())
        return;
    m_preparedRows = 0;
    m_phasePrefix = m_phaseStep = m_phaseSuffix = false;
    m_profileMsg = QStringLiteral("DownLoad Canceled ...");
    m_profileDownloadHold = false;
    emit ProfileDownloadComplete();
    m_downloadSetOpen = false;
}

int clsChamberCntrl::PFCurrentStep()
{
    const int v = m_pfCurrentStep;
    m_pfCurrentStep = 0;
    return v;
}

QString clsChamberCntrl::PFCurrentCMDStr()
{
    QString v;
    v.swap(m_pfCurrentCmdStr);
    return v;
}

QString clsChamberCntrl::GetProfileDisplay()
{
    ProfileCompiler *c = Compiler();
    return c ? c->FGetProfileDisplay(*this) : QString::fromLatin1(kNoProfileSteps);
}

QString clsChamberCntrl::GetProfileDisplaysSteps(const QString &strStepSql, const QString &strStepNum)
{
    ProfileCompiler *c = Compiler();
    return c ? c->FGetProfileDisplaySteps(*this, strStepSql, strStepNum)
             : QString::fromLatin1(kNoProfileSteps);
}

QString clsChamberCntrl::GetProfileDownloadData()
{
    ProfileCompiler *c = Compiler();
    return c ? c->FGetProfileDownloadData(*this) : QString::fromLatin1(kNoProfileSteps);
}
