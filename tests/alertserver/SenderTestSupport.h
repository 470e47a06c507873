#pragma once
// Peers and a host for the sender tests: a recording stand-in for the server around the senders, a
// scripted mail server for the replies real servers rarely give, and aiosmtpd as the real one.
#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>

#include "TestSupport.h"
#include "alertserver/engine/SenderHost.h"

class QTcpServer;
class QTcpSocket;

class RecordingSenderHost : public SenderHost
{
public:
    explicit RecordingSenderHost(const QString &folder)
        : m_folder(folder)
    {
    }
    void DumpStr(const QString &text, int logTarget) override;
    QString ProgramFile(const QString &name) const override;
    QString MailServer() const override { return server; }
    quint16 MailServerPort() const override { return port; }
    QString ReturnAddress() const override { return from; }
    bool EmailSideBusy() const override { return emailBusy; }
    bool FaxSideBusy() const override { return faxBusy; }
    void SetTestEmail(bool on) override { testEmail = on; }
    void SetTestEmailProgress(const QString &text) override { emailProgress = text; }
    void SetTestFax(bool on) override { testFax = on; }
    void SetTestFaxProgress(const QString &text) override { faxProgress = text; }
    void ShowFaxDevice(const QString &text) override { shownDevice << text; }
    void SetFaxDeviceFound(bool found, const QString &text) override
    {
        deviceFound = found;
        deviceText = text;
    }
    bool AutoSelectClass() const override { return autoSelect; }
    void SetClassCaptions(const QString &c1, const QString &c2, const QString &c20) override
    {
        captions = QStringList { c1, c2, c20 };
    }
    int FaxRecipientCount() const override { return faxRecipients; }
    void TickFaxEnable() override { ++enableTicks; }
    int DetailLog() const override { return detailLog; }
    void Warning(const QString &text, const QString &title) override { warnings << title + u'|' + text; }

    // Lines by target (0 e-mail, 1 fax, 2 neither) and all of them in order.
    QStringList lines[3];
    QStringList all;
    QString server = QStringLiteral("127.0.0.1");
    quint16 port = 25;
    QString from = QStringLiteral("ovelin@lab.example.com");
    bool emailBusy = false, faxBusy = false, testEmail = false, testFax = false;
    QString emailProgress = QStringLiteral("Idle"), faxProgress = QStringLiteral("Idle");
    QStringList shownDevice;
    bool deviceFound = false;
    QString deviceText;
    bool autoSelect = true;
    QStringList captions;
    int faxRecipients = 0;
    int enableTicks = 0;
    int detailLog = 0;
    // The operator's warnings as "title|text".
    QStringList warnings;

private:
    QString m_folder;
};

// A mail server that answers from a script. Steps: "greeting", "HELO", "MAIL", "RCPT" (or "RCPT2",
// "RCPT3" for a later recipient), "DATA", "BODY" (after the end mark), "QUIT". A reply may be split
// into pieces by "|" (sent 150 ms apart); "<silent>" answers nothing, "<close>" drops the connection.
class ScriptedSmtpServer : public QObject
{
    Q_OBJECT
public:
    ScriptedSmtpServer();
    ~ScriptedSmtpServer() override;
    quint16 port() const;
    QMap<QString, QByteArray> script;
    QStringList commands; // command lines received, in order
    QByteArray data; // what came after DATA's reply, end mark included
    int connections = 0;

private:
    void onConnection();
    void onData();
    void reply(const QByteArray &spec);
    QTcpServer *m_server;
    QPointer<QTcpSocket> m_socket;
    QByteArray m_pending;
    bool m_inData = false;
    int m_rcpts = 0;
};

// aiosmtpd as a child process on a free port, keeping each message in a folder.
class AiosmtpdServer
{
public:
    AiosmtpdServer();
    bool ok() const { return m_ok; }
    quint16 port() const { return m_port; }
    int messageCount() const;
    // Message n (from 1) as received, and its envelope lines ("FROM a", "TO b").
    QByteArray message(int n) const;
    QStringList envelope(int n) const;

private:
    QTemporaryDir m_dir;
    ChildProcess m_proc;
    quint16 m_port = 0;
    bool m_ok = false;
};
