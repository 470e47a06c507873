#pragma once
// The fax sender: writes each fax's text file, has the fax layer turn it into the fax image, dials and
// sends through the modem the device search found, and logs the layer's progress to the fax list.
// The outcome goes to the engine's status machine through completed(); pages() marks the fax as
// under way. Also the Comm Setup page's Find Dev, Cancel Fax and Send Test Fax.
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

#include "alertserver/engine/SenderSeam.h"
#include "platform/fax/FaxControl.h"
#include "platform/fax/FaxFinder.h"

#include "alertserver/engine/SenderHost.h"

class QThread;

class ModemFaxSender : public FaxSender
{
    Q_OBJECT
public:
    explicit ModemFaxSender(SenderHost &host, QObject *parent = nullptr);
    // Stops a search under way (after the port being asked) and waits for its thread.
    ~ModemFaxSender() override;

    // Busy (2) while the layer works on a fax, else idle (1): a modem that was never found fails the
    // fax it is given with its own error instead of leaving it waiting.
    int DeviceState() const override;
    void SendFax(const FaxRequest &request) override;
    void Cancel() override;
    // Class 0 (Auto Select) takes the lowest class the layer can send with from device 0 of the last
    // search, and leaves the class alone when no search has found a device yet.
    void SetModemSettings(const QString &initString, int modemClass) override;
    int ModemClass() const override { return FaxmanJr1.ModemClass(); }
    void CloseLine() override;
    // Starts the device search on a thread of its own: every port question waits up to the finder's
    // reply bound, and the server's heartbeat and intake must go on meanwhile. The result is taken on
    // the event loop when the search ends. A press while a search runs changes nothing.
    void FindDevice() override;
    bool Searching() const override { return m_searching; }
    void SendTestFax(const QString &name, const QString &number, const QString &message) override;

    // The fax control and the device finder, as the set-up reads them (class, port, devices).
    FaxControl FaxmanJr1;
    FaxFinder FaxFinder1;

    // The status line of a record; kind 8 cancels the fax in progress (GetFaxStatus).
    QString GetFaxStatus(const FaxStatus &status);
    // The fax work files, each in the program folder.
    static QString TextFileName() { return QStringLiteral("FaxText.txt"); }
    static QString ImageFileName() { return QStringLiteral("FaxImage.fmf"); }

private:
    void WriteToFile(const QStringList &lines, const FaxRequest &contact);
    void CreateFaxImage();
    void KillFile(const QString &path);
    void startSend();
    void logFax(const QString &text);
    void logError(int number, const QString &description, const char *procedure);
    void onMessage(const QString &text, int flag);
    void onCompletion(const FaxStatus &status);
    // One pass of the search on its thread; searchEnded() takes its devices on the event loop.
    void startSearch();
    void searchEnded(const FaxFinder &found);

    SenderHost &m_host;
    int intDeviceIndex = 0;
    int intNoDeviceTries = 0;
    QString strDetailLog;
    bool m_searching = false;
    // Runs once the search has ended (the test fax sends then).
    std::function<void()> m_afterSearch;
    std::unique_ptr<QThread> m_searchThread;
    std::shared_ptr<std::atomic<bool>> m_stopSearch;
};
