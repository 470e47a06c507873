#include "FaxModemSim.h"

#include <QDir>
#include <QFile>
#include <QSerialPort>
#include <QTimer>

#include <cstdio>

namespace
{
constexpr char kDle = 0x10, kEtx = 0x03, kXon = 0x11;

void Say(const QString &line)
{
    std::fputs(line.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// End-of-line codes (eleven or more zero bits, then a one) in fax data sent least significant bit
// first, as a receiver reads it off the line.
int CountEols(const QByteArray &data)
{
    int eols = 0, zeros = 0;
    for (const char c : data)
        for (int bit = 0; bit < 8; ++bit) {
            if ((static_cast<unsigned char>(c) >> bit) & 1) {
                if (zeros >= 11)
                    ++eols;
                zeros = 0;
            } else {
                ++zeros;
            }
        }
    return eols;
}
} // namespace

FaxModemSim::FaxModemSim(const FaxSimConfig &config, QObject *parent)
    : QObject(parent)
    , m_config(config)
    , m_dialTimer(new QTimer(this))
{
    m_dialTimer->setSingleShot(true);
    connect(m_dialTimer, &QTimer::timeout, this, [this] { dialled(); });
}

bool FaxModemSim::open(const QString &device, QString *error)
{
    m_port = new QSerialPort(device, this);
    m_port->setBaudRate(19200);
    if (!m_port->open(QIODevice::ReadWrite)) {
        *error = m_port->errorString();
        return false;
    }
    connect(m_port, &QSerialPort::readyRead, this, [this] { onData(); });
    return true;
}

bool FaxModemSim::control(const QString &line)
{
    const QString name = line.section(u' ', 0, 0);
    const QString value = line.section(u' ', 1).trimmed();
    bool ok = true;
    if (name == QLatin1String("dial"))
        m_config.dial = value;
    else if (name == QLatin1String("dial-ms"))
        m_config.dialMs = value.toInt(&ok);
    else if (name == QLatin1String("classes")) {
        const QStringList listed = value.split(u',');
        m_config.classes = QSet<QString>(listed.begin(), listed.end());
    } else if (name == QLatin1String("ppr"))
        m_config.ppr = value.toInt(&ok);
    else if (name == QLatin1String("hangup-code"))
        m_config.hangupCode = value.toInt(&ok);
    else if (name == QLatin1String("silent"))
        m_config.silent = value != QLatin1String("0");
    else if (name == QLatin1String("xon"))
        m_config.xon = value != QLatin1String("0");
    else if (name == QLatin1String("remote-id"))
        m_config.remoteId = value;
    else if (name == QLatin1String("params"))
        m_config.params = value;
    else
        ok = false;
    return ok;
}

void FaxModemSim::say(const QByteArray &text)
{
    if (!m_config.silent)
        m_port->write(text);
}

void FaxModemSim::sendResult(const QByteArray &text)
{
    say("\r\n" + text + "\r\n");
}

QByteArray FaxModemSim::hangupLine(int code) const
{
    return twoZero() ? "+FHS:" + QByteArray::number(code, 16).rightJustified(2, '0').toUpper()
                     : "+FHNG:" + QByteArray::number(code);
}

void FaxModemSim::onData()
{
    const QByteArray data = m_port->readAll();
    for (const char b : data) {
        switch (m_mode) {
        case Mode::Data:
            pageByte(b);
            break;
        case Mode::Dialling:
            // Any character from the computer stops a call that is still being set up.
            m_dialTimer->stop();
            m_mode = Mode::Command;
            Say(QStringLiteral("CANCEL DIAL"));
            sendResult("NO CARRIER");
            break;
        case Mode::Command:
            if (b == '\r') {
                const QByteArray line = m_line.trimmed();
                m_line.clear();
                if (!line.isEmpty())
                    onCommandLine(line);
            } else if (b != '\n' && m_line.size() < 256) {
                m_line += b;
            }
            break;
        }
    }
}

void FaxModemSim::onCommandLine(const QByteArray &line)
{
    Say(QStringLiteral("RX ") + QString::fromLatin1(line));
    if (m_echo)
        say(line + "\r");
    if (!line.toUpper().startsWith("AT"))
        return; // a modem ignores what does not begin with AT
    QByteArray reply;
    if (!runCommands(line.mid(2), &reply))
        return; // the command answers later (dialling, page data)
    sendResult(reply);
}

// Runs the commands of one line after "AT"; false when the line's answer comes later.
bool FaxModemSim::runCommands(QByteArray cmds, QByteArray *reply)
{
    *reply = "OK";
    while (!cmds.isEmpty()) {
        const char c = char(QChar::toUpper(cmds[0]));
        cmds.remove(0, 1);
        auto number = [&cmds] {
            int n = 0;
            while (!cmds.isEmpty() && QChar::isDigit(cmds[0])) {
                n = n * 10 + (cmds[0] - '0');
                cmds.remove(0, 1);
            }
            return n;
        };
        switch (c) {
        case ' ':
            break;
        case 'Z':
            number();
            m_echo = true;
            m_class = QStringLiteral("0");
            m_session = false;
            break;
        case '&': {
            if (cmds.isEmpty())
                return *reply = "ERROR", true;
            const char what = char(QChar::toUpper(cmds[0]));
            cmds.remove(0, 1);
            number();
            if (what == 'F') {
                m_echo = true;
                m_class = QStringLiteral("0");
            }
            break;
        }
        case 'E':
            m_echo = number() != 0;
            break;
        case 'V':
        case 'Q':
        case 'X':
        case 'M':
        case 'L':
            number();
            break;
        case 'S':
            number();
            if (!cmds.isEmpty() && (cmds[0] == '=' || cmds[0] == '?')) {
                const bool set = cmds[0] == '=';
                cmds.remove(0, 1);
                if (set)
                    number();
            }
            break;
        case 'H':
            number();
            if (m_session)
                Say(QStringLiteral("HANGUP"));
            m_session = false;
            break;
        case 'D': {
            const QByteArray digits = cmds.trimmed();
            Say(QStringLiteral("DIAL ") + QString::fromLatin1(digits));
            m_mode = Mode::Dialling;
            m_dialTimer->start(m_config.dialMs);
            return false;
        }
        case '+': {
            const QByteArray answer = extended(cmds);
            if (answer.isNull())
                return false;
            *reply = answer;
            return true; // an extended command ends the line
        }
        default:
            return *reply = "ERROR", true;
        }
    }
    return true;
}

QByteArray FaxModemSim::extended(const QByteArray &cmd)
{
    const QByteArray c = cmd.trimmed().toUpper();
    if (c == "FCLASS=?") {
        QStringList listed;
        for (const char *k : { "0", "1", "2", "2.0" })
            if (m_config.classes.contains(QLatin1String(k)))
                listed << QLatin1String(k);
        say("\r\n" + listed.join(u',').toLatin1() + "\r\n");
        return "OK";
    }
    if (c == "FCLASS?") {
        say("\r\n" + m_class.toLatin1() + "\r\n");
        return "OK";
    }
    if (c.startsWith("FCLASS=")) {
        const QString wanted = QString::fromLatin1(c.mid(7));
        if (!m_config.classes.contains(wanted))
            return "ERROR";
        m_class = wanted;
        return "OK";
    }
    if (!inFaxClass())
        return "ERROR";
    if (c == "FDT") {
        if (!m_session)
            return "ERROR";
        say("\r\n" + QByteArray(twoZero() ? "+FCS:" : "+FDCS:") + m_config.params.toLatin1() + "\r\n");
        sendResult("CONNECT");
        if (!twoZero() && m_config.xon)
            say(QByteArray(1, kXon));
        m_mode = Mode::Data;
        m_page.clear();
        m_dle = false;
        return QByteArray(); // OK follows the page
    }
    if (c.startsWith("FET=")) {
        if (!m_session)
            return "ERROR";
        const int ppm = c.mid(4).toInt();
        Say(QStringLiteral("FET %1").arg(ppm));
        say("\r\n" + QByteArray(twoZero() ? "+FPS:" : "+FPTS:") + QByteArray::number(m_config.ppr) + "\r\n");
        // A refused page keeps the call up: the sender may train again and send the page once more.
        if (ppm == 2 && (m_config.ppr == 1 || m_config.ppr == 3)) {
            say("\r\n" + hangupLine(m_config.hangupCode) + "\r\n");
            m_session = false;
        }
        return "OK";
    }
    if (c == "FK" || c == "FKS") {
        if (m_session) {
            Say(QStringLiteral("CANCEL SESSION"));
            say("\r\n" + hangupLine(0x50) + "\r\n");
        }
        m_session = false;
        return "OK";
    }
    // Other fax parameters (+FLO, +FCC, +FLID, ...) are taken as given.
    return "OK";
}

void FaxModemSim::dialled()
{
    m_mode = Mode::Command;
    const QString outcome = m_config.dial;
    if (!inFaxClass() || outcome == QLatin1String("no-carrier")) {
        sendResult("NO CARRIER");
    } else if (outcome == QLatin1String("busy")) {
        sendResult("BUSY");
    } else if (outcome == QLatin1String("no-answer")) {
        sendResult("NO ANSWER");
    } else if (outcome == QLatin1String("no-dialtone")) {
        sendResult("NO DIALTONE");
    } else if (outcome.startsWith(QLatin1String("hangup:"))) {
        say("\r\n" + hangupLine(outcome.mid(7).toInt()) + "\r\n");
        sendResult("OK");
    } else {
        m_session = true;
        const QByteArray id = "\"" + m_config.remoteId.toLatin1() + "\"";
        say(twoZero()
                ? "\r\n+FCO\r\n\r\n+FCI:" + id + "\r\n\r\n+FIS:" + m_config.params.toLatin1() + "\r\n"
                : "\r\n+FCON\r\n\r\n+FCSI:" + id + "\r\n\r\n+FDIS:" + m_config.params.toLatin1() + "\r\n");
        sendResult("OK");
    }
}

void FaxModemSim::pageByte(char b)
{
    if (m_dle) {
        m_dle = false;
        if (b == kDle) {
            m_page += kDle;
        } else if (b == kEtx) {
            endPage();
        } else {
            // A modem drops the pair; a sender that forgot to double a DLE loses data here.
            Say(QStringLiteral("DLE-ERROR %1").arg(static_cast<unsigned char>(b), 2, 16, QLatin1Char('0')));
        }
        return;
    }
    if (b == kDle)
        m_dle = true;
    else
        m_page += b;
}

void FaxModemSim::endPage()
{
    m_mode = Mode::Command;
    ++m_pages;
    if (!m_config.pagesDir.isEmpty()) {
        QFile f(QDir(m_config.pagesDir).filePath(QStringLiteral("page-%1.g3").arg(m_pages)));
        if (f.open(QIODevice::WriteOnly))
            f.write(m_page);
    }
    Say(QStringLiteral("PAGE %1 %2 %3").arg(m_pages).arg(m_page.size()).arg(CountEols(m_page)));
    sendResult("OK");
}
