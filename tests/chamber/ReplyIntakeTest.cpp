#include <gtest/gtest.h>

#include "ChamberRig.h"
#include "core/texts/PortCodeTexts.h"
#include "platform/TextRules.h"

namespace
{

// Records what the intake routes: "<decoder model>:<code>=<value>".
class RecordingDecoders : public StatusDecoders
{
public:
    explicit RecordingDecoders(QStringList *log)
        : m_log(log)
    {
    }
    void Decode(qint32 model, qint16 code, const QString &value, const QString &) override
    {
        m_log->append(QStringLiteral("%1:%2=%3").arg(model).arg(code).arg(value));
    }

private:
    QStringList *m_log;
};

struct Intake : ChamberRig {
    QStringList routed;
    void SetUp() override
    {
        ChamberRig::SetUp();
        ChamberServiceRegistry().decoders
            = [this](ChamberWindowHost &) { return std::make_unique<RecordingDecoders>(&routed); };
    }
    void TearDown() override
    {
        ChamberRig::TearDown();
        ChamberServiceRegistry().decoders = {};
    }
    void Open(int model)
    {
        Load(model);
        w->Cntrlr().setComPortLoaded(true);
    }
    // One reply as a driver hands it over: DataAck was cleared when its command went out.
    QStringList Reply(const QString &reply)
    {
        routed.clear();
        w->Cntrlr().setDataAck(false);
        w->DataRcv(reply);
        EXPECT_TRUE(w->Cntrlr().DataAck()) << reply.toStdString();
        return routed;
    }
    QString Dot()
    {
        return w->Controls().Panel(QStringLiteral("stsCaption1"), -1, QStringLiteral("CmdSend")).picture;
    }
};

struct RouteCase {
    int model;
    const char *reply;
    QStringList routed;
};

} // namespace

TEST_F(Intake, valuesAreNumberedFromTheTagAndRoutedByCodeAlone)
{
    const RouteCase cases[] = {
        { 2, "OK:100:5", { "1:100=5" } },
        { 2, "OK:200:1,2,3", { "2:200=1", "2:201=2", "2:202=3" } },
        { 1, "OK:200:1,2,3", { "2:200=1,2,3" } },
        { 1, "OK:100:1;;3", { "1:100=1", "1:101=", "1:102=3" } },
        { 1, "OK:450:x", { "4:450=x" } },
        { 1, "OK:451:x", {} },
        { 1, "OK:1200:x", { "7:1200=x" } },
        { 1, "OK:1201:x", {} },
        { 1, "OK:900:x", {} },
        { 1, "ok:99.5:x", { "1:100=x" } }, // any case; the tag rounds half to even
        { 1, "OK:WRITE:1;2", {} },
        { 2, "OK:WRITE:1;2", {} },
        { 1, "OK:100:5:6", {} },
        { 1, "Write:0", {} },
        { 1, "", {} },
    };
    int model = -1;
    for (const RouteCase &c : cases) {
        SCOPED_TRACE(c.reply);
        if (c.model != model) {
            Open(c.model);
            model = c.model;
        }
        EXPECT_EQ(Reply(QString::fromLatin1(c.reply)), c.routed);
    }
    EXPECT_TRUE(Messages().rows.isEmpty());
}

TEST_F(Intake, writeAcknowledgementsIndicatorAndUnloadedPort)
{
    Open(1);
    Reply(QStringLiteral("OK:WRITE:ok"));
    EXPECT_EQ(Line(), " ok");
    Reply(QStringLiteral("OK:WRITE:DONE"));
    EXPECT_EQ(Line(), " ok");
    // The indicator alternates with every reply taken, whatever it held.
    const QString before = Dot();
    Reply(QStringLiteral("Write:0"));
    EXPECT_NE(Dot(), before);
    Reply(QString());
    EXPECT_EQ(Dot(), before);
    // Without a loaded driver a reply is dropped: no indicator, no DataAck.
    w->Cntrlr().setComPortLoaded(false);
    w->Cntrlr().setDataAck(false);
    w->DataRcv(QStringLiteral("OK:WRITE:OK"));
    EXPECT_FALSE(w->Cntrlr().DataAck());
    EXPECT_EQ(Dot(), before);
}

TEST_F(Intake, failuresInsideAReplyAreOneSevereMessageAndTheLinkIsReleased)
{
    Open(1);
    EXPECT_EQ(Reply(QStringLiteral("OK:32767:1;2")), QStringList());
    EXPECT_EQ(LastMessage(),
        QStringLiteral("6|%1|Port Response Severe|Application Error|Overflow")
            .arg(Messages().rows[0].subItems[0]));
    Reply(QStringLiteral("OK:100:"));
    EXPECT_EQ(LastMessage().section(u'|', 0, 0), "9");
    EXPECT_EQ(
        LastMessage().section(u'|', 2, 4), "Port Response Severe|Application Error|Subscript out of range");
}

TEST_F(Intake, errorRepliesBeforeTheConnection)
{
    Open(1);
    Reply(QStringLiteral("Error:90103:No response"));
    EXPECT_EQ(LastMessage().section(u'|', 0, 0), "90103");
    EXPECT_EQ(LastMessage().section(u'|', 2, 4),
        QStringLiteral("Port Response|Command Response Error|")
            + TrimBlanks(FGetErrCodeMsg(90103, QStringLiteral("No response"))));
    w->cmdMsg_Click(0);
    Reply(QStringLiteral("Error:90103"));
    EXPECT_EQ(LastMessage().section(u'|', 4, 4), TrimBlanks(FGetErrCodeMsg(90103, QString())));
    w->cmdMsg_Click(0);
    Reply(QStringLiteral("Error:90103:a:b"));
    EXPECT_TRUE(Messages().rows.isEmpty());
}

TEST_F(Intake, aSilentControllerIsReportedOncePerOutage)
{
    Commands(1, { { 100, QStringLiteral(":R? 100:1:100") } });
    Open(1);
    Connect();
    // A shared port's time-out quotes the command, colons and all; it is still a time-out.
    Reply(QStringLiteral("Error:90103:1:R? 100:1:100"));
    Reply(QStringLiteral("Error:90103:1:R? 100:1:100"));
    Reply(QStringLiteral("Error:90103:Timeout No Response.."));
    EXPECT_EQ(Messages().rows.size(), 2); // the connection's message and one for the outage
    EXPECT_EQ(Sup("select ErrCount from tblZErrorLog where ErrCode='90103'").toInt(), 1);
    // A good reply ends the outage; the next silence is a new one.
    Reply(QStringLiteral("OK:100:5"));
    Reply(QStringLiteral("Error:90103:Timeout No Response.."));
    EXPECT_EQ(Sup("select ErrCount from tblZErrorLog where ErrCode='90103'").toInt(), 2);
    EXPECT_TRUE(w->Cntrlr().ConStatus());
}

TEST_F(Intake, portStatusShowsLogsAndDisconnects)
{
    Open(1);
    w->PortStatus(QStringLiteral("90004"));
    w->PortStatus(QStringLiteral("1:2:3:4"));
    EXPECT_EQ(w->Controls().Panel(QStringLiteral("stsCaption1"), -1, QStringLiteral("PortInfo")).text,
        "TCP/IP : " + FGetErrCodeMsg(90007, QString()));
    w->PortStatus(QStringLiteral("90004:0"));
    EXPECT_EQ(w->Controls().Panel(QStringLiteral("stsCaption1"), -1, QStringLiteral("PortInfo")).text,
        "TCP/IP : " + FGetErrCodeMsg(90004, QString()));
    EXPECT_TRUE(Messages().rows.isEmpty());
    w->PortStatus(QStringLiteral("90105:3:90103"));
    EXPECT_EQ(LastMessage().section(u'|', 2, 4),
        QStringLiteral("Port Status - Error|Communication Error|")
            + TrimBlanks(FGetErrCodeMsg(90105, QString())));
    EXPECT_TRUE(Line().endsWith(QStringLiteral("Port Status - Error ") + FGetErrCodeMsg(90103, QString())));
    EXPECT_TRUE(w->Cntrlr().CbrFrmClosing());
    EXPECT_EQ(w->Cntrlr().ChamberStatusStr(), "Disconnected");
}
