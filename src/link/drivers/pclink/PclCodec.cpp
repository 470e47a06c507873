#include "link/drivers/pclink/PclCodec.h"

#include "link/PortForm.h"
#include "platform/TextRules.h"

namespace
{

const QChar STX(0x02);
const QChar ETX(0x03);
const QString kCpu = QStringLiteral("01");
const QString kWait = QStringLiteral("0");

// Error codes whose ER reply carries a two-character parameter number before the command.
bool HasParameterNumber(int code)
{
    return code == 3 || code == 4 || code == 5 || code == 8;
}

bool IsHexGroup(const QString &g)
{
    for (QChar c : g)
        if (!c.isDigit() && !(c.toUpper() >= u'A' && c.toUpper() <= u'F'))
            return false;
    return g.size() == 4;
}

// Number of fields the way the controller's values are counted: an empty text holds none.
int FieldCount(const QString &text, QChar sep)
{
    return text.isEmpty() ? 0 : static_cast<int>(text.count(sep)) + 1;
}

} // namespace

QString PclCodec::ModeLabel(int mode)
{
    return mode == PclNoChk ? QStringLiteral(" PCL No CHK") : QStringLiteral(" Pass Thru");
}

QString PclCodec::FDecPad(qint64 value, int width)
{
    return QString::number(value).rightJustified(width, u'0');
}

QString PclCodec::FHexPad(qint64 value, int width)
{
    return QString::number(ToUnsigned16(value), 16).toUpper().rightJustified(width, u'0');
}

QByteArray PclCodec::PCL_MAKECMD(const QString &command)
{
    ErrorCode = 0;
    m_command = command.split(u':');
    if (FrameMode == PassThru)
        return (commandField(1) + u'\r').toLatin1();
    return PCL_BUILDFRAME(commandField(1));
}

QByteArray PclCodec::PCL_BUILDFRAME(const QString &commandText)
{
    const QStringList comma = commandText.split(u',');
    if (comma.size() != 2) {
        ErrorCode = 80203;
        return QByteArray();
    }
    const QStringList blank = comma.at(0).split(u' ');
    if (blank.size() != 2) {
        ErrorCode = 80204;
        return QByteArray();
    }
    const QString op = blank.at(0).trimmed().toUpper();
    const qint64 reg = ValLong(blank.at(1));
    const qint64 n = ValLong(comma.at(1));
    QString part4;
    if (op == QLatin1String("R?"))
        part4 = QStringLiteral("WRDD") + FDecPad(reg, 4) + u',' + FDecPad(n, 2);
    else if (op == QLatin1String("W"))
        part4 = QStringLiteral("WWRD") + FDecPad(reg, 4) + QStringLiteral(",01,") + FHexPad(n, 4);
    m_request[0] = FDecPad(Station, 2);
    m_request[1] = kCpu;
    m_request[2] = kWait;
    m_request[3] = part4;
    ErrorCode = 0;
    return (STX + m_request[0] + m_request[1] + m_request[2] + m_request[3] + ETX + u'\r').toLatin1();
}

QString PclCodec::PCL_RCVDATA(const QString &line)
{
    const QString tag = commandField(3);
    if (FrameMode == PassThru) {
        if (line.toUpper().contains(QLatin1String("TIMEOUT")))
            return PortErrorReply(80210, QStringLiteral("CONTOLLER_TIMEOUT"));
        if (FieldCount(line, u',') != ValLong(commandField(2)))
            return PortErrorReply(80201, QStringLiteral("COMMAND_FORMAT"));
        return QStringLiteral("OK:") + tag + u':' + line;
    }
    if (!line.startsWith(STX) || !line.endsWith(ETX))
        return PortErrorReply(80202, QStringLiteral("RESPONSE_FORMAT"));
    QString frame = line;
    frame.remove(STX).remove(ETX);
    return PCL_PARSEFRAME(frame);
}

QString PclCodec::PCL_PARSEFRAME(const QString &frame)
{
    const QString sentAddress = m_request[0];
    const QString tag = commandField(3);
    // Every reply frame answers the request that was out; the next request builds the parts anew.
    clearParts();
    if (frame.isEmpty())
        return PortErrorReply(80205, QStringLiteral("RESPONSE_PACKET"));
    const QString address = frame.mid(0, 2);
    const QString cpu = frame.mid(2, 2);
    const QString endCode = frame.mid(4, 2).toUpper();
    const QString data = frame.mid(6);
    if (cpu != kCpu || address != sentAddress)
        return PortErrorReply(80206, QStringLiteral("RESPONSE_PARSE"));
    if (endCode == QLatin1String("OK")) {
        if (tag.compare(QLatin1String("WRITE"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("OK:WRITE:OK");
        const int count = ValLong(commandField(2));
        if (count < 0 || data.size() != 4 * count)
            return PortErrorReply(80209, QStringLiteral("RESPONSE_ERROR"));
        QStringList values;
        for (int i = 0; i < count; ++i) {
            const QString group = data.mid(4 * i, 4);
            if (!IsHexGroup(group))
                return PortErrorReply(80208, QStringLiteral("RESPONSE_ERROR"));
            values << QString::number(ToSigned16(group.toInt(nullptr, 16)));
        }
        return QStringLiteral("OK:") + tag + u':' + values.join(u',');
    }
    if (endCode == QLatin1String("ER")) {
        const int code = ValLong(data.mid(0, 2));
        if (HasParameterNumber(code))
            return PortErrorReply(80000 + code,
                QStringLiteral("CMD-") + data.mid(4, 3) + QStringLiteral("PARM-") + data.mid(2, 2));
        return PortErrorReply(80000 + code, QStringLiteral("CMD-") + data.mid(2, 3));
    }
    return QString();
}

void PclCodec::clearParts()
{
    for (QString &p : m_request)
        p.clear();
}
