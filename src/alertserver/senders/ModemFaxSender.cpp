#include "alertserver/senders/ModemFaxSender.h"

#include <QFile>
#include <QPointer>
#include <QSaveFile>
#include <QThread>

#include <utility>

#include "alertserver/senders/FaxStatusText.h"
#include "alertserver/engine/SenderHost.h"
#include "platform/CommitSaveFile.h"
#include "platform/TextRules.h"

namespace
{
const QString kStars(47, u'*');
constexpr int kFileAccessError = 75; // the old runtime's "Path/File access error"
} // namespace

ModemFaxSender::ModemFaxSender(SenderHost &host, QObject *parent)
    : FaxSender(parent)
    , m_host(host)
{
    auto logStatus = [this](const FaxStatus &s) { logFax(GetFaxStatus(s)); };
    connect(&FaxmanJr1, &FaxControl::Status, this, logStatus);
    connect(&FaxmanJr1, &FaxControl::NegotiatedParms, this, logStatus);
    connect(&FaxmanJr1, &FaxControl::StartTime, this, logStatus);
    connect(&FaxmanJr1, &FaxControl::EndTime, this, logStatus);
    connect(&FaxmanJr1, &FaxControl::Pages, this, [this](const FaxStatus &s) {
        emit pages();
        logFax(GetFaxStatus(s));
    });
    connect(
        &FaxmanJr1, &FaxControl::Message, this, [this](const QString &t, int flag) { onMessage(t, flag); });
    connect(&FaxmanJr1, &FaxControl::CompletionStatus, this, [this](const FaxStatus &s) { onCompletion(s); });
}

ModemFaxSender::~ModemFaxSender()
{
    if (m_searchThread) {
        m_stopSearch->store(true);
        m_searchThread->wait();
    }
}

int ModemFaxSender::DeviceState() const
{
    // While the search asks the ports, no fax starts: it would take the port and the work files.
    return FaxmanJr1.DeviceState() == FaxControl::fdSending || m_searching ? kFaxDeviceSending
                                                                          : kFaxDeviceIdle;
}

void ModemFaxSender::logFax(const QString &text)
{
    m_host.DumpStr(text, 1);
}

void ModemFaxSender::logError(int number, const QString &description, const char *procedure)
{
    m_host.DumpStr(
        QStringLiteral("ErrorHandler %1: %2 (%3)").arg(number).arg(description, QLatin1String(procedure)), 2);
}

void ModemFaxSender::SendFax(const FaxRequest &request)
{
    if (FaxmanJr1.DeviceState() == FaxControl::fdSending || m_searching) {
        // The fax under way keeps its files; this one stays queued for a later tick.
        logFax(QStringLiteral("!!!!! Device currently in use !!!!!"));
        return;
    }
    WriteToFile(request.lines, request);
    CreateFaxImage();
    FaxmanJr1.setFaxNumber(request.dial);
    startSend();
}

void ModemFaxSender::startSend()
{
    if (FaxmanJr1.DeviceState() == FaxControl::fdSending) {
        logFax(QStringLiteral("!!!!! Device currently in use !!!!!"));
        return;
    }
    FaxmanJr1.setFaxFile(m_host.ProgramFile(ImageFileName()));
    FaxmanJr1.Send();
    logFax(QString());
    logFax(kStars);
    logFax(QStringLiteral("****         Sending New Fax               ****"));
    logFax(kStars);
}

void ModemFaxSender::Cancel()
{
    FaxmanJr1.Cancel();
}

void ModemFaxSender::SetModemSettings(const QString &initString, int modemClass)
{
    FaxmanJr1.setInitString(initString);
    if (modemClass >= FaxControl::fcClass1 && modemClass <= FaxControl::fcClass20)
        FaxmanJr1.setModemClass(modemClass);
    else if (modemClass == 0 && FaxFinder1.Count() > 0)
        // Auto Select after a search: the first device found decides. Before any search (the window's
        // load) there is none, and the class stays as it is.
        FaxmanJr1.setModemClass(FaxAutoSelectClass(FaxFinder1.Device(0), FaxmanJr1.ModemClass()));
}

void ModemFaxSender::CloseLine()
{
    FaxmanJr1.Close();
}

void ModemFaxSender::WriteToFile(const QStringList &lines, const FaxRequest &contact)
{
    const QString path = m_host.ProgramFile(TextFileName());
    KillFile(path);
    QByteArray text = QStringLiteral("To: %1 %2\r\n").arg(contact.firstName, contact.lastName).toLocal8Bit();
    text += QStringLiteral("Fax Number: %1\r\n\r\n").arg(contact.faxNumber).toLocal8Bit();
    for (const QString &line : lines)
        text += TrimBlanks(line).toLocal8Bit() + "\r\n";
    // Written beside its name and renamed over it: a link planted at the name is replaced, not
    // followed.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !CommitSaveFile(file))
        logError(kFileAccessError, QStringLiteral("Path/File access error: %1").arg(file.errorString()),
            "WriteToFile");
}

void ModemFaxSender::CreateFaxImage()
{
    const QString image = m_host.ProgramFile(ImageFileName());
    KillFile(image);
    const int code = FaxmanJr1.ConvertTextToImage(m_host.ProgramFile(TextFileName()), image);
    if (code)
        logError(code, FaxErrorText(code), "CreateFaxImage");
}

void ModemFaxSender::KillFile(const QString &path)
{
    QFile file(path);
    if (file.exists() && !file.remove())
        logError(kFileAccessError, QStringLiteral("Path/File access error: %1").arg(file.errorString()),
            "KillFile");
}

void ModemFaxSender::FindDevice()
{
    if (m_searching)
        return;
    m_searching = true;
    startSearch();
}

void ModemFaxSender::startSearch()
{
    m_host.ShowFaxDevice(QStringLiteral("Searching for device..."));
    if (m_searchThread)
        m_searchThread->wait(); // the last pass has handed over its result already
    // The finder is copied with its reply bound; its serial ports are opened and closed on the
    // search's thread. The stop flag outlives this sender for the thread's sake.
    auto stop = std::make_shared<std::atomic<bool>>(false);
    m_stopSearch = stop;
    QPointer<ModemFaxSender> self(this);
    FaxFinder finder = FaxFinder1;
    m_searchThread.reset(QThread::create([this, self, stop, finder]() mutable {
        finder.Search([this, self, stop](int asked, int total) {
            if (stop->load())
                return false;
            QMetaObject::invokeMethod(
                self, [this, asked, total] { m_host.ShowFaxSearch(asked, total); }, Qt::QueuedConnection);
            return true;
        });
        if (!stop->load())
            QMetaObject::invokeMethod(self, [this, finder] { searchEnded(finder); }, Qt::QueuedConnection);
    }));
    m_searchThread->setObjectName(QStringLiteral("FaxFinder"));
    m_searchThread->start();
}

void ModemFaxSender::searchEnded(const FaxFinder &found)
{
    FaxFinder1 = found;
    const int count = FaxFinder1.Count();
    if (count != 0) {
        if (intDeviceIndex > count - 1)
            intDeviceIndex = 0;
        const FaxDevice device = FaxFinder1.Device(intDeviceIndex);
        const QString text = FDeviceText(device);
        m_host.ShowFaxDevice(text);
        m_host.SetFaxDeviceFound(true, text);
        if (m_host.AutoSelectClass())
            FaxmanJr1.setModemClass(FaxAutoSelectClass(device, FaxmanJr1.ModemClass()));
        auto caption = [](const char *name, int flag) {
            return QLatin1String(name)
                + (flag == 1 ? QStringLiteral(" - Supported") : QStringLiteral(" - Unsupported"));
        };
        m_host.SetClassCaptions(caption("Class 1", device.class1), caption("Class 2", device.class2),
            caption("Class 2.0", device.class20));
        FaxmanJr1.setPort(device.port);
        ++intDeviceIndex;
        if (m_host.FaxRecipientCount() > 0)
            m_host.TickFaxEnable();
    } else {
        const QString none = QStringLiteral("No fax devices detected.");
        m_host.ShowFaxDevice(none);
        logFax(none);
        m_host.SetFaxDeviceFound(false, QString());
        // An empty search is repeated once at once; a repeat that finds a device leaves the counter
        // at 2, so the next empty search is not repeated.
        if (++intNoDeviceTries >= 2) {
            intNoDeviceTries = 0;
        } else {
            intNoDeviceTries = 2;
            startSearch();
            return;
        }
    }
    m_searching = false;
    m_host.ShowFaxSearch(0, 0);
    if (auto then = std::exchange(m_afterSearch, nullptr))
        then();
}

void ModemFaxSender::SendTestFax(const QString &name, const QString &number, const QString &message)
{
    if (number.isEmpty() || name.isEmpty()) {
        m_host.Warning(QStringLiteral("You must enter a valid name & fax number before sending a test fax."),
            QStringLiteral("Test Fax Warning"));
        return;
    }
    // A queued fax owns the modem and the fax status until it ends; a test started now would take
    // that fax's outcome as its own.
    if (FaxmanJr1.DeviceState() == FaxControl::fdSending || m_host.FaxSideBusy()) {
        m_host.SetTestFaxProgress(QStringLiteral("Refused: a fax is being sent. Try again shortly."));
        logFax(QStringLiteral("Test fax refused: a fax is being sent."));
        return;
    }
    // The test fax searches for its device itself; a search under way would leave it two answers.
    if (m_searching) {
        m_host.SetTestFaxProgress(QStringLiteral("Refused: a device search is under way. Try again shortly."));
        logFax(QStringLiteral("Test fax refused: a device search is under way."));
        return;
    }
    m_host.SetTestFaxProgress(QStringLiteral("Initializing..."));
    FaxRequest contact;
    contact.firstName = name;
    contact.lastName = QStringLiteral(".");
    contact.faxNumber = number;
    contact.dial = TrimBlanks(number);
    FaxmanJr1.setFaxNumber(contact.dial);
    WriteToFile({ message, QString() }, contact);
    CreateFaxImage();
    // The fax goes out once the search has ended.
    m_afterSearch = [this] {
        m_host.SetTestFax(true);
        startSend();
    };
    FindDevice();
}

QString ModemFaxSender::GetFaxStatus(const FaxStatus &status)
{
    if (status.kind == fsCancel) {
        FaxmanJr1.Cancel();
        return QString();
    }
    return FaxStatusLine(status);
}

void ModemFaxSender::onMessage(const QString &text, int flag)
{
    if (m_host.DetailLog() != 1)
        return;
    strDetailLog += text;
    if (flag != 0 && !strDetailLog.isEmpty()) {
        m_host.DumpStr(QStringLiteral("Detail Log: ") + strDetailLog, 2);
        strDetailLog.clear();
    }
}

void ModemFaxSender::onCompletion(const FaxStatus &status)
{
    // The layer's codes are 0 or above; the engine counts every code above 0 as a failed attempt.
    emit completed(status.errorCode);
    for (const QString &line : FaxCompletionLines(status))
        logFax(line);
    m_host.DumpStr(QString(), 2);
}
