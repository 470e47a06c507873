#pragma once
// The fax control: sends the layer's fax image through a Class 2 or Class 2.0 fax modem on a serial
// line, with the surface the alert server's fax sender and modem set-up were written against:
// number, image file, port, class and init string; send, cancel and text-to-image conversion; the
// device state; and progress events that each carry one status record.
//
// One fax at a time, all on the caller's thread. Send() only starts: every outcome arrives later as
// events, never inside the call, and always ends in exactly one CompletionStatus - error code 0 when
// the receiver took every page, else a code above 0 (FaxErrors.h). The line is opened for each fax and
// closed at its end. Every wait on the modem has a bound (FaxTimeouts).
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "platform/fax/FaxErrors.h"
#include "platform/fax/FaxProtocol.h"

class CommControl;
class QTimer;

// What a status record is about.
enum FaxStatusKind {
    fsStatus = 1, // a progress text
    fsNegotiatedParms = 2, // speed, resolution and station id agreed with the receiver
    fsPages = 3, // a page starts: current page and page count
    fsStartTime = 4,
    fsEndTime = 5,
    fsCompletion = 6, // the fax has ended; error code 0 or above 0
    fsFileName = 7, // received file (this layer only sends; never raised)
    fsCancel = 8, // never raised by this layer
};

// The record every event but Message carries. Times are seconds since 1970 (UTC); the speed is in
// bit/s; the resolution in lines per inch (98 normal, 196 fine).
struct FaxStatus {
    int kind = fsStatus;
    QString statusText;
    int errorCode = 0;
    QString errorText;
    QString remoteId;
    QString receiveFileName;
    int connectSpeed = 0;
    int resolution = 0;
    qint64 startTime = 0;
    qint64 endTime = 0;
    int currentPage = 0;
    int pageCount = 0;
};

// Bounds of the waits on the modem, in milliseconds. The defaults suit real modems and lines; tests
// shorten them.
struct FaxTimeouts {
    int commandMs = 5000; // a plain command (AT, init string, class, hang-up)
    int dialMs = 120000; // dialling, ringing and the fax handshake up to the first OK
    int connectMs = 60000; // AT+FDT up to CONNECT (training with the receiver)
    int pageSlackMs = 60000; // beyond the page's own time at the agreed speed, to the OK after it
    int postPageMs = 60000; // AT+FET up to its OK (the receiver's confirmation)
    int cancelMs = 15000; // an orderly cancel; after it the line is simply dropped
};

class FaxControl : public QObject
{
    Q_OBJECT
public:
    enum DeviceStateValue {
        fdNone = 0, // no modem port chosen
        fdIdle = 1,
        fdSending = 2, // from Send() until the fax has ended and the line is closed
    };
    // Class values of ModemClass().
    enum { fcClass1 = 1, fcClass2 = 2, fcClass20 = 3 };

    explicit FaxControl(QObject *parent = nullptr);
    ~FaxControl() override;

    // The number to dial. Kept as given; Send() refuses it (faxBadNumber) unless FaxDialDigits()
    // accepts it, and builds the dial command itself.
    QString FaxNumber() const { return m_number; }
    void setFaxNumber(const QString &number) { m_number = number; }
    // Full path of the image file to send (made by ConvertTextToImage).
    QString FaxFile() const { return m_imageFile; }
    void setFaxFile(const QString &path) { m_imageFile = path; }
    // Serial port number of the modem (CommPortDevicePath maps it to a device); 0 = none.
    int Port() const { return m_port; }
    void setPort(int port);
    // 1 Class 1, 2 Class 2, 3 Class 2.0. Only 2 and 3 can send; Class 1 fails with a clear error.
    int ModemClass() const { return m_class; }
    void setModemClass(int modemClass) { m_class = modemClass; }
    // Sent to the modem before every fax; control characters become blanks, an empty text sends none.
    QString InitString() const { return m_init; }
    void setInitString(const QString &init) { m_init = init; }
    void setTimeouts(const FaxTimeouts &t) { m_timeouts = t; }

    int DeviceState() const;
    void Send();
    // Ends the fax in progress in order (stop dialling or the page, end the session, hang up) and
    // raises its CompletionStatus with faxCancelled; after FaxTimeouts::cancelMs the line is dropped.
    // Nothing while idle.
    void Cancel();
    // Drops the line at once (the program is ending): the fax in progress ends with faxLineClosed.
    void Close();
    // Renders the text file into the image file; 0 or the error code (faxTextUnreadable,
    // faxImageWriteFailed). Synchronous.
    int ConvertTextToImage(const QString &textPath, const QString &imagePath);

signals:
    void Status(const FaxStatus &status);
    // Pieces of the modem dialogue for a detail log: every command sent and every line received,
    // each a piece of its own with flag 1 (the end of a message).
    void Message(const QString &text, int flag);
    void NegotiatedParms(const FaxStatus &status);
    void Pages(const FaxStatus &status);
    void StartTime(const FaxStatus &status);
    void EndTime(const FaxStatus &status);
    void CompletionStatus(const FaxStatus &status);

private:
    enum class Step {
        Idle,
        Sync,
        Init,
        SetClass,
        Dial,
        PageConnect,
        WaitXon,
        PageData,
        PostPage,
        Terminate,
        Hangup
    };
    // FaxControl_session.cpp: the modem dialogue.
    void start();
    void onCancelExpired();
    void command(Step step, const QByteArray &text, int timeoutMs);
    void onComm();
    void onLine(const QString &line);
    void onInfo(const QString &line);
    void onFinal(FaxResult result, const QString &line);
    void afterFinal(FaxResult result);
    void onTimeout();
    void sendPage();
    void nextPageOrEnd(int ppr);
    void terminateSession();
    void hangUp();
    void finish(int errorCode, const QString &detail = QString());
    bool cancelPoint();
    FaxStatus record(int kind) const;
    void status(const QString &text);

    QString m_number, m_imageFile, m_init;
    int m_port = 0;
    int m_class = fcClass2;
    FaxTimeouts m_timeouts;

    // The fax in progress.
    CommControl *m_comm = nullptr;
    QTimer *m_timer = nullptr; // bound of the step in progress
    QTimer *m_cancelTimer = nullptr; // bound of an orderly cancel
    Step m_step = Step::Idle;
    bool m_active = false;
    bool m_cancel = false;
    bool m_classTwoZero = false;
    QByteArray m_inLine;
    QByteArray m_lastCommand;
    QList<QList<QByteArray>> m_pages;
    int m_page = 0; // index of the page being sent
    int m_pageTries = 0;
    int m_hangupCode = -1; // from +FHS / +FHNG, -1 until one arrives
    int m_ppr = -1; // post-page response of the last page
    int m_errorAfterHangup = 0; // the error to report once the line is hung up
    QString m_errorDetail;
    QString m_remoteId;
    int m_speed = 0;
    int m_vr = 0;
    int m_minScanMs = 0;
    qint64 m_startTime = 0, m_endTime = 0;
};

Q_DECLARE_METATYPE(FaxStatus)
