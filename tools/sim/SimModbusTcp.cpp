// Modbus TCP: each request is an MBAP header (transaction, protocol 0, length, unit id) and a PDU.
// Function 3 reads holding registers, function 6 writes one; everything else gets exception 1.
#include "SimProtocols.h"

namespace
{

class ModbusTcpProtocol : public SimProtocol
{
public:
    explicit ModbusTcpProtocol(SimController &c)
        : m_c(c)
    {
    }

    QList<SimExchange> feed(const QByteArray &bytes) override
    {
        QList<SimExchange> out;
        m_buffer += bytes;
        while (m_buffer.size() >= 7) {
            const int length = (quint8(m_buffer[4]) << 8) | quint8(m_buffer[5]);
            if (length < 2 || length > 254) {
                // Not a frame boundary: nothing sensible can follow, so the rest is dropped.
                m_buffer.clear();
                break;
            }
            if (m_buffer.size() < 6 + length)
                break;
            const QByteArray adu = m_buffer.left(6 + length);
            m_buffer.remove(0, 6 + length);
            out << SimExchange { adu, answer(adu) };
        }
        return out;
    }
    QByteArray garbage() const override { return QByteArray::fromHex("0000000000"); }

private:
    QByteArray answer(const QByteArray &adu)
    {
        const int unit = quint8(adu[6]);
        if (m_c.station && unit != m_c.station)
            return {};
        const QByteArray reply = SimModbusAnswerPdu(m_c, adu.mid(7), unit);
        const int replyUnit = m_c.wrongAddress ? (unit % 247) + 1 : unit;
        QByteArray head = adu.left(4);
        const int length = reply.size() + 1;
        head.append(char(length >> 8));
        head.append(char(length & 0xFF));
        head.append(char(replyUnit));
        return head + reply;
    }

    SimController &m_c;
    QByteArray m_buffer;
};

} // namespace

std::unique_ptr<SimProtocol> MakeModbusTcpProtocol(SimController &controller)
{
    return std::make_unique<ModbusTcpProtocol>(controller);
}
