// The alert text stored with every logged chamber message: a one-line snapshot of the chamber, its
// message, its two channels, the category and the time, in the six "|"-separated sections the alert
// link and the alert server read.
#include "chamber/ChamberWindowModel.h"
#include "core/ControllerModels.h"
#include "platform/RuntimeErrors.h"
#include "platform/TextRules.h"

namespace
{

// A field may not carry the record's separators, or its readers would see more sections or fields
// than it has.
QString Field(QString text)
{
    return text.replace(u'|', u' ').replace(u';', u' ');
}

} // namespace

QString ChamberWindowModel::FBuildAlertText(
    const QString &strErrCode, const QString &strSource, const QString &sMessage, qint32 lngErrCat)
{
    Q_UNUSED(strSource);
    // A failure here is itself logged, with an alert text of its own; that one must not fail again.
    if (m_buildingAlert)
        return QString();
    m_buildingAlert = true;
    QString text;
    try {
        clsChamberCntrl &l = *m_cntrlr;
        const int id = InterfaceID();
        const QString bar = QStringLiteral("stsChamber");
        const bool on = m_controls.HasToolButton(QStringLiteral("tbrChamber"), id, QStringLiteral("On"))
            && m_controls.ToolButton(QStringLiteral("tbrChamber"), id, QStringLiteral("On")).value == 1;
        const QString chamberPanel = m_controls.HasPanel(bar, id, QStringLiteral("Chamber"))
            ? m_controls.Panel(bar, id, QStringLiteral("Chamber")).text
            : QString();
        const QString programPanel = m_controls.HasPanel(bar, id, QStringLiteral("Program"))
            ? m_controls.Panel(bar, id, QStringLiteral("Program")).text
            : QString();
        const QStringList chamber = { QString::number(l.ChamberID()), Field(l.ChamberName()),
            Field(l.ChamberDesc()), on ? QStringLiteral("Chamber ON") : QStringLiteral("Chamber OFF"),
            Field(l.ControllerName()), Field(l.ChamberModeStr()),
            Field(l.ChamberStatusStr()
                + (chamberPanel.isEmpty() ? QStringLiteral(" - :") : chamberPanel + QStringLiteral(" :"))
                + (programPanel.isEmpty() ? QStringLiteral(" - ") : programPanel)),
            l.LogEnable() ? QStringLiteral("Enabled") : QStringLiteral("Disabled") };
        QString message = TrimBlanks(Field(sMessage));
        if (message.isEmpty())
            message = QStringLiteral("Missing Description for this Code. ");

        const ChannelSlots &c = m_state.channels;
        auto disp
            = [this](qint16 code) { return code >= 0 ? Field(m_points.Disp(code)) : QStringLiteral("N/A"); };
        const QStringList na
            = { QStringLiteral("N/A"), QStringLiteral("N/A"), QStringLiteral("N/A"), QStringLiteral("N/A") };
        const QStringList none = { QString(), QString(), QString(), QString() };
        QStringList ch1 = { disp(c.ch1SP), disp(c.ch1PV), disp(c.ch1Heat), disp(c.ch1Cool) };
        QStringList ch2 = { disp(c.ch2SP), disp(c.ch2PV), disp(c.ch2Hum), disp(c.ch2DeHum) };
        if (IsModel(id, InterfaceId::W942) || IsModel(id, InterfaceId::P1460)) {
            ch1 = { disp(c.ch1SP), disp(c.ch1PV), QStringLiteral("N/A"), QStringLiteral("N/A") };
            ch2 = na;
        } else if (IsModel(id, InterfaceId::Y750)) {
            if (l.ChamberMode() == 1)
                ch2 = na;
            else if (l.ChamberMode() != 5)
                ch1 = ch2 = none;
        }
        text = QStringList { chamber.join(u';'), strErrCode + u';' + message, ch1.join(u';'), ch2.join(u';'),
            QString::number(lngErrCat > 5007 ? 5007 : lngErrCat), FormatStamp(l.CurrentTime()) }
                   .join(u'|');
    } catch (...) {
        const RuntimeError e = FCaughtRuntimeError();
        PLogChamberMsg(e.Number(), QStringLiteral("Generate Alert Message"), e.Description(), 5002);
        text.clear();
    }
    m_buildingAlert = false;
    return text;
}
