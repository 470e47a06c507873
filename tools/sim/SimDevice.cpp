#include "SimDevice.h"

#include <QRegularExpression>

namespace
{

// The converter commands of the register models: "R? reg,n" and "W reg,value".
const QRegularExpression kRegRead(QStringLiteral("^R\\?\\s*(\\d+)\\s*,\\s*(\\d+)$"));
const QRegularExpression kRegWrite(QStringLiteral("^W\\s*(\\d+)\\s*,\\s*(#|[-+]?\\d+(?:\\.\\d*)?)$"));

} // namespace

std::unique_ptr<SimModel> SimModel::Make(int controllerId, SimChamber &c, const SimRows &rows)
{
    switch (controllerId) {
    case 1:
        return MakeSimQY3(c);
    case 2:
        return MakeSimQY4(c);
    case 3:
        return MakeSimQY5(c);
    case 4:
        return MakeSimW942(c);
    case 5:
        return MakeSimP1460(c, rows.profileNum);
    case 6:
        return MakeSimY750(c);
    case 7:
        return MakeSimWF4(c);
    case 8:
        return MakeSimT4800(c);
    default:
        return nullptr;
    }
}

std::unique_ptr<SimDevice> SimDevice::Make(const SimRows &rows, const SimChamber &settings)
{
    auto chamber = std::make_unique<SimChamber>(settings);
    auto model = SimModel::Make(rows.controllerId, *chamber, rows);
    if (!model)
        return nullptr;
    return std::make_unique<SimDevice>(rows, std::move(model), std::move(chamber));
}

SimDevice::SimDevice(
    const SimRows &rows, std::unique_ptr<SimModel> model, std::unique_ptr<SimChamber> chamber)
    : m_rows(rows)
    , m_chamber(std::move(chamber))
    , m_model(std::move(model))
{
    for (const SimRead &r : m_rows.modbusReads)
        for (int i = 0; i < r.count; ++i)
            m_codeOfRegister.insert(r.reg + i, r.tag + i);
    for (const SimRead &r : m_rows.asciiReads) {
        const QRegularExpressionMatch match = kRegRead.match(r.command);
        if (match.hasMatch())
            for (int i = 0; i < match.captured(2).toInt(); ++i)
                m_codeOfRegister.insert(match.captured(1).toInt() + i, r.tag + i);
    }
    const auto addWrite = [this](int key, int reg, const QString &value) {
        if (value == QLatin1String("#"))
            m_keyOfRegister.insert(reg, key);
        else
            m_keyOfLiteral.insert({ reg, value.toInt() }, key);
    };
    for (const SimWrite &w : m_rows.modbusWrites)
        addWrite(w.key, w.reg, w.value);
    for (const SimWrite &w : m_rows.asciiWrites) {
        const QRegularExpressionMatch match = kRegWrite.match(w.command);
        if (match.hasMatch())
            addWrite(w.key, match.captured(1).toInt(), match.captured(2));
    }
}

bool SimDevice::ascii(const QString &line, bool framed, Line via, QString *reply)
{
    const QString command = line.trimmed();
    const bool ack = acknowledges(framed, via);
    const QString ok = QStringLiteral("OK");

    const QRegularExpressionMatch read = kRegRead.match(command);
    if (read.hasMatch()) {
        QVector<qint16> values;
        if (!readRegisters(read.captured(1).toInt(), read.captured(2).toInt(), &values))
            return false;
        QStringList texts;
        for (qint16 v : values)
            texts << QString::number(v);
        *reply = texts.join(u',');
        return true;
    }
    const QRegularExpressionMatch write = kRegWrite.match(command);
    if (write.hasMatch()) {
        if (!writeRegister(write.captured(1).toInt(), qint16(qRound(write.captured(2).toDouble()))))
            return false;
        *reply = ok;
        return ack;
    }

    for (const SimRead &r : m_rows.asciiReads) {
        if (r.command != command)
            continue;
        QStringList values;
        for (int i = 0; i < r.count; ++i) {
            QString v;
            if (!readCode(r.tag + i, &v))
                return false;
            values << v;
        }
        *reply = values.join(m_model->separator());
        return true;
    }

    int key = 0;
    QString value;
    bool answered = false;
    if (matchWrite(command, &key, &value, &answered)) {
        if (!applyWrite(key, value))
            return false;
        *reply = ok;
        return answered || ack;
    }

    // The profile download: the options' prefix and suffix commands (sent as they stand, or with a
    // unit or a file name appended), then the model's own step commands.
    const bool profileAck = m_model->answersProfileCommands() || ack;
    const auto listed = [&](const QStringList &list) {
        for (const QString &c : list)
            if (command == c || command.startsWith(c + u' '))
                return true;
        return false;
    };
    *reply = ok;
    if (listed(m_rows.prefix)) {
        m_model->profileBegins(command);
        m_chamber->receive(command);
        return profileAck;
    }
    if (listed(m_rows.suffix)) {
        m_model->profileEnds(command);
        return profileAck;
    }
    if (m_model->command(command))
        return profileAck;
    return false;
}

bool SimDevice::readRegisters(int reg, int count, QVector<qint16> *values)
{
    if (count < 1)
        return false;
    values->clear();
    for (int r = reg; r < reg + count; ++r) {
        qint16 v = 0;
        const auto code = m_codeOfRegister.constFind(r);
        if (code != m_codeOfRegister.constEnd()) {
            QString text;
            bool ok = false;
            if (!readCode(*code, &text))
                return false;
            v = qint16(qBound(-32768, qRound(text.toDouble(&ok)), 32767));
            if (!ok)
                return false;
        } else if (!m_model->readExtra(r, &v)) {
            return false;
        }
        values->append(v);
    }
    return true;
}

bool SimDevice::writeRegister(int reg, qint16 value)
{
    const auto literal = m_keyOfLiteral.constFind({ reg, value });
    if (literal != m_keyOfLiteral.constEnd())
        return applyWrite(*literal, QString());
    const auto key = m_keyOfRegister.constFind(reg);
    if (key != m_keyOfRegister.constEnd())
        return applyWrite(*key, QString::number(value));
    return m_model->writeExtra(reg, value);
}

bool SimDevice::readCode(int code, QString *text) const
{
    return m_model->value(code, text);
}

bool SimDevice::applyWrite(int key, const QString &value)
{
    if (!m_model->write(key, value))
        return false;
    if (onWrite)
        onWrite(key, value);
    return true;
}

bool SimDevice::acknowledges(bool framed, Line line) const
{
    switch (m_model->writeAck()) {
    case SimModel::WriteAck::Always:
        return true;
    case SimModel::WriteAck::Never:
        return false;
    case SimModel::WriteAck::DirectLineOnly:
        // A direct TCP/IP line waits for the answer; on GPIB an answer nobody reads is dropped by the
        // next command. A serial line and a shared port go on at once, so a late answer would be taken
        // for the answer to the next command.
        return (line == Line::Tcp && !framed) || line == Line::Gpib;
    }
    return false;
}

bool SimDevice::matchWrite(const QString &command, int *key, QString *value, bool *answered) const
{
    // Fixed commands first, so that "= CHM 0" is the Off key and not the toggle with the value 0.
    for (const SimWrite &w : m_rows.asciiWrites)
        if (!w.command.contains(u'#') && w.command == command) {
            *key = w.key;
            value->clear();
            *answered = w.answered;
            return true;
        }
    for (const SimWrite &w : m_rows.asciiWrites) {
        const qsizetype hash = w.command.indexOf(u'#');
        if (hash < 0)
            continue;
        const QString head = w.command.left(hash), tail = w.command.mid(hash + 1);
        if (command.size() > head.size() + tail.size() && command.startsWith(head)
            && command.endsWith(tail)) {
            *key = w.key;
            *value = command.mid(head.size(), command.size() - head.size() - tail.size());
            *answered = w.answered;
            return true;
        }
    }
    return false;
}
