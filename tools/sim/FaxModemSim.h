#pragma once
// A scripted fax modem on a serial device (one end of a pty null modem in the tests): the AT
// commands a Class 2 / Class 2.0 fax sender uses, answered as a modem would, with the outcome of each
// call chosen beforehand. It keeps what the sender gave it - the digits dialled, every page's data -
// and reports on standard output:
//   RX <command line>        every command line received
//   DIAL <digits>            the dial string of an ATD
//   PAGE <n> <bytes> <eols>  a page ended by DLE ETX: its data bytes (shielding removed) and the
//                            number of T.4 end-of-line codes in it (read least significant bit first)
//   DLE-ERROR <hex>          a DLE followed by anything but DLE or ETX inside page data
//   FET <n>                  a post-page message
//   CANCEL DIAL / CANCEL SESSION / HANGUP
#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>

class QSerialPort;
class QTimer;

struct FaxSimConfig {
    QSet<QString> classes { QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
        QStringLiteral("2.0") };
    QString dial = QStringLiteral("connect"); // connect, busy, no-answer, no-carrier, no-dialtone, hangup:N
    int dialMs = 50; // ringing and handshake time before the outcome
    QString remoteId = QStringLiteral("+1 555 0100");
    QString params = QStringLiteral("0,5,0,2,0,0,0,0"); // VR,BR,WD,LN,DF,EC,BF,ST agreed with the receiver
    int ppr = 1; // post-page response: 1 page good, 2 page bad
    int hangupCode = 0; // reported after the last page
    bool silent = false; // answers nothing at all
    bool xon = true; // Class 2: XON after CONNECT of AT+FDT
    QString pagesDir; // where each page's data is written as page-<n>.g3, when set
};

class FaxModemSim : public QObject
{
    Q_OBJECT
public:
    explicit FaxModemSim(const FaxSimConfig &config, QObject *parent = nullptr);
    bool open(const QString &device, QString *error);
    // A run-time switch, as the command-line option without its dashes ("dial busy", "ppr 2").
    bool control(const QString &line);
    FaxSimConfig &config() { return m_config; }

private:
    void onData();
    void onCommandLine(const QByteArray &line);
    bool runCommands(QByteArray cmds, QByteArray *reply);
    QByteArray extended(const QByteArray &cmd);
    void dialled();
    void pageByte(char b);
    void endPage();
    void say(const QByteArray &text);
    void sendResult(const QByteArray &text);
    bool inFaxClass() const { return m_class == QLatin1String("2") || m_class == QLatin1String("2.0"); }
    bool twoZero() const { return m_class == QLatin1String("2.0"); }
    QByteArray hangupLine(int code) const;

    FaxSimConfig m_config;
    QSerialPort *m_port = nullptr;
    QTimer *m_dialTimer = nullptr;
    QByteArray m_line;
    QString m_class = QStringLiteral("0");
    bool m_echo = true;
    bool m_session = false;
    enum class Mode { Command, Dialling, Data } m_mode = Mode::Command;
    QByteArray m_page;
    bool m_dle = false;
    int m_pages = 0;
};
