#include "link/drivers/gpib/GpibModels.h"

#include "platform/GpibLayer.h"
#include "link/PortForm.h"
#include "platform/TextRules.h"

namespace
{

using E = GpibEndStep;
using R = GpibRecovery;

// The Tavrel 5 answers with a carriage return and wants EOI with it on writes; its short buffer, no
// clear after a bad answer and its descriptor left online are what that controller tolerates. The
// Tavrel 4 and Watlow F4 keep an error queue that must be read and cleared after a failed read. The
// Watlow F4 answers within 3 s or not at all.
// clang-format off
const GpibModel kModels[] = {
    // id known term  tmo   eosWrt buffer write read close                end               recover          clrNoTerm offline count
    {1, true, '\n', T10s, false, 1023, 100, 0,   200,                 E::ClearDevice,   R::ClearDevice, true,  true,  false},
    {2, true, '\n', T10s, false, 1023, 200, 0,   200,                 E::AddressListen, R::ErrorQuery,  true,  true,  false},
    {3, true, '\r', T10s, true,  256,  100, 100, kCloseWaitIsTimeOut, E::AddressListen, R::Nothing,     false, false, false},
    {4, true, '\n', T10s, false, 1023, 100, 0,   200,                 E::ClearDevice,   R::ClearDevice, true,  true,  false},
    {5, true, '\n', T10s, false, 1023, 100, 100, 0,                   E::ClearDevice,   R::ClearDevice, true,  true,  false},
    {6, true, '\n', T10s, true,  1023, 200, 100, 200,                 E::AddressListen, R::ClearDevice, true,  true,  true},
    {7, true, '\n', T3s,  false, 1023, 200, 0,   200,                 E::AddressListen, R::ErrorQuery,  true,  true,  false},
    {8, true, '\n', T10s, false, 256,  100, 200, 200,                 E::ClearDevice,   R::ClearDevice, true,  true,  false},
};
const GpibModel kUnknown =
    {0, false, '\n', T10s, false, 1023, 0, 0, 0, E::ClearDevice, R::ClearDevice, true, true, false};
// clang-format on

// The error numbers the library documents.
constexpr int kKnownErrors[]
    = { EDVR, ECIC, ENOL, EADR, EARG, ESAC, EABO, ENEB, EOIP, ECAP, EFSO, EBUS, ESTB, ESRQ, ETAB };

} // namespace

const GpibModel &FGpibModel(qint32 interfaceId)
{
    for (const GpibModel &m : kModels)
        if (m.interfaceId == interfaceId)
            return m;
    return kUnknown;
}

qint32 FGPIBErrCode(int ibsta, int iberr)
{
    if (!(ibsta & IbstaERR))
        return 0;
    for (int e : kKnownErrors)
        if (e == iberr)
            return 20000 + iberr;
    // 20021 reads "GPIB Interface OK": an unknown failure must not look like success.
    return 20022;
}

bool FGpibWriteOnly(const GpibModel &model, const QStringList &fields)
{
    return !model.checksValueCount
        && fields.value(3).compare(QLatin1String("WRITE"), Qt::CaseInsensitive) == 0;
}

QString FGpibAnswerReply(const GpibModel &model, const QStringList &fields, const QByteArray &read)
{
    const qsizetype end = read.indexOf(model.terminator);
    if (end < 0)
        return PortErrorReply(90103, fields.value(1));
    QString answer = QString::fromLatin1(read.left(end));
    answer.remove(u'\r').remove(u'\n').remove(u':');
    if (!model.checksValueCount)
        return QStringLiteral("OK:") + fields.value(3) + u':' + TrimBlanks(answer);
    if (answer.contains(QLatin1String("TIMEOUT"), Qt::CaseInsensitive))
        return PortErrorReply(80210, QStringLiteral("CONTOLLER_TIMEOUT"));
    // An empty answer holds no values at all.
    const int values = answer.isEmpty() ? 0 : int(answer.count(u',')) + 1;
    if (values != ValLong(fields.value(2)))
        return PortErrorReply(80201, QStringLiteral("COMMAND_FORMAT"));
    return QStringLiteral("OK:") + fields.value(3) + u':' + answer;
}
