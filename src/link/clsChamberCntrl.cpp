/*
 * Links one chamber window's record to its controller port, handing most work to four owned parts:
 * model state, ranges, the command scheduler and the profile downloader. ChamberInfo must come
 * before ChamberInit, because the command set and options are loaded by the record's controller id
 * and the copied comm type, which are 0 and -1 before. NextCMD picks the next command from the
 * scheduler and downloader queues by a fixed priority. PendingSettleMs repeats that priority, so
 * DataAck's settling pause and NextCMD's leftover pause always refer to the same command.
 * Downloader events reach the window as this object's signals.
 */
#include "link/clsChamberCntrl.h"

#include "core/DbFailure.h"
#include "core/Logs.h"
#include "core/ProgramParts.h"
#include "core/clsChamber.h"
#include "link/ChamberHost.h"
#include "link/LinkModelTables.h"
#include "link/ProfileCompiler.h"

// The downloader is a member, so its event callbacks that capture this cannot outlive the link.
clsChamberCntrl::clsChamberCntrl(QObject *parent)
    : QObject(parent)
    , m_download(ProfileDownloader::Events {
          [this] { emit ProfileDownloadBegin(); },
          [this] { emit ProfileDownloadComplete(); },
          [this] { emit ProfileUpdate(); },
          // A WF4 download that begins with its prefix creates profile one anew.
          [this] {
              // Non-WF4 links are skipped here, and the setter would force 0 for them anyway.
              if (IsModel(m_interfaceId, InterfaceId::WF4))
                  setProfileOneExists(0);
          },
      })
{
}

clsChamberCntrl::~clsChamberCntrl() = default;

ProfileCompiler *clsChamberCntrl::Compiler() const
{
    // A window's own compiler wins; otherwise the program-wide one is used, which callers below
    // test for null before use.
    return m_compiler ? m_compiler : Parts().profileCompiler;
}

void clsChamberCntrl::HostChamber(ChamberHost *host)
{
    // The latch is set even when the first host is nullptr, so a null hand-over also blocks any
    // later one.
    if (m_hostSet)
        return;
    m_host = host;
    m_hostSet = true;
}

void clsChamberCntrl::DataRcv(const QString &strDataInfo)
{
    // Without a host the reply text is dropped.
    if (m_host)
        m_host->DataRcv(strDataInfo);
}

void clsChamberCntrl::CommPortStatus(const QString &strCommPortStatus)
{
    if (m_host)
        m_host->PortStatus(strCommPortStatus);
}

void clsChamberCntrl::ChamberInit()
{
    // The connect clock advances on every call, even after both loads have succeeded.
    setCurrentTime(QDateTime::currentDateTime());
    if (!m_cmdSetLoaded) {
        // The command set is always read with the link's fixed query. A chamber's stored command-set
        // text is never run: it would be SQL taken from a data row.
        if (!CommandSetStr().isEmpty() && !m_cmdSetTextReported) {
            m_cmdSetTextReported = true;
            PLogError(QStringLiteral("clsChamberCntrl.FLoadCommandSet: the stored command-set text of "
                                     "chamber %1 is not used; the controller's command set is read.")
                          .arg(ChamberID()));
        }
        // A failed load leaves the flag false, so the next ChamberInit tries again; the log line
        // below is written only once.
        m_cmdSetLoaded = m_scheduler.FLoadCommandSet(m_dbMain, ControllerID(), m_commPortType);
        // A chamber without a command set can still be connected; it then never counts as
        // connected. Say why once, so the log explains a chamber that stays silent.
        if (!m_cmdSetLoaded && !m_cmdSetReported) {
            m_cmdSetReported = true;
            PLogError(QStringLiteral("clsChamberCntrl.ChamberInit: no command set for controller %1 "
                                     "(chamber %2); nothing will be polled.")
                          .arg(ControllerID())
                          .arg(ChamberID()));
        }
    }
    if (!m_optionsLoaded) {
        // The scale divisors are set only after a successful load, both from ScaleAdjust as it
        // stands then, narrowed to qint16.
        m_optionsLoaded = m_download.Options().FLoadCntrlOptions(
            m_dbMain, ControllerID(), m_commPortType, m_ranges.ScaleAdjustField());
        if (m_optionsLoaded) {
            m_ranges.setR1ScaleDiv(qint16(m_ranges.ScaleAdjust()));
            m_ranges.setR2ScaleDiv(qint16(m_ranges.ScaleAdjust()));
        }
    }
}

QString clsChamberCntrl::ChamberStatusReadStr()
{
    // StatusRead is set by each of the three text setters and cleared here, so it marks texts not
    // yet fetched.
    m_statusRead = false;
    const QString gap = QStringLiteral("     ");
    return m_statusStr + gap + m_alarmStr + gap + m_progAlarmStr;
}

void clsChamberCntrl::ChamberInfo(std::shared_ptr<clsChamber> &clsChamberInfo)
{
    // A second record, or a null one, leaves both this link and the caller's pointer unchanged.
    if (m_chamber || !clsChamberInfo)
        return;
    m_chamber = std::move(clsChamberInfo);
    // The caller's pointer is emptied explicitly, so the link is the record's only holder on this
    // side.
    clsChamberInfo.reset();
    m_commPortType = m_chamber->CommMethodID();
    // The interface id is the record's ControllerID, so InterfaceID() and ControllerID() agree
    // once a record is held.
    m_interfaceId = m_chamber->ControllerID();
}

// Record values; neutral values while no record is held.
qint32 clsChamberCntrl::ChamberID() const
{
    return m_chamber ? m_chamber->ChamberID() : 0;
}
qint32 clsChamberCntrl::ControllerID() const
{
    return m_chamber ? m_chamber->ControllerID() : 0;
}
qint32 clsChamberCntrl::CommMethodID() const
{
    return m_chamber ? m_chamber->CommMethodID() : 0;
}
QString clsChamberCntrl::ControllerName() const
{
    return m_chamber ? m_chamber->ControllerName() : QString();
}
QString clsChamberCntrl::CommMethodName() const
{
    return m_chamber ? m_chamber->CommMethodName() : QString();
}
QString clsChamberCntrl::ChamberDesc() const
{
    return m_chamber ? m_chamber->ChamberDesc() : QString();
}
QString clsChamberCntrl::CommandSetStr() const
{
    // Once a record is held, text stored by setCommandSet before that is no longer returned; the
    // record's text is.
    return m_chamber ? m_chamber->CommandSetStr() : m_commandSetStr;
}
void clsChamberCntrl::setCommandSet(const QString &s)
{
    if (m_chamber)
        m_chamber->setCommandSetStr(s);
    else
        m_commandSetStr = s;
}
QString clsChamberCntrl::GroupName() const
{
    return m_chamber ? m_chamber->GroupName() : QString();
}
QString clsChamberCntrl::ChamberModeStr() const
{
    return m_chamber ? m_chamber->ChamberModeStr() : QString();
}
QString clsChamberCntrl::PortSetup() const
{
    return m_chamber ? m_chamber->PortSetup() : QString();
}
QString clsChamberCntrl::AlarmSetup() const
{
    return m_chamber ? m_chamber->AlarmSetup() : QString();
}
QString clsChamberCntrl::LogSetup() const
{
    return m_chamber ? m_chamber->LogSetup() : QString();
}
QString clsChamberCntrl::ModeAbbrev() const
{
    return m_chamber ? m_chamber->ModeAbbrev() : QString();
}
QString clsChamberCntrl::Notes() const
{
    return m_chamber ? m_chamber->Notes() : QString();
}
QString clsChamberCntrl::QLX_IPAddress() const
{
    return m_chamber ? m_chamber->QLX_IPAddress() : QString();
}
QString clsChamberCntrl::QLX_LogEnables() const
{
    return m_chamber ? m_chamber->QLX_LogEnables() : QString();
}
qint32 clsChamberCntrl::ChamberPoll() const
{
    return m_chamber ? m_chamber->ChamberPoll() : 0;
}
qint32 clsChamberCntrl::ChamberTimeout() const
{
    return m_chamber ? m_chamber->ChamberTimeout() : 0;
}
qint32 clsChamberCntrl::ChamberMode() const
{
    return m_chamber ? m_chamber->ChamberMode() : -1;
}
qint32 clsChamberCntrl::DualChannel() const
{
    return m_chamber ? m_chamber->DualChannel() : -1;
}
void clsChamberCntrl::setDualChannel(qint32 lngChan)
{
    // Models whose table entry lacks dualChannelAtRunTime ignore the call.
    if (m_chamber && FControllerModel(m_interfaceId).link.dualChannelAtRunTime)
        m_chamber->setDualChannel(lngChan);
}
qint32 clsChamberCntrl::CommPortID() const
{
    return m_chamber ? m_chamber->ComPortID() : 0;
}
bool clsChamberCntrl::DefaultRangeEnabled() const
{
    return m_chamber && m_chamber->DefaultRangeEnabled();
}
qint16 clsChamberCntrl::StationID() const
{
    return m_chamber ? qint16(m_chamber->StationID()) : qint16(0);
}

QString clsChamberCntrl::ChamberName() const
{
    const QString name = m_chamber ? m_chamber->ChamberName() : QString();
    // For example, a name "Oven A" gives " Oven A", and an empty name with id 7 gives "Chamber ID:
    // 7".
    if (name.isEmpty())
        return QStringLiteral("Chamber ID: ") + QString::number(ChamberID());
    return u' ' + name;
}

void clsChamberCntrl::ChamberVarUpdate(
    int intChamberVar, const QString &varData, bool &blnSaveOk, DbFailure *failure)
{
    // The refusal is cleared first, so a caller sees "no failure" even when nothing is saved;
    // blnSaveOk, however, is left untouched when no record is held or the field code is unknown.
    if (failure)
        *failure = DbFailure();
    if (!m_chamber)
        return;
    clsChamber &c = *m_chamber;
    switch (intChamberVar) {
    case cfLogSetup:
    case cfAlarmSetup:
    case cfNotes:
        // The record keeps the new value whatever the save gives: it is what the window has in force.
        // A save that fails is handed back, so that the window can say the value will not survive a
        // restart.
        if (intChamberVar == cfLogSetup)
            c.setLogSetup(varData);
        else if (intChamberVar == cfAlarmSetup)
            c.setAlarmSetup(varData);
        else
            c.setNotes(varData);
        blnSaveOk = c.UpdateChamberField(intChamberVar, failure);
        break;
    case cfQuarlexAddress: {
        // "none" in any case, with blanks trimmed, clears the address without the uniqueness
        // check; any other address already used by another chamber is refused before the record
        // changes, and failure stays empty.
        if (varData.trimmed().toUpper() != QStringLiteral("NONE") && c.FCheckQuarlexIPAddr(varData)) {
            blnSaveOk = false; // another chamber reads this box
            break;
        }
        // The box keeps its stored address when the new one is not saved, and so does the record,
        // from which the next connect takes it.
        const QString stored = c.QLX_IPAddress();
        c.setQLX_IPAddress(varData);
        blnSaveOk = c.UpdateChamberField(intChamberVar, failure);
        if (!blnSaveOk)
            c.setQLX_IPAddress(stored);
        break;
    }
    case cfQuarlexLogEnables:
        c.setQLX_LogEnables(varData);
        blnSaveOk = c.UpdateChamberField(intChamberVar, failure);
        break;
    default:
        break;
    }
}

// ----- scheduler -----

QString clsChamberCntrl::NextCMD()
{
    // Writes first, then an operator's command line, then a download's prefix, step and suffix
    // commands, then the start-test reads, and the poll list when nothing else waits.
    QString cmd;
    const QString station = Station();
    // The settling pause has normally run already, while DataAck said not ready; a driver that took
    // the command without asking waits for the rest here.
    PSettle(TakeSettleLeftMs());
    // The order here is the priority; PendingSettleMs must test the same conditions in the same
    // order, or the pause would be measured for a different command.
    if (m_scheduler.WriteReady()) {
        cmd = m_scheduler.TakeWrite(station);
    } else if (m_scheduler.CmdLineReady()) {
        cmd = m_scheduler.TakeCmdLine(station);
    } else if (m_download.PrefixReady()) {
        cmd = m_download.FNextPrefixCmd(DownloadTarget());
    } else if (m_download.StepReady()) {
        cmd = m_download.FNextStepCmd(DownloadTarget());
    } else if (m_download.SuffixReady()) {
        cmd = m_download.FNextSuffixCmd(DownloadTarget());
    } else if (m_scheduler.SpecialReadReady()) {
        cmd = m_scheduler.TakeSpecialRead(station);
    } else {
        bool connected = false;
        // NextPoll reports the moment the poll cycle counts as connected, and the signal goes out
        // from here.
        cmd = m_scheduler.NextPoll(station, &connected);
        if (connected)
            emit PortConnected();
    }
    // Every hand-out is recorded, including an empty command, so the command trace moves on each
    // call.
    m_scheduler.HandedOut(cmd);
    // While the download is in a list phase, the window refreshes after every command handed out.
    if (m_download.ListPhase())
        emit ProfileUpdate();
    return cmd;
}

bool clsChamberCntrl::WriteInit(
    int CmdIndex, float lngDataForMod, const QString &strFileName, bool blnBuildList)
{
    return m_scheduler.WriteInit(
        m_interfaceId, m_commPortType, CmdIndex, lngDataForMod, strFileName, blnBuildList);
}

void clsChamberCntrl::SpecialCMDReadEnable(int intStartTest)
{
    if (m_scheduler.SpecialCMDReadEnable(
            m_interfaceId, m_commPortType, intStartTest, ProfileStart(), m_model.RunStatus))
        m_model.ProfileOneExists = -2;
}

void clsChamberCntrl::Reset(bool blnReset)
{
    // Only the ready flag is forced; the scheduler resets the poll list, connection and trace.
    m_dataAck = true;
    m_scheduler.Reset(blnReset);
}

bool clsChamberCntrl::SVRHold() const
{
    return ProfileDwnLdMode() || m_scheduler.Holding();
}

// ----- profile download -----

bool clsChamberCntrl::FProfileNameUsable(const QString &name)
{
    return ::FProfileNameUsable(name);
}

QString clsChamberCntrl::BadProfileNameMsg()
{
    return ::BadProfileNameMsg();
}

int clsChamberCntrl::PendingSettleMs() const
{
    // Step commands and command lines need no pause; prefix and suffix commands share the
    // profile-list pause.
    if (m_scheduler.WriteReady())
        return SettleAfterWriteMs(m_interfaceId, m_commPortType);
    if (m_scheduler.CmdLineReady())
        return 0;
    if (m_download.PrefixReady())
        return SettleAfterProfileListMs(m_interfaceId, m_commPortType);
    if (m_download.StepReady())
        return 0;
    if (m_download.SuffixReady())
        return SettleAfterProfileListMs(m_interfaceId, m_commPortType);
    if (m_scheduler.SpecialReadReady())
        return SettleAfterSpecialReadMs(m_interfaceId, m_commPortType);
    return 0;
}

bool clsChamberCntrl::Settled() const
{
    const int ms = PendingSettleMs();
    if (ms <= 0)
        return true;
    // The timer starts at the first ask and is mutable because DataAck is const. With a 200 ms
    // pause asked at 0, 150 and 210 ms, the answers are false, false and true.
    if (!m_settle.isValid())
        m_settle.start();
    return m_settle.elapsed() >= ms;
}

int clsChamberCntrl::TakeSettleLeftMs()
{
    const int ms = PendingSettleMs();
    // If DataAck never asked, the whole pause is returned. Otherwise the remainder is clamped at
    // 0: with 200 ms and 150 elapsed, 50 is left; with 250 elapsed, 0.
    const int left = m_settle.isValid() ? int(qMax<qint64>(0, ms - m_settle.elapsed())) : ms;
    m_settle.invalidate();
    return left;
}

ProfileDownloader::Target clsChamberCntrl::DownloadTarget() const
{
    // The target is rebuilt on each call, so it always carries the current station, temperature
    // mode and ids.
    ProfileDownloader::Target t;
    t.station = Station();
    t.interfaceId = m_interfaceId;
    t.commPortType = m_commPortType;
    t.chamberId = ChamberID();
    t.controllerId = ControllerID();
    t.dbLog = m_dbLog;
    t.tempMode = TempMode();
    return t;
}

ProfileChamber clsChamberCntrl::ProfileChamberValues() const
{
    ProfileChamber c;
    c.InterfaceID = m_interfaceId;
    c.ChamberID = ChamberID();
    c.ControllerID = ControllerID();
    c.ChamberMode = ChamberMode();
    c.TempMode = TempMode();
    c.TimeBase = TimeBase();
    c.R1L = R1L();
    c.R1H = R1H();
    c.R2L = R2L();
    c.R2H = R2H();
    c.R1ScaleDiv = R1ScaleDiv();
    c.R2ScaleDiv = R2ScaleDiv();
    c.Y750_SP1 = Y750_SP1();
    c.Y750_SP2 = Y750_SP2();
    // Taken through the getter, so a chamber that is not WF4 always passes 0.
    c.ProfileOneExists = ProfileOneExists();
    return c;
}

bool clsChamberCntrl::ProfileDownload(const QString &strProfileData, const QString &strProfileFilename)
{
    return m_download.ProfileDownload(
        strProfileData, strProfileFilename, DownloadTarget(), Compiler(), ProfileChamberValues());
}

QString clsChamberCntrl::GetProfileDisplay()
{
    ProfileCompiler *c = Compiler();
    // Rows are read over the support database connection set by DBLogCon.
    ProfileRowStore rows(m_dbLog);
    // With no compiler available, the fixed no-steps text is returned instead of a display.
    return c ? c->FGetProfileDisplay(ProfileChamberValues(), ProfileTitle(), rows)
             : QString::fromLatin1(kNoProfileSteps);
}

QString clsChamberCntrl::GetProfileDisplaysSteps(const QString &strStepSql, const QString &strStepNum)
{
    ProfileCompiler *c = Compiler();
    ProfileRowStore rows(m_dbLog);
    return c ? c->FGetProfileDisplaySteps(ProfileChamberValues(), strStepSql, strStepNum, rows)
             : QString::fromLatin1(kNoProfileSteps);
}

QString clsChamberCntrl::GetProfileDownloadData()
{
    ProfileCompiler *c = Compiler();
    ProfileRowStore rows(m_dbLog);
    return c ? c->FGetProfileDownloadData(ProfileChamberValues(), rows)
             : QString::fromLatin1(kNoProfileSteps);
}
