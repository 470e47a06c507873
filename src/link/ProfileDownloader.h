#pragma once
// The profile download of one controller link: the controller's profile options, the profile handed
// over by the editor, its compile, and the phases that feed the compiled rows to the port driver one
// command per poll tick between the model's prefix and suffix commands. The link asks it for the next
// download command while a phase is active, and relays its events to the chamber window.
#include <QString>

#include <functional>

#include "link/ProfileCompiler.h"
#include "link/ProfileOptions.h"

class ProfileDownloader
{
public:
    // Who the download is for: the link's values at the time of the call.
    struct Target {
        QString station; // the station number text every command starts with
        qint32 interfaceId = 0;
        qint32 commPortType = -1;
        qint32 chamberId = 0;
        qint32 controllerId = 0;
        QString dbLog; // connection of the support database
        int tempMode = -1;
    };
    // The link's events, raised at the moment they happen.
    struct Events {
        std::function<void()> begin; // ProfileDownloadBegin: the step phase starts
        std::function<void()> complete; // ProfileDownloadComplete
        std::function<void()> update; // ProfileUpdate
        std::function<void()> prefixBegins; // a download starts with its prefix commands
    };

    explicit ProfileDownloader(Events events)
        : m_events(std::move(events))
    {
    }

    ProfileOptions &Options() { return m_options; }
    const ProfileOptions &Options() const { return m_options; }

    // Takes the editor's profile text and file path, compiles it and starts the download; see
    // clsChamberCntrl::ProfileDownload. chamber is what the compiler gets of the chamber.
    bool ProfileDownload(const QString &strProfileData, const QString &strProfileFilename,
        const Target &target, ProfileCompiler *compiler, const ProfileChamber &chamber);

    // Which phase has a command waiting, in the order the link serves them.
    bool PrefixReady() const { return m_phasePrefix && m_preparedRows > 0; }
    bool StepReady() const { return m_phaseStep && m_preparedRows > 0; }
    bool SuffixReady() const { return m_phaseSuffix && m_preparedRows == 0; }
    // The prefix or suffix phase is active (the link announces every command handed out then).
    bool ListPhase() const { return m_phasePrefix || m_phaseSuffix; }
    QString FNextPrefixCmd(const Target &target);
    QString FNextStepCmd(const Target &target);
    QString FNextSuffixCmd(const Target &target);

    QString ProfileStepData() const { return m_profileStepData; }
    QString ProfileName() const { return m_profileName; }
    QString ProfileMsg() const { return m_profileMsg; }
    void setProfileMsg(const QString &s) { m_profileMsg = s; }
    int ProfileTTLSteps() const { return m_profileTtlSteps; }
    void setProfileTTLSteps(int v) { m_profileTtlSteps = v; }
    // Read and clear.
    int PFCurrentStep();
    QString PFCurrentCMDStr();
    bool ProfileStart() const { return m_profileStart; }
    void setProfileStart(bool v) { m_profileStart = v; }
    bool ProfileDwnLdMode() const { return m_phasePrefix || m_phaseStep || m_phaseSuffix; }
    bool ProfileDownloadHold() const { return m_profileDownloadHold; }
    void setProfileDownloadHold(bool v) { m_profileDownloadHold = v; }
    // True cancels an active download.
    void ProfileDwnLdReset(bool blnProfileReset);

private:
    bool FPrepareDownload(const Target &target);
    int UnsentRowCount(const Target &target) const;
    QString ListCommand(const QString &entry, bool suffix, const Target &target);
    // Whether the command needs the model's long pause after it (ProfileDownloadHold).
    static bool FCheckDownloadHold(const QString &cmd, qint32 interfaceId);

    Events m_events;
    ProfileOptions m_options;
    QString m_profileStepData;
    QString m_profileName;
    QString m_profileMsg;
    int m_profileTtlSteps = 0;
    int m_pfCurrentStep = 0;
    QString m_pfCurrentCmdStr;
    bool m_profileStart = false;
    bool m_profileDownloadHold = false;
    bool m_phasePrefix = false, m_phaseStep = false, m_phaseSuffix = false;
    int m_preparedRows = 0;
    bool m_downloadSetOpen = false;
};
