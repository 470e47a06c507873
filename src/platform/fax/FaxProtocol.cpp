#include "platform/fax/FaxProtocol.h"

#include <QRegularExpression>
#include <QStringList>

#include <array>

namespace
{
constexpr char kDle = 0x10;
constexpr char kEtx = 0x03;
// The fastest bit rate code of the session values: D, 33600 bit/s (V.34); Class 2 knows 0 to 5.
constexpr int kMaxBitRateCode = 0xD;

void MarkClass(FaxClasses &c, const QString &token)
{
    if (token == QLatin1String("1") || token == QLatin1String("1.0"))
        c.class1 = true;
    else if (token == QLatin1String("2"))
        c.class2 = true;
    else if (token == QLatin1String("2.0"))
        c.class20 = true;
}
} // namespace

FaxClasses ParseFaxClasses(const QString &answer)
{
    FaxClasses c;
    QString text = answer;
    text.remove(u'(').remove(u')').remove(u' ');
    for (const QString &token : text.split(u',', Qt::SkipEmptyParts)) {
        // A range "0-2" names the whole classes between its ends.
        const QStringList range = token.split(u'-');
        bool okLow = false, okHigh = false;
        if (range.size() == 2) {
            const int low = range[0].toInt(&okLow), high = range[1].toInt(&okHigh);
            if (okLow && okHigh)
                for (int n = low; n <= high && n <= 8; ++n)
                    MarkClass(c, QString::number(n));
            continue;
        }
        MarkClass(c, token);
    }
    return c;
}

QString FaxDialDigits(const QString &number)
{
    static const QString kept = QStringLiteral("0123456789*#+,WPTwpt");
    static const QString dropped = QStringLiteral(" ()-./");
    QString digits;
    for (const QChar ch : number) {
        if (kept.contains(ch))
            digits += ch;
        else if (!dropped.contains(ch))
            return QString();
    }
    return digits;
}

QString FaxCommandText(const QString &text)
{
    QString out = text;
    for (QChar &ch : out)
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7f)
            ch = u' ';
    return out;
}

FaxResult FaxResultOf(const QString &line)
{
    static const struct {
        const char *text;
        FaxResult result;
    } rows[] = {
        { "OK", FaxResult::Ok },
        { "CONNECT", FaxResult::Connect },
        { "ERROR", FaxResult::Error },
        { "BUSY", FaxResult::Busy },
        { "NO ANSWER", FaxResult::NoAnswer },
        { "NO CARRIER", FaxResult::NoCarrier },
        { "NO DIALTONE", FaxResult::NoDialTone },
        { "NO DIAL TONE", FaxResult::NoDialTone },
    };
    const QString t = line.trimmed().toUpper();
    for (const auto &row : rows)
        // "CONNECT 14400" and the like still end the command.
        if (t == QLatin1String(row.text)
            || (row.result == FaxResult::Connect && t.startsWith(QLatin1String("CONNECT "))))
            return row.result;
    return FaxResult::None;
}

int FaxSessionParams::minScanMs() const
{
    static constexpr std::array<int, 8> normal { 0, 5, 10, 10, 20, 20, 40, 40 };
    static constexpr std::array<int, 8> fine { 0, 5, 5, 10, 10, 20, 20, 40 };
    if (st < 0 || st > 7)
        return 40; // an unknown code: the longest time is always safe
    return vr ? fine[st] : normal[st];
}

FaxSessionParams ParseFaxSessionParams(const QString &values)
{
    FaxSessionParams p;
    const QStringList f = values.split(u',');
    if (f.size() < 8)
        return p;
    int v[8];
    for (int i = 0; i < 8; ++i) {
        bool ok = false;
        v[i] = f[i].trimmed().toInt(&ok, 16);
        // No modem sends a sign; a negative code would make a negative speed and a negative page
        // time-out.
        if (!ok || v[i] < 0)
            return p;
    }
    // A bit rate beyond the fastest is a bad reply, as a malformed one is: the session keeps its
    // speed, and the line-length and time-out sums on it stay within an int.
    if (v[1] > kMaxBitRateCode)
        return p;
    p = { true, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7] };
    return p;
}

FaxInfoLine ParseFaxInfoLine(const QString &line)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^\+([A-Z0-9]+)(?::\s*(.*))?$)"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(line.trimmed());
    if (!m.hasMatch())
        return {};
    return { m.captured(1).toUpper(), m.captured(2).trimmed() };
}

QString FaxUnquote(const QString &value)
{
    QString v = value.trimmed();
    if (v.size() >= 2 && v.startsWith(u'"') && v.endsWith(u'"'))
        v = v.mid(1, v.size() - 2);
    return v.trimmed();
}

QByteArray FaxShieldPageData(const QByteArray &data)
{
    QByteArray out;
    out.reserve(data.size() + data.size() / 32 + 2);
    for (const char b : data) {
        out += b;
        if (b == kDle)
            out += kDle;
    }
    out += kDle;
    out += kEtx;
    return out;
}

QByteArray FaxPadLine(const QByteArray &line, int minBytes)
{
    if (line.size() >= minBytes)
        return line;
    return line + QByteArray(minBytes - line.size(), '\0');
}

int FaxMinLineBytes(int speedBps, int minScanMs)
{
    // Rounded up: a line one bit short of the time still breaks the receiver's printer timing.
    return (speedBps * minScanMs + 7999) / 8000;
}

QByteArray FaxReturnToControl()
{
    // Six 12-bit EOL codes, 72 bits: "000000000001" twice packs into 00 10 01.
    QByteArray rtc;
    for (int i = 0; i < 3; ++i)
        rtc.append("\x00\x10\x01", 3);
    return rtc;
}

QByteArray FaxReverseBits(const QByteArray &data)
{
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t {};
        for (int i = 0; i < 256; ++i) {
            int r = 0;
            for (int b = 0; b < 8; ++b)
                if (i & (1 << b))
                    r |= 1 << (7 - b);
            t[i] = static_cast<unsigned char>(r);
        }
        return t;
    }();
    QByteArray out(data.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < data.size(); ++i)
        out[i] = static_cast<char>(table[static_cast<unsigned char>(data[i])]);
    return out;
}
