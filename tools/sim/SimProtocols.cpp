#include "SimProtocols.h"

namespace
{

class AsciiProtocol : public SimProtocol
{
public:
    explicit AsciiProtocol(SimController &c)
        : m_c(c)
    {
    }

    QList<SimExchange> feed(const QByteArray &bytes) override
    {
        QList<SimExchange> out;
        m_buffer += bytes;
        qsizetype cr;
        while ((cr = m_buffer.indexOf('\r')) >= 0) {
            QByteArray line = m_buffer.left(cr + 1);
            m_buffer.remove(0, cr + 1);
            const QString command = QString::fromLatin1(line).remove(u'\r').remove(u'\n');
            SimExchange ex { line, {} };
            bool found = false;
            const QString reply = m_c.answer(command, 0, &found, &ex.station);
            if (m_c.errorReply)
                ex.reply = QStringLiteral("ER%1").arg(m_c.errorReply, 2, 10, QLatin1Char('0')).toLatin1()
                    + m_c.terminator;
            else if (found)
                ex.reply = reply.toLatin1() + m_c.terminator;
            out << ex;
        }
        return out;
    }
    QByteArray garbage() const override { return QByteArray("\x15#~?@!", 6) + m_c.terminator; }

private:
    SimController &m_c;
    QByteArray m_buffer;
};

class ModbusRtuProtocol : public SimProtocol
{
public:
    explicit ModbusRtuProtocol(SimController &c)
        : m_c(c)
    {
    }

    QList<SimExchange> feed(const QByteArray &bytes) override
    {
        QList<SimExchange> out;
        m_buffer += bytes;
        // Function 3 and 6 requests are eight bytes; a window whose CRC does not match is noise, and
        // the buffer slides on by one byte until a request lines up.
        while (m_buffer.size() >= 8) {
            const QByteArray adu = m_buffer.left(8);
            const quint16 crc = SimCrc16(adu.left(6));
            if (quint8(adu[6]) != (crc & 0xFF) || quint8(adu[7]) != (crc >> 8)) {
                m_buffer.remove(0, 1);
                continue;
            }
            m_buffer.remove(0, 8);
            out << SimExchange { adu, answer(adu) };
        }
        return out;
    }
    QByteArray garbage() const override { return QByteArray::fromHex("5aa50102030405"); }

private:
    QByteArray answer(const QByteArray &adu)
    {
        const int slave = quint8(adu[0]);
        if (m_c.station && slave != m_c.station)
            return {};
        const int replySlave = m_c.wrongAddress ? (slave % 247) + 1 : slave;
        const QByteArray pdu = SimModbusAnswerPdu(m_c, adu.mid(1, 5), slave);
        QByteArray reply;
        reply.append(char(replySlave));
        reply += pdu;
        const quint16 crc = SimCrc16(reply);
        reply.append(char(crc & 0xFF));
        reply.append(char(crc >> 8));
        return reply;
    }

    SimController &m_c;
    QByteArray m_buffer;
};

class PcLinkProtocol : public SimProtocol
{
public:
    explicit PcLinkProtocol(SimController &c)
        : m_c(c)
    {
    }

    QList<SimExchange> feed(const QByteArray &bytes) override
    {
        QList<SimExchange> out;
        m_buffer += bytes;
        qsizetype cr;
        while ((cr = m_buffer.indexOf('\r')) >= 0) {
            const QByteArray frame = m_buffer.left(cr + 1);
            m_buffer.remove(0, cr + 1);
            out << SimExchange { frame, answer(frame) };
        }
        return out;
    }
    QByteArray garbage() const override { return QByteArray("GARBAGE\r"); }

private:
    // Request: STX, address (2), CPU (2), wait (1), command, ETX, CR.
    QByteArray answer(const QByteArray &frame)
    {
        const qsizetype etx = frame.indexOf('\x03');
        if (!frame.startsWith('\x02') || etx < 0)
            return {};
        const QByteArray body = frame.mid(1, etx - 1);
        const int address = body.left(2).toInt();
        if (m_c.station && address != m_c.station)
            return {};
        const QByteArray cpu = body.mid(2, 2);
        const QByteArray command = body.mid(5);
        const QByteArray op = command.left(3);
        const int echo = m_c.wrongAddress ? (address % 99) + 1 : address;
        QByteArray reply = "\x02" + QByteArray::number(echo).rightJustified(2, '0') + cpu;
        const auto error = [&](int code, int parameter) {
            reply += "ER" + QByteArray::number(code).rightJustified(2, '0');
            if (code == 3 || code == 4 || code == 5 || code == 8)
                reply += QByteArray::number(parameter).rightJustified(2, '0');
            reply += op;
        };
        // WRDDnnnn,cc   WWRDnnnn,01,hhhh
        const QList<QByteArray> args = command.mid(3).split(',');
        const int reg = args.value(0).startsWith('D') ? args.value(0).mid(1).toInt() : -1;
        if (m_c.errorReply) {
            error(m_c.errorReply, 1);
        } else if (op == "WRD" && args.size() == 2 && reg >= 0) {
            const int count = args.at(1).toInt();
            QByteArray data;
            bool known = count >= 1 && count <= 64;
            SimDevice *device = m_c.deviceFor(address);
            QVector<qint16> values;
            if (device)
                known = known && device->readRegisters(reg, count, &values);
            for (int i = 0; known && i < count; ++i) {
                known = device || m_c.registers.contains(reg + i);
                const qint16 v = device ? values.value(i) : m_c.registers.value(reg + i);
                data += QByteArray::number(quint16(v), 16).toUpper().rightJustified(4, '0');
            }
            if (known)
                reply += "OK" + data;
            else
                error(3, 1);
        } else if (op == "WWR" && args.size() == 3 && reg >= 0) {
            bool ok = false;
            const int value = args.at(2).toInt(&ok, 16);
            SimDevice *device = m_c.deviceFor(address);
            if (ok && device) {
                if (device->writeRegister(reg, qint16(quint16(value))))
                    reply += "OK";
                else
                    error(3, 1);
            } else if (ok) {
                m_c.registers[reg] = qint16(quint16(value));
                reply += "OK";
            } else {
                error(4, 3);
            }
        } else {
            error(2, 0);
        }
        return reply + "\x03\r";
    }

    SimController &m_c;
    QByteArray m_buffer;
};

} // namespace

bool SimController::addReply(const QString &rule)
{
    const qsizetype arrow = rule.indexOf(QLatin1String("=>"));
    if (arrow < 0)
        return false;
    // A reply may hold line ends and other bytes written as \r, \n and \xNN.
    QString reply;
    const QString text = rule.mid(arrow + 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\\' || i + 1 >= text.size()) {
            reply += text[i];
        } else if (text[i + 1] == u'r') {
            reply += u'\r';
            ++i;
        } else if (text[i + 1] == u'n') {
            reply += u'\n';
            ++i;
        } else if (text[i + 1] == u'x' && i + 3 < text.size()) {
            reply += QChar(text.mid(i + 2, 2).toInt(nullptr, 16));
            i += 3;
        } else {
            reply += text[i];
        }
    }
    replies.append({ rule.left(arrow), reply });
    return true;
}

QString SimController::lookup(const QString &command, bool *found) const
{
    *found = true;
    for (const auto &r : replies)
        if (r.first == command)
            return r.second;
    for (const auto &r : replies)
        if (r.first.endsWith(u'*') && command.startsWith(r.first.chopped(1)))
            return r.second;
    *found = false;
    return {};
}

QByteArray SimModbusAnswerPdu(SimController &controller, const QByteArray &requestPdu, int unit)
{
    SimDevice *device = controller.deviceFor(unit);
    const int function = requestPdu.isEmpty() ? 0 : quint8(requestPdu[0]);
    const bool full = requestPdu.size() >= 5;
    const int reg = full ? (quint8(requestPdu[1]) << 8) | quint8(requestPdu[2]) : -1;
    const int word = full ? (quint8(requestPdu[3]) << 8) | quint8(requestPdu[4]) : -1;
    QByteArray pdu;
    const auto exception = [&](int code) {
        pdu.append(char(function | 0x80));
        pdu.append(char(code));
    };
    if (controller.errorReply) {
        exception(controller.errorReply);
    } else if (function == 3 && full) {
        bool known = word >= 1 && word <= 125;
        QVector<qint16> values;
        if (device)
            known = known && device->readRegisters(reg, word, &values);
        for (int i = 0; known && !device && i < word; ++i)
            known = controller.registers.contains(reg + i);
        if (!known) {
            exception(2);
        } else {
            pdu.append(char(3));
            pdu.append(char(word * 2));
            for (int i = 0; i < word; ++i) {
                const quint16 v = quint16(device ? values.value(i) : controller.registers.value(reg + i));
                pdu.append(char(v >> 8));
                pdu.append(char(v & 0xFF));
            }
        }
    } else if (function == 6 && full && device) {
        if (device->writeRegister(reg, qint16(quint16(word))))
            pdu = requestPdu.left(5);
        else
            exception(2);
    } else if (function == 6 && full) {
        controller.registers[reg] = qint16(quint16(word));
        pdu = requestPdu.left(5);
    } else {
        exception(1);
    }
    return pdu;
}

quint16 SimCrc16(const QByteArray &bytes)
{
    quint16 crc = 0xFFFF;
    for (char b : bytes) {
        crc ^= quint8(b);
        for (int i = 0; i < 8; ++i)
            crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    return crc;
}

std::unique_ptr<SimProtocol> SimProtocol::make(Kind kind, SimController &controller)
{
    switch (kind) {
    case ModbusRtu:
        return std::make_unique<ModbusRtuProtocol>(controller);
    case PcLink:
        return std::make_unique<PcLinkProtocol>(controller);
    case ModbusTcp:
        return MakeModbusTcpProtocol(controller);
    default:
        return std::make_unique<AsciiProtocol>(controller);
    }
}
