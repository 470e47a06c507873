#pragma once
// The PC-LINK framing of the Yokogawa Pro550/Pro750 controllers: one command text ("R? reg,count" or
// "W reg,value") into the bytes to send, one received line into the reply text for the chamber
// window. Pure text work; the driver owns the port. The codec remembers the parts of the last request
// because a reply is checked against them.
#include <QByteArray>
#include <QString>
#include <QStringList>

class PclCodec
{
public:
    // 0 pass-through (plain lines, for converters that speak ASCII to the host) or 1 PC-LINK frames
    // without checksum.
    enum FrameMode { PassThru = 0, PclNoChk = 1 };
    static QString ModeLabel(int mode);

    int FrameMode = PassThru;
    qint16 Station = 0;
    // 0 when the last PCL_MAKECMD built its bytes, else 80203 or 80204.
    qint32 ErrorCode = 0;

    // The bytes for one PortCommandString (station:command:count:tag): mode 0 the command text and a
    // carriage return, mode 1 the PC-LINK frame. Keeps the command's fields for the reply checks.
    QByteArray PCL_MAKECMD(const QString &command);
    // STX, station, CPU "01", wait "0", command part, ETX, CR; empty with ErrorCode set when the text
    // does not split into "op reg,n".
    QByteArray PCL_BUILDFRAME(const QString &commandText);
    // The reply text for one received line, given without carriage returns, line feeds and ":".
    QString PCL_RCVDATA(const QString &line);
    // The reply text for a PC-LINK reply with STX and ETX removed (possibly empty).
    QString PCL_PARSEFRAME(const QString &frame);

    // Decimal text left-padded with "0" to the width; never cut.
    static QString FDecPad(qint64 value, int width);
    // Upper-case hexadecimal of the value as a 16-bit word (two's complement), left-padded with "0".
    static QString FHexPad(qint64 value, int width);

    // The request parts 1-4 (address, CPU, wait, command) of the last frame; empty after a reply.
    QString RequestPart(int i) const { return i >= 1 && i <= 4 ? m_request[i - 1] : QString(); }

private:
    QString commandField(int i) const { return i < m_command.size() ? m_command.at(i) : QString(); }
    void clearParts();
    QStringList m_command;
    QString m_request[4];
};
