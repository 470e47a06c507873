#include "link/drivers/gpib/GpibModels.h"

#include "platform/GpibLayer.h"
#include "link/PortForm.h"
#include "platform/TextRules.h"

namespace
{

// The error numbers the library documents.
constexpr int kKnownErrors[]
    = { EDVR, ECIC, ENOL, EADR, EARG, ESAC, EABO, ENEB, EOIP, ECAP, EFSO, EBUS, ESTB, ESRQ, ETAB };

} // namespace

const GpibModel &FGpibModel(qint32 interfaceId)
{
    return FControllerModel(interfaceId);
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
    return !model.link.checksCommaAnswers
        && fields.value(3).compare(QLatin1String("WRITE"), Qt::CaseInsensitive) == 0;
}

QString FGpibAnswerReply(const GpibModel &model, const QStringList &fields, const QByteArray &read)
{
    const qsizetype end = read.indexOf(model.gpib.terminator);
    if (end < 0)
        return PortErrorReply(90103, fields.value(1));
    QString answer = QString::fromLatin1(read.left(end));
    answer.remove(u'\r').remove(u'\n').remove(u':');
    if (!model.link.checksCommaAnswers)
        return QStringLiteral("OK:") + fields.value(3) + u':' + TrimBlanks(answer);
    if (answer.contains(QLatin1String("TIMEOUT"), Qt::CaseInsensitive))
        return PortErrorReply(80210, QStringLiteral("CONTOLLER_TIMEOUT"));
    // An empty answer holds no values at all.
    const int values = answer.isEmpty() ? 0 : int(answer.count(u',')) + 1;
    if (values != ValLong(fields.value(2)))
        return PortErrorReply(80201, QStringLiteral("COMMAND_FORMAT"));
    return QStringLiteral("OK:") + fields.value(3) + u':' + answer;
}
