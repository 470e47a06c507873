#include "profilemodel/clsProfileList.h"

#include <QLoggingCategory>

#include <algorithm>
#include <exception>

#include "profilemodel/EditorError.h"
#include "platform/TextRules.h"

Q_LOGGING_CATEGORY(lcProfileList, "mervane32.profiles.list")

clsProfileList::clsProfileList()
    : m_slots(kMaxSteps)
{
    ResetProfile();
}

void clsProfileList::report(const std::exception &e, const char *operation) const
{
    const EditorErrorInfo info = EditorErrorOf(e);
    const QString source = QStringLiteral("ClsProfileList.") + QLatin1String(operation);
    qCWarning(lcProfileList) << source << info.number << info.description;
    if (m_report)
        m_report(info.number, info.description, source);
}

qint16 clsProfileList::DeleteStep(qint16 position)
{
    try {
        if (position < 1 || position > m_count)
            return 0;
        for (qint16 q = position; q < m_count; ++q) {
            m_slots[q - 1] = m_slots[q];
            m_slots[q - 1].setStepNum(q);
        }
        --m_count;
        return 1;
    } catch (const std::exception &e) {
        report(e, "DeleteStep");
        return 0;
    }
}

qint16 clsProfileList::InsertStep(qint16 position, const clsSTEP &step)
{
    try {
        if (position < 1 || position > m_count + 1 || m_count >= kMaxSteps)
            return 0;
        if (position == m_count + 1)
            return AddStep(step) > 0 ? 1 : 0;
        // Shift the tail one slot back (the slot after the last one is free) and renumber it.
        for (qint16 q = m_count; q >= position; --q) {
            m_slots[q] = m_slots[q - 1];
            m_slots[q].setStepNum(static_cast<qint16>(q + 1));
        }
        m_slots[position - 1] = step;
        m_slots[position - 1].setStepNum(position);
        ++m_count;
        return 1;
    } catch (const std::exception &e) {
        report(e, "InsertStep");
        return 0;
    }
}

qint16 clsProfileList::AddStep(const clsSTEP &step)
{
    try {
        if (m_count >= kMaxSteps)
            return -1;
        ++m_count;
        m_slots[m_count - 1] = step;
        m_slots[m_count - 1].setStepNum(m_count);
        return m_count;
    } catch (const std::exception &e) {
        report(e, "AddStep");
        return 0;
    }
}

qint16 clsProfileList::SetStep(qint16 position, const clsSTEP &step)
{
    try {
        if (position < 1 || position > m_count)
            return 0;
        m_slots[position - 1] = step;
        return 1;
    } catch (const std::exception &e) {
        report(e, "SetStep");
        return 0;
    }
}

qint16 clsProfileList::GetStep(qint16 position, clsSTEP &step) const
{
    try {
        if (position < 1 || position > m_count)
            return 0;
        step = m_slots[position - 1];
        return 1;
    } catch (const std::exception &e) {
        report(e, "GetStep");
        return 0;
    }
}

qint16 clsProfileList::MoveStep(qint16 from, qint16 target)
{
    if (from < 1 || from > m_count || target < 1 || target > m_count + 1)
        return 0;
    // Inserting in front of target and removing the original leaves the step at target when it
    // moves up and at target - 1 when it moves down.
    const qint16 to = target > from ? static_cast<qint16>(target - 1) : target;
    if (to == from)
        return from;
    const auto first = m_slots.begin();
    if (to < from)
        std::rotate(first + (to - 1), first + (from - 1), first + from);
    else
        std::rotate(first + (from - 1), first + from, first + to);
    for (qint16 q = std::min(from, to); q <= std::max(from, to); ++q)
        m_slots[q - 1].setStepNum(q);
    return to;
}

void clsProfileList::ResetProfile()
{
    try {
        for (clsSTEP &s : m_slots)
            s.Init();
        m_count = 0;
    } catch (const std::exception &e) {
        report(e, "ResetProfile");
    }
}

void clsProfileList::InitSingleStep(clsSTEP &step) const
{
    step.Init();
}

QString clsProfileList::ProfileData() const
{
    try {
        QString out;
        if (m_count == 0)
            return out;
        out.reserve(m_count * 160);
        for (qint16 p = 1; p <= m_count; ++p) {
            const clsSTEP &s = m_slots[p - 1];
            out += QString::number(s.StepNum()) + u',' + QString::number(s.StepType());
            for (int i = 0; i < clsSTEP::kArgCount; ++i)
                out += u',' + NumberText(static_cast<double>(s.Args(i)), 7);
            out += u'\r';
        }
        const clsSTEP &last = m_slots[m_count - 1];
        if (last.StepType() != clsSTEP::Stop) {
            out += QString::number(last.StepNum() + 1) + QStringLiteral(",4");
            for (int i = 0; i < clsSTEP::kArgCount - 1; ++i)
                out += QStringLiteral(",-1000");
            out += QStringLiteral(",0\r");
        }
        return out;
    } catch (const std::exception &e) {
        report(e, "ProfileData");
        return QString();
    }
}
