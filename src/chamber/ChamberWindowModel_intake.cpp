// Reply intake and routing, and the port-status intake: what the port driver hands the window.
#include "chamber/ChamberWindowModel.h"
#include "core/ControllerModels.h"
#include "core/texts/PortCodeTexts.h"
#include "platform/RuntimeErrors.h"
#include "platform/TextRules.h"

namespace
{

constexpr qint32 kNoResponse = 90103; // the drivers' reply time-out
constexpr qint16 kWriteAck = 901;

} // namespace

void ChamberWindowModel::DataRcv(const QString &strCmdResponse)
{
    if (!m_cntrlr->ComPortLoaded())
        return;
    PParseCmdResponse(strCmdResponse);
    // The activity indicator alternates with every reply taken.
    const QString bar = QStringLiteral("stsCaption1"), key = QStringLiteral("CmdSend");
    const bool green = m_controls.Panel(bar, -1, key).picture == QLatin1String("GreenDot");
    m_controls.SetPanelPicture(bar, -1, key, green ? QStringLiteral("RedDot") : QStringLiteral("GreenDot"));
    // Only now may the driver send the next command: every value of this reply has been routed.
    m_cntrlr->setDataAck(true);
}

void ChamberWindowModel::PParseCmdResponse(const QString &reply)
{
    if (reply.isEmpty())
        return;
    try {
        const QStringList f = reply.split(u':');
        const QString kind = f[0].toUpper();
        if (f.size() == 3 && kind == QLatin1String("OK")) {
            m_outage = false;
            const QChar sep = QLatin1Char(FControllerModel(InterfaceID()).valueSeparator == ',' ? ',' : ';');
            // An empty value field has no value 0 at all (the old split gave no element).
            if (f[2].isEmpty())
                RaiseRuntimeError(rteSubscript);
            const QStringList values = f[2].split(sep);
            if (values.size() > 1) {
                for (int i = 0; i < values.size(); ++i)
                    PRouteDataCode(CheckedInt16(Val(f[1]) + i), values[i], reply);
            } else if (f[1].toUpper() == QLatin1String("WRITE")) {
                PRouteDataCode(kWriteAck, values[0], reply);
            } else {
                PRouteDataCode(CheckedInt16(Val(f[1])), values[0], reply);
            }
        } else if (kind == QLatin1String("ERROR")) {
            const bool connected = m_cntrlr->ConStatus();
            if (!connected)
                m_cntrlr->CMDERROR(true);
            else if (m_cntrlr->ProfileDwnLdMode())
                m_cntrlr->ProfileDwnLdReset(true);
            const qint32 code = f.size() >= 2 ? CheckedInt32(Val(f[1])) : 0;
            if (connected && code == kNoResponse) {
                // A controller that stops answering is reported once per outage, whatever shape the
                // driver gave its time-out reply; the next good reply ends the outage.
                if (!m_outage) {
                    m_outage = true;
                    PLogChamberMsg(code, QStringLiteral("Port Response"),
                        FGetErrCodeMsg(code, f.mid(2).join(u':')), 5003);
                }
            } else if (f.size() == 3 || f.size() == 2) {
                PLogChamberMsg(code, QStringLiteral("Port Response"), FGetErrCodeMsg(code, f.value(2)), 5003);
            }
        }
    } catch (...) {
        const RuntimeError e = FCaughtRuntimeError();
        PLogChamberMsg(e.Number(), QStringLiteral("Port Response Severe"), e.Description(), 5002);
    }
}

void ChamberWindowModel::PRouteDataCode(qint16 code, const QString &value, const QString &reply)
{
    if (const ControllerModel *m = FModelOfDataCode(code)) {
        if (m_services.decoders)
            m_services.decoders->Decode(m->interfaceId(), code, value, reply);
        return;
    }
    if (code == kWriteAck && value.compare(QLatin1String("OK"), Qt::CaseInsensitive) == 0)
        PShowStatusMsg(value, false);
}

void ChamberWindowModel::PortStatus(const QString &strStatusInfo)
{
    const QStringList f = strStatusInfo.split(u':');
    if (f.size() != 2 && f.size() != 3)
        return;
    const qint32 code = ValLong(f[0]);
    m_controls.SetPanelText(QStringLiteral("stsCaption1"), -1, QStringLiteral("PortInfo"),
        m_cntrlr->CommMethodName() + QStringLiteral(" : ") + FGetErrCodeMsg(code, QString()));
    const double action = Val(f[1]);
    if (action == 1 || action == 3) {
        PLogChamberMsg(code,
            action == 1 ? QStringLiteral("Port Status - Close") : QStringLiteral("Port Status - Error"),
            FGetErrCodeMsg(code, QString()), 5000);
        PDisconnectChamber(false);
    }
    if (f.size() == 3)
        PShowStatusMsg(
            QStringLiteral("Port Status - Error ") + FGetErrCodeMsg(ValLong(f[2]), QString()), false);
}
