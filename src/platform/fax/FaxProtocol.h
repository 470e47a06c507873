#pragma once
// The text and byte rules of talking to a Class 2 / Class 2.0 fax modem, with no port and no timer in
// them: which dial strings are accepted, how the modem's answer lines read, how page data is shielded
// for the modem, and how a coded line is stretched to the receiver's minimum scan time.
#include <QByteArray>
#include <QList>
#include <QString>

// The classes a modem lists in its answer to AT+FCLASS=? ("0,1,2,2.0", "(0-2,2.0)", "0,1,1.0,2").
struct FaxClasses {
    bool class1 = false; // Class 1 or 1.0
    bool class2 = false;
    bool class20 = false; // Class 2.0
};
FaxClasses ParseFaxClasses(const QString &answer);

// A number to dial as the modem must see it. Blanks and the usual separators ( ) - . / are dropped;
// 0-9 * # + , and the modifiers W P T (either case) are kept. Anything else - a CR or LF, ";" (which
// would chain a second command), another letter, a control character - refuses the whole number and
// gives an empty text, as does a number left empty.
QString FaxDialDigits(const QString &number);

// A text that goes to the modem as one command line: CR, LF, NUL and other control characters
// become blanks, so a setting can never end the line early or start another.
QString FaxCommandText(const QString &text);

// The final result codes of a command; anything else the modem says is an information line.
enum class FaxResult { None, Ok, Connect, Error, Busy, NoAnswer, NoCarrier, NoDialTone };
FaxResult FaxResultOf(const QString &line);

// The T.30 session values of a +FCS: / +FDCS: (negotiated) or +FIS: / +FDIS: line:
// VR, BR, WD, LN, DF, EC, BF, ST. The values are hexadecimal in Class 2.0 and decimal in Class 2;
// for the values used here (all below 10) both read alike. A line with fewer than eight values, a value
// that is no number, a negative value or a bit rate code above D (33600 bit/s) is a bad reply: ok false.
struct FaxSessionParams {
    bool ok = false;
    int vr = 0; // 0 normal (98 lines per inch), 1 fine (196)
    int br = 0; // bit rate code 0 to D: (br + 1) * 2400 bit/s
    int wd = 0;
    int ln = 0;
    int df = 0;
    int ec = 0;
    int bf = 0;
    int st = 0; // minimum scan time code
    int speed() const { return (br + 1) * 2400; }
    int linesPerInch() const { return vr ? 196 : 98; }
    // Minimum time of one coded line, in milliseconds, for this resolution.
    int minScanMs() const;
};
FaxSessionParams ParseFaxSessionParams(const QString &values);

// One information line of the modem taken apart: its tag without "+" and ":" ("FCS", "FHS", "FPTS")
// and the text after the colon, quotes kept. Empty tag for a line that is not of that form.
struct FaxInfoLine {
    QString tag;
    QString value;
};
FaxInfoLine ParseFaxInfoLine(const QString &line);

// A quoted station id ("+FCI: \"  555 1234\"") without its quotes and outer blanks.
QString FaxUnquote(const QString &value);

// Page data shielded for the modem: every DLE (0x10) doubled, then DLE ETX ends the page.
QByteArray FaxShieldPageData(const QByteArray &data);

// The bytes of one coded line stretched with zero fill to at least minBytes. A line of the layer's
// image ends with the fill before the next line's end-of-line code, so zero bytes appended here only
// lengthen that fill.
QByteArray FaxPadLine(const QByteArray &line, int minBytes);

// The smallest number of bytes a line may take at this speed and minimum scan time.
int FaxMinLineBytes(int speedBps, int minScanMs);

// T.4 return-to-control: six end-of-line codes, byte aligned as the image's lines are.
QByteArray FaxReturnToControl();

// Bit order as the modem sends it: fax data goes out least significant bit first, the image file
// holds it most significant bit first.
QByteArray FaxReverseBits(const QByteArray &data);
