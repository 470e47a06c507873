// The profile options of the chamber's controller model.
#include "link/ProfileOptions.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include "link/LinkModelTables.h"
#include "link/LinkSql.h"

QString ProfileOptions::RangeText(const QString &stored)
{
    return stored.split(u'|').size() == 2 ? stored : QStringLiteral("-1|-1");
}

bool ProfileOptions::FLoadCntrlOptions(
    const QString &dbMain, qint32 controllerId, qint32 commPortType, int *scaleAdjust)
{
    QSqlQuery q(QSqlDatabase::database(dbMain));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("Select * from qrytblAControllerOptions where [ControllerID] = ? "
                             "and [ProfileEnabled] = -1;"));
    q.addBindValue(controllerId);
    if (!q.exec() || !q.next())
        return false;

    // Columns are copied in this order; one that is missing or does not convert ends the load and
    // the members copied before it keep their new values.
    const QSqlRecord rec = q.record();
    auto value = [&](const char *col, QVariant *v) {
        const int i = rec.indexOf(QLatin1String(col));
        if (i < 0)
            return false;
        *v = q.value(i);
        return true;
    };
    auto integer = [&](const char *col, int *out) {
        QVariant v;
        qint64 n = 0;
        if (!value(col, &v) || !ToWhole(v, -32768, 32767, &n))
            return false;
        *out = int(n);
        return true;
    };
    auto text = [&](const char *col, QString *out) {
        QVariant v;
        if (!value(col, &v))
            return false;
        *out = v.toString(); // a null text column reads as empty
        return true;
    };
    auto flag = [&](const char *col, bool *out) {
        QVariant v;
        return value(col, &v) && ToFlag(v, out);
    };
    static const char *const kRangeColumns[11]
        = { "ProfileJCntRange", "ProfileStepRange", "ProfileAutoHrsRange", "ProfileAutoMinRange",
              "ProfileAutoSecRange", "ProfileRampHrsRange", "ProfileRampMinRange", "ProfileRampSecRange",
              "ProfileWaitHrsRange", "ProfileWaitMinRange", "ProfileWaitSecRange" };
    // m_ranges holds the step range first, then the jump count, then the times.
    static const int kRangeSlot[11] = { 1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10 };

    if (!integer("ProfileNum", &m_profileNum) || !integer("ProfileMinSteps", &m_profileMinSteps)
        || !integer("ProfileMaxSteps", &m_profileMaxSteps)
        || !integer("ProfileMinJmpCnt", &m_profileMinJmpCnt)
        || !integer("ProfileMaxJmpCnt", &m_profileMaxJmpCnt))
        return false;
    for (int i = 0; i < 11; ++i)
        if (!text(kRangeColumns[i], &m_ranges[kRangeSlot[i]]))
            return false;
    if (!integer("ProfileMaxFiles", &m_profileMaxFiles) || !text("ProfileStepTitle", &m_profileTitle)
        || !flag("ProfileEnabled", &m_profileEnabled) || !integer("ScaleAdjust", scaleAdjust)
        || !flag("ProfilePrefix", &m_prefix.enabled) || !text("ProfilePrefixCmd", &m_prefix.text)
        || !flag("ProfileSuffix", &m_suffix.enabled) || !text("ProfileSuffixCmd", &m_suffix.text))
        return false;

    const LinkQuirks &model = FControllerModel(controllerId).link;
    const int alternative = OptionAlternative(controllerId, commPortType);
    BuildOptionList(m_prefix, model.prefixAlternatives, model.prefixAlternativeList, alternative);
    BuildOptionList(m_suffix, model.suffixAlternatives, false, alternative);
    return true;
}

void ProfileOptions::BuildOptionList(
    CommandList &l, bool splitAlternatives, bool alternativeList, int alternative)
{
    l.list.clear();
    l.position = -1;
    if (l.text.isEmpty() || !l.enabled) {
        l.enabled = false;
        return;
    }
    QString chosen = l.text;
    if (alternativeList) {
        l.list = l.text.split(u'|');
    } else {
        if (splitAlternatives) {
            // "<Modbus form>|<ASCII form>": the port decides which one is sent.
            const QStringList alts = l.text.split(u'|');
            if (alts.size() > 1)
                chosen = alternative >= 0 && alternative < alts.size() ? alts[alternative] : QString();
        }
        if (!chosen.isEmpty())
            l.list = chosen.split(u';');
    }
    // An empty command anywhere (a trailing or doubled separator, or no form for this port)
    // switches the whole list off rather than sending a blank command mid-download.
    if (l.list.isEmpty() || l.list.contains(QString())) {
        l.list.clear();
        l.enabled = false;
        return;
    }
    l.position = 0;
}
