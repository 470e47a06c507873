#pragma once
// What the e-mail and fax senders need of the server around them: the log, the program folder, the
// Comm Setup texts as they stand at the moment of a send, the test-send flags and progress boxes, the
// fax device fields of the set-up, and the operator's warnings. The engine hands the senders an
// adapter over itself (AlertEngineSenderHost); the senders' tests give a recording host of their own.
#include <QString>

class SenderHost
{
public:
    virtual ~SenderHost() = default;

    // The server's log writer: target 0 the e-mail list, 1 the fax list, 2 neither (and always the
    // status list and the log file). Line breaks are dropped from the text.
    virtual void DumpStr(const QString &text, int logTarget) = 0;
    // A file in the program folder (the fax work files).
    virtual QString ProgramFile(const QString &name) const = 0;

    // Comm Setup: the mail server, its port and the return address, accepted or not.
    virtual QString MailServer() const = 0;
    virtual quint16 MailServerPort() const = 0;
    virtual QString ReturnAddress() const = 0;

    // The send status of each side is not idle (GI_intEmailStatus / GI_intFaxStatus not 0).
    virtual bool EmailSideBusy() const = 0;
    virtual bool FaxSideBusy() const = 0;
    // GB_blnTestEmail / GB_blnTestFax and the progress boxes txtTestEmailProg / txtTestFaxProg.
    virtual void SetTestEmail(bool on) = 0;
    virtual void SetTestEmailProgress(const QString &text) = 0;
    virtual void SetTestFax(bool on) = 0;
    virtual void SetTestFaxProgress(const QString &text) = 0;

    // The fax device fields: txtFaxDevice (shown at once), GS_strFaxDevice and GB_blnFaxDeviceFound.
    virtual void ShowFaxDevice(const QString &text) = 0;
    virtual void SetFaxDeviceFound(bool found, const QString &deviceText) = 0;
    // Progress of the device search under way: ports asked so far of the ports to ask; (0, 0) when
    // the search has ended.
    virtual void ShowFaxSearch(int asked, int total)
    {
        (void)asked;
        (void)total;
    }
    // Whether the modem class option "Auto Select (Default)" is chosen, and the captions the device
    // search gives options 1 to 3 ("Class 1 - Supported", ...).
    virtual bool AutoSelectClass() const = 0;
    virtual void SetClassCaptions(const QString &class1, const QString &class2, const QString &class20) = 0;
    // Rows of the fax recipient list, and the fax Enable box ticked (its click action runs).
    virtual int FaxRecipientCount() const = 0;
    virtual void TickFaxEnable() = 0;
    // The modem panel's Detailed Logging (1 on).
    virtual int DetailLog() const = 0;
    // Warns the operator with an OK button alone (a test send without its address or number).
    virtual void Warning(const QString &text, const QString &title) = 0;
};
