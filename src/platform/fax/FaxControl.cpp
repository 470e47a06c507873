#include "platform/fax/FaxControl.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QTimer>

#include "platform/CommControl.h"
#include "platform/fax/FaxImage.h"

Q_LOGGING_CATEGORY(lcFax, "mervane.platform.fax", QtInfoMsg)

FaxControl::FaxControl(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
    , m_cancelTimer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_cancelTimer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] { onTimeout(); });
    connect(m_cancelTimer, &QTimer::timeout, this, [this] { onCancelExpired(); });
}

FaxControl::~FaxControl()
{
    // No events from a control that is going away; the line drops with the port.
    m_active = false;
    delete m_comm;
}

void FaxControl::setPort(int port)
{
    m_port = port < 0 ? 0 : port;
}

int FaxControl::DeviceState() const
{
    if (m_active)
        return fdSending;
    return m_port > 0 ? fdIdle : fdNone;
}

void FaxControl::Send()
{
    if (m_active) {
        // The fax in progress goes on and keeps its one completion; a second start is a caller's
        // fault (the sender checks the device state first), so it is only traced.
        qCWarning(lcFax) << "send ignored: a fax is in progress";
        return;
    }
    m_active = true;
    m_cancel = false;
    m_step = Step::Idle;
    m_remoteId.clear();
    m_speed = m_vr = m_minScanMs = 0;
    m_startTime = m_endTime = 0;
    m_hangupCode = m_ppr = -1;
    m_page = m_pageTries = 0;
    m_errorAfterHangup = 0;
    m_errorDetail.clear();
    m_inLine.clear();
    // The dialogue starts from the event loop: the caller finishes its own work first and every
    // event, a refusal included, reaches it as an event.
    QTimer::singleShot(0, this, [this] { start(); });
}

void FaxControl::Cancel()
{
    if (!m_active || m_cancel)
        return;
    m_cancel = true;
    status(QStringLiteral("Cancelling"));
    m_cancelTimer->start(m_timeouts.cancelMs);
    if (!m_comm)
        return; // not started yet: start() sees the flag
    switch (m_step) {
    case Step::Dial:
        // Any character stops a modem that is dialling or ringing; it then gives its final result.
        m_comm->Output(QByteArray(1, '\x18'));
        break;
    case Step::WaitXon:
    case Step::PageData: {
        // Drop what is still queued for the modem and end the page at once. The zero byte first
        // closes a shield pair the flush may have cut in half, so the DLE ETX is read as the end.
        m_comm->setOutBufferCount(0);
        m_comm->Output(QByteArray("\x00\x10\x03", 3));
        m_step = Step::PageData;
        m_timer->start(m_timeouts.commandMs);
        break;
    }
    default:
        break; // the command in progress ends first; the next step is the cancel
    }
}

void FaxControl::Close()
{
    if (m_active)
        finish(faxLineClosed);
}

int FaxControl::ConvertTextToImage(const QString &textPath, const QString &imagePath)
{
    QString error;
    const int code = FaxTextFileToImage(textPath, imagePath, &error);
    if (code)
        qCWarning(lcFax) << error;
    return code;
}

FaxStatus FaxControl::record(int kind) const
{
    FaxStatus s;
    s.kind = kind;
    s.remoteId = m_remoteId;
    s.connectSpeed = m_speed;
    s.resolution = m_speed ? (m_vr ? 196 : 98) : 0;
    s.startTime = m_startTime;
    s.endTime = m_endTime;
    s.currentPage = m_page + 1;
    s.pageCount = int(m_pages.size());
    return s;
}

void FaxControl::status(const QString &text)
{
    FaxStatus s = record(fsStatus);
    s.statusText = text;
    emit Status(s);
}

void FaxControl::onCancelExpired()
{
    if (m_active)
        finish(
            faxCancelled, QStringLiteral(" The modem did not end the call in order; the line was dropped."));
}

void FaxControl::finish(int errorCode, const QString &detail)
{
    if (!m_active)
        return;
    m_active = false;
    m_timer->stop();
    m_cancelTimer->stop();
    if (m_comm) {
        // Closing the line drops DTR: a modem set up with &D2 hangs up whatever it was doing.
        m_comm->setPortOpen(false);
        m_comm->deleteLater();
        m_comm = nullptr;
    }
    m_step = Step::Idle;
    if (m_startTime) {
        m_endTime = QDateTime::currentSecsSinceEpoch();
        FaxStatus e = record(fsEndTime);
        emit EndTime(e);
    }
    FaxStatus s = record(fsCompletion);
    s.errorCode = errorCode;
    s.errorText = FaxErrorText(errorCode) + detail;
    s.statusText = errorCode ? QStringLiteral("Fax failed") : QStringLiteral("Fax sent");
    qCInfo(lcFax) << "fax ended" << errorCode << s.errorText;
    emit CompletionStatus(s);
}
