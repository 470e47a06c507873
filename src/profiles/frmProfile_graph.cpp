// The graph view: the profile drawn over time with its loops unrolled.
#include <QDateTime>

#include "profilemodel/EditorError.h"
#include "profiles/ProfileChart.h"
#include "profiles/frmProfile.h"

bool frmProfile::ResetGraphStepList()
{
    return m_walk.ResetGraphStepList();
}

bool frmProfile::GetNextDrawStep(clsSTEP &tstep, bool updateCounter)
{
    return m_walk.GetNextDrawStep(m_list, tstep, updateCounter);
}

void frmProfile::UpdateGraph()
{
    m_walk.onEndlessLoop = [this] {
        ProfileMsgBox(QStringLiteral("There is an infinate loop in the profile.  Graphing cannot continue."),
            0, QString());
    };
    m_walk.onError = [this](qint32 number, const QString &description) {
        GenericError(number, description, QStringLiteral("frmProfile.GetNextDrawStep"));
    };
    try {
        DrawProfileGraph(m_list, Display, m_walk, m_graph, QDateTime::currentDateTime());
    } catch (const std::exception &e) {
        // The points drawn so far are shown; the drawing is not finished and the axes stay.
        progGraph->Draw(m_graph);
        const EditorErrorInfo info = EditorErrorOf(e);
        GenericError(info.number, info.description, QStringLiteral("frmProfile.UpdateGraph"));
        return;
    }
    progGraph->Draw(m_graph);
    OnExtents();
}
