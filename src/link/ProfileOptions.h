#pragma once
// The profile options of a chamber's controller model, as the configuration database holds them:
// the profile limits the editor and the compilers check against, the display columns, and the prefix
// and suffix commands that frame a download.
#include <QString>
#include <QStringList>

class ProfileOptions
{
public:
    // Reads the options row of the controller (only an enabled one) and builds the prefix and suffix
    // lists in the form the port takes. Columns are copied in the row's order; one that is missing or
    // does not convert ends the load, and the values copied before it keep their new values.
    // ScaleAdjust is one of those columns: scaleAdjust receives it in its turn.
    bool FLoadCntrlOptions(const QString &dbMain, qint32 controllerId, qint32 commPortType, int *scaleAdjust);

    int ProfileNum() const { return m_profileNum; }
    int ProfileMinSteps() const { return m_profileMinSteps; }
    int ProfileMaxSteps() const { return m_profileMaxSteps; }
    int ProfileMinJmpCnt() const { return m_profileMinJmpCnt; }
    int ProfileMaxJmpCnt() const { return m_profileMaxJmpCnt; }
    int ProfileMaxFiles() const { return m_profileMaxFiles; }
    // "<low>|<high>" as stored, or "-1|-1" when the stored text is not two parts.
    QString ProfileStepRange() const { return RangeText(m_ranges[0]); }
    QString ProfileJCntRange() const { return RangeText(m_ranges[1]); }
    QString ProfileAutoHrsRange() const { return RangeText(m_ranges[2]); }
    QString ProfileAutoMinRange() const { return RangeText(m_ranges[3]); }
    QString ProfileAutoSecRange() const { return RangeText(m_ranges[4]); }
    QString ProfileRampHrsRange() const { return RangeText(m_ranges[5]); }
    QString ProfileRampMinRange() const { return RangeText(m_ranges[6]); }
    QString ProfileRampSecRange() const { return RangeText(m_ranges[7]); }
    QString ProfileWaitHrsRange() const { return RangeText(m_ranges[8]); }
    QString ProfileWaitMinRange() const { return RangeText(m_ranges[9]); }
    QString ProfileWaitSecRange() const { return RangeText(m_ranges[10]); }
    // The column list of the compiled-profile display views.
    QString ProfileTitle() const { return m_profileTitle; }
    bool ProfileEnabled() const { return m_profileEnabled; }

    // A prefix or suffix command list. position is the entry a running download sends next.
    struct CommandList {
        QString text; // the column as read
        QStringList list;
        bool enabled = false;
        int position = -1;
    };
    CommandList &Prefix() { return m_prefix; }
    const CommandList &Prefix() const { return m_prefix; }
    CommandList &Suffix() { return m_suffix; }
    const CommandList &Suffix() const { return m_suffix; }
    // -1 while a usable prefix / suffix list exists, else 0.
    int ProfilePreFixCmd() const { return m_prefix.enabled ? -1 : 0; }
    int ProfileSuffixCmd() const { return m_suffix.enabled ? -1 : 0; }
    QString ProfilePreFixCmdStr() const { return m_prefix.text; }
    QString ProfileSuFFixCmdStr() const { return m_suffix.text; }
    QStringList ProfilePrefixList() const { return m_prefix.enabled ? m_prefix.list : QStringList(); }
    QStringList ProfileSuffixList() const { return m_suffix.enabled ? m_suffix.list : QStringList(); }

private:
    static QString RangeText(const QString &stored);
    static void BuildOptionList(
        CommandList &l, bool splitAlternatives, bool alternativeList, int alternative);

    int m_profileNum = -1, m_profileMinSteps = -1, m_profileMaxSteps = -1;
    int m_profileMinJmpCnt = -1, m_profileMaxJmpCnt = -1, m_profileMaxFiles = -1;
    QString m_ranges[11];
    QString m_profileTitle = QStringLiteral("Profile Feature NOT Available ......:");
    bool m_profileEnabled = false;
    CommandList m_prefix, m_suffix;
};
