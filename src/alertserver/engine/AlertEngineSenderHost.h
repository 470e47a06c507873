#pragma once
// The engine as the senders see it (SenderHost): its log, program folder, Comm Setup texts, send
// states, test-send flags, fax device fields and its operator. One lives in every engine
// (AlertEngine::senderHost).
#include "alertserver/engine/SenderHost.h"

class AlertEngine;

class AlertEngineSenderHost : public SenderHost
{
public:
    explicit AlertEngineSenderHost(AlertEngine &engine)
        : m_engine(engine)
    {
    }
    void DumpStr(const QString &text, int logTarget) override;
    QString ProgramFile(const QString &name) const override;
    QString MailServer() const override;
    quint16 MailServerPort() const override;
    QString ReturnAddress() const override;
    bool EmailSideBusy() const override;
    bool FaxSideBusy() const override;
    void SetTestEmail(bool on) override;
    void SetTestEmailProgress(const QString &text) override;
    void SetTestFax(bool on) override;
    void SetTestFaxProgress(const QString &text) override;
    void ShowFaxDevice(const QString &text) override;
    void ShowFaxSearch(int asked, int total) override;
    void SetFaxDeviceFound(bool found, const QString &deviceText) override;
    bool AutoSelectClass() const override;
    void SetClassCaptions(const QString &class1, const QString &class2, const QString &class20) override;
    int FaxRecipientCount() const override;
    void TickFaxEnable() override;
    int DetailLog() const override;
    void Warning(const QString &text, const QString &title) override;

private:
    AlertEngine &m_engine;
};
