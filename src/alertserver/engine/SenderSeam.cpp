#include "alertserver/engine/SenderSeam.h"

#include <QTimer>

#include "alertserver/engine/AlertEngine.h"

namespace
{
EmailSenderMaker g_emailMaker;
FaxSenderMaker g_faxMaker;

// Stand-ins for a program built without its senders: every send fails at once (on the next turn of
// the event loop, as a real sender would report it), so queued items run through their retries and
// end instead of waiting for a time-out.
class StandInEmailSender : public EmailSender
{
public:
    explicit StandInEmailSender(AlertEngine &engine)
        : m_engine(engine)
    {
    }
    bool SendEmail(const EmailRequest &) override
    {
        if (m_busy)
            return false;
        m_busy = true;
        m_engine.Dump(
            QStringLiteral("EMail Status: Error: no e-mail sender in this build.  Aborting"), kLogEmail);
        QTimer::singleShot(0, this, [this] {
            if (!m_busy)
                return;
            m_busy = false;
            emit finished(false);
        });
        return true;
    }
    bool InProgress() const override { return m_busy; }
    void Abort() override { m_busy = false; }
    void SendTestEmail(const QString &, const QString &, const QString &) override { }

private:
    AlertEngine &m_engine;
    bool m_busy = false;
};

class StandInFaxSender : public FaxSender
{
public:
    explicit StandInFaxSender(AlertEngine &engine)
        : m_engine(engine)
    {
    }
    int DeviceState() const override { return kFaxDeviceIdle; }
    void SendFax(const FaxRequest &) override
    {
        m_engine.Dump(QStringLiteral("*** Error: no fax sender in this build"), kLogFax);
        QTimer::singleShot(0, this, [this] { emit completed(1); });
    }
    void Cancel() override { }
    void SetModemSettings(const QString &, int) override { }
    void CloseLine() override { }
    void FindDevice() override { }
    void SendTestFax(const QString &, const QString &, const QString &) override { }

private:
    AlertEngine &m_engine;
};
} // namespace

void RegisterSenderMakers(EmailSenderMaker email, FaxSenderMaker fax)
{
    g_emailMaker = std::move(email);
    g_faxMaker = std::move(fax);
}

std::unique_ptr<EmailSender> MakeEmailSender(AlertEngine &engine)
{
    if (g_emailMaker)
        return g_emailMaker(engine);
    return std::make_unique<StandInEmailSender>(engine);
}

std::unique_ptr<FaxSender> MakeFaxSender(AlertEngine &engine)
{
    if (g_faxMaker)
        return g_faxMaker(engine);
    return std::make_unique<StandInFaxSender>(engine);
}
