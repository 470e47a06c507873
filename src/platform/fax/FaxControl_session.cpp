// The modem dialogue of one fax: AT, the init string, the class, ATD, then per page AT+FDT, the page
// data and AT+FET, with the Class 2 (+FCON, +FDCS, +FPTS, +FHNG) and Class 2.0 (+FCO, +FCS, +FPS, +FHS)
// information lines read alike.
#include <QDateTime>
#include <QLoggingCategory>
#include <QTimer>

#include "platform/CommControl.h"
#include "platform/fax/FaxControl.h"
#include "platform/fax/FaxImage.h"

Q_DECLARE_LOGGING_CATEGORY(lcFax)

namespace
{
// The speed and framing fax modems take commands and page data at.
const char kSettings[] = "19200,N,8,1";
constexpr char kXon = 0x11;

// A post-page response that means the receiver took the page (MCF, RTP, PIP).
bool PageTaken(int ppr)
{
    return ppr < 0 || ppr == 1 || ppr == 3 || ppr == 5;
}
} // namespace

void FaxControl::start()
{
    if (!m_active)
        return;
    if (m_cancel) {
        finish(faxCancelled);
        return;
    }
    if (m_port <= 0) {
        finish(faxNoPort);
        return;
    }
    if (m_class == fcClass1) {
        finish(faxClass1Unsupported);
        return;
    }
    if (m_class != fcClass2 && m_class != fcClass20) {
        finish(faxBadClass);
        return;
    }
    if (FaxDialDigits(m_number).isEmpty()) {
        finish(faxBadNumber, QStringLiteral(" (%1)").arg(FaxCommandText(m_number)));
        return;
    }
    QString error;
    m_pages = FaxReadImageLines(m_imageFile, &error);
    if (m_pages.isEmpty()) {
        finish(faxImageUnreadable, QStringLiteral(" (%1)").arg(error));
        return;
    }
    m_classTwoZero = m_class == fcClass20;
    m_comm = new CommControl(this);
    m_comm->setCommPort(m_port);
    m_comm->setSettings(QString::fromLatin1(kSettings));
    m_comm->setHandshaking(CommControl::comRTS);
    if (const int e = m_comm->setPortOpen(true)) {
        finish(faxPortOpenFailed, QStringLiteral(" (%1, error %2)").arg(m_comm->DevicePath()).arg(e));
        return;
    }
    connect(m_comm, &CommControl::OnComm, this, [this] { onComm(); });
    m_startTime = QDateTime::currentSecsSinceEpoch();
    emit StartTime(record(fsStartTime));
    status(QStringLiteral("Initializing modem"));
    command(Step::Sync, "AT", m_timeouts.commandMs);
}

void FaxControl::command(Step step, const QByteArray &text, int timeoutMs)
{
    if (!m_active || !m_comm)
        return; // a handler of the last event closed the control
    m_step = step;
    m_lastCommand = text;
    m_comm->Output(text + '\r');
    emit Message(QStringLiteral("Tx: ") + QString::fromLatin1(text), 1);
    m_timer->start(timeoutMs);
}

void FaxControl::onComm()
{
    if (!m_comm || m_comm->CommEvent() != CommControl::comEvReceive)
        return;
    const QByteArray data = m_comm->Input();
    for (const char b : data) {
        if (!m_active)
            return; // the fax ended on an earlier line of this arrival
        if (m_step == Step::WaitXon && b == kXon) {
            sendPage();
            continue;
        }
        if (b == '\r' || b == '\n') {
            if (!m_inLine.isEmpty())
                onLine(QString::fromLatin1(m_inLine));
            m_inLine.clear();
        } else if (m_inLine.size() < 512) {
            m_inLine += b;
        }
    }
}

void FaxControl::onLine(const QString &line)
{
    emit Message(QStringLiteral("Rx: ") + line, 1);
    // A modem with echo on repeats the command before it answers.
    if (line.trimmed().toLatin1() == m_lastCommand)
        return;
    const FaxResult result = FaxResultOf(line);
    if (result == FaxResult::None)
        onInfo(line);
    else
        onFinal(result, line);
}

void FaxControl::onInfo(const QString &line)
{
    const FaxInfoLine info = ParseFaxInfoLine(line);
    if (info.tag == QLatin1String("FCO") || info.tag == QLatin1String("FCON")) {
        status(QStringLiteral("Connected"));
    } else if (info.tag == QLatin1String("FCI") || info.tag == QLatin1String("FCSI")) {
        m_remoteId = FaxUnquote(info.value);
    } else if (info.tag == QLatin1String("FCS") || info.tag == QLatin1String("FDCS")) {
        const FaxSessionParams p = ParseFaxSessionParams(info.value);
        if (p.ok) {
            m_speed = p.speed();
            m_vr = p.vr;
            m_minScanMs = p.minScanMs();
            emit NegotiatedParms(record(fsNegotiatedParms));
        }
    } else if (info.tag == QLatin1String("FHS") || info.tag == QLatin1String("FHNG")) {
        // Class 2.0 writes the hang-up cause in hexadecimal, Class 2 in decimal.
        bool ok = false;
        const int code = info.value.trimmed().toInt(&ok, m_classTwoZero ? 16 : 10);
        m_hangupCode = ok ? code : 0xFF;
    } else if (info.tag == QLatin1String("FPS") || info.tag == QLatin1String("FPTS")) {
        bool ok = false;
        const int ppr = info.value.section(u',', 0, 0).trimmed().toInt(&ok);
        m_ppr = ok ? ppr : -1;
    }
}

bool FaxControl::cancelPoint()
{
    if (!m_cancel)
        return false;
    if (m_step == Step::Sync || m_step == Step::Init || m_step == Step::SetClass)
        finish(faxCancelled); // not dialled yet: nothing to end on the line
    else
        terminateSession();
    return true;
}

void FaxControl::onFinal(FaxResult result, const QString &line)
{
    m_timer->stop();
    // The session ended from the modem's side: whatever the command, the fax is over.
    if (m_hangupCode > 0 && m_step != Step::Terminate && m_step != Step::Hangup) {
        finish(m_cancel ? faxCancelled : faxSessionHangup,
            QStringLiteral(" (hang-up code %1)").arg(m_hangupCode));
        return;
    }
    switch (result) {
    case FaxResult::Ok:
    case FaxResult::Connect:
        afterFinal(result);
        return;
    case FaxResult::Busy:
        finish(faxBusy);
        return;
    case FaxResult::NoAnswer:
        finish(faxNoAnswer);
        return;
    case FaxResult::NoDialTone:
        finish(faxNoDialTone);
        return;
    case FaxResult::NoCarrier:
        if (m_step == Step::Hangup || m_step == Step::Terminate) {
            afterFinal(result);
            return;
        }
        finish(m_cancel ? faxCancelled : faxNoCarrier);
        return;
    default:
        if (m_step == Step::Hangup || m_step == Step::Terminate) {
            afterFinal(result);
            return;
        }
        if (m_cancel) {
            finish(faxCancelled);
            return;
        }
        finish(faxModemRefused,
            QStringLiteral(" (%1 answered %2)").arg(QString::fromLatin1(m_lastCommand), line.trimmed()));
        return;
    }
}

void FaxControl::afterFinal(FaxResult result)
{
    switch (m_step) {
    case Step::Sync:
        if (cancelPoint())
            return;
        if (!FaxCommandText(m_init).trimmed().isEmpty()) {
            command(Step::Init, FaxCommandText(m_init).trimmed().toLatin1(), m_timeouts.commandMs);
            return;
        }
        [[fallthrough]];
    case Step::Init:
        if (cancelPoint())
            return;
        command(Step::SetClass, m_classTwoZero ? "AT+FCLASS=2.0" : "AT+FCLASS=2", m_timeouts.commandMs);
        return;
    case Step::SetClass:
        if (cancelPoint())
            return;
        status(QStringLiteral("Dialing"));
        command(Step::Dial, "ATD" + FaxDialDigits(m_number).toLatin1(), m_timeouts.dialMs);
        return;
    case Step::Dial:
        if (cancelPoint())
            return;
        command(Step::PageConnect, "AT+FDT", m_timeouts.connectMs);
        return;
    case Step::PageConnect:
        if (result != FaxResult::Connect) {
            // OK without CONNECT: the modem has nothing to take the page with.
            finish(m_cancel ? faxCancelled : faxNoCarrier);
            return;
        }
        if (m_classTwoZero) {
            sendPage();
        } else {
            // A Class 2 modem says it is ready for page data with XON after CONNECT; some never do,
            // so a short wait for it ends in sending all the same.
            m_step = Step::WaitXon;
            m_timer->start(qMin(m_timeouts.commandMs, 3000));
        }
        return;
    case Step::PageData:
        if (cancelPoint())
            return;
        command(Step::PostPage, m_page + 1 < m_pages.size() ? "AT+FET=0" : "AT+FET=2", m_timeouts.postPageMs);
        return;
    case Step::PostPage:
        nextPageOrEnd(m_ppr);
        return;
    case Step::Terminate:
        hangUp();
        return;
    case Step::Hangup:
        finish(m_errorAfterHangup);
        return;
    default:
        return;
    }
}

void FaxControl::sendPage()
{
    m_timer->stop();
    m_step = Step::PageData;
    if (m_cancel) {
        m_comm->Output(QByteArray("\x10\x03", 2));
        m_timer->start(m_timeouts.commandMs);
        return;
    }
    FaxStatus p = record(fsPages);
    emit Pages(p);
    status(QStringLiteral("Sending page %1 of %2").arg(m_page + 1).arg(m_pages.size()));
    if (!m_active || m_cancel)
        return; // a handler of the events above cancelled: Cancel() has already ended the page
    // A receiver at fine resolution gets each normal line twice; each line lasts at least the
    // receiver's minimum scan time (the agreed speed or, before any agreement, the fastest).
    const int minBytes = FaxMinLineBytes(m_speed ? m_speed : 14400, m_minScanMs);
    QByteArray page;
    for (const QByteArray &line : m_pages[m_page]) {
        const QByteArray padded = FaxPadLine(line, minBytes);
        page += padded;
        if (m_vr)
            page += padded;
    }
    page += FaxReturnToControl();
    const QByteArray wire = FaxShieldPageData(FaxReverseBits(page));
    m_ppr = -1;
    m_comm->Output(wire);
    emit Message(QStringLiteral("Tx: page %1 data, %2 bytes").arg(m_page + 1).arg(wire.size()), 1);
    const qint64 pageMs = qint64(wire.size()) * 8 * 1000 / (m_speed ? m_speed : 2400);
    m_timer->start(int(qMin<qint64>(pageMs + m_timeouts.pageSlackMs, 30 * 60 * 1000)));
}

void FaxControl::nextPageOrEnd(int ppr)
{
    const bool last = m_page + 1 >= m_pages.size();
    if (!PageTaken(ppr)) {
        // The receiver asks for the page again; after three refusals, or once it has hung up, the
        // fax fails.
        if (++m_pageTries >= 3 || m_hangupCode >= 0) {
            m_errorAfterHangup = faxPageRejected;
            if (m_hangupCode >= 0)
                finish(faxPageRejected);
            else
                terminateSession();
            return;
        }
        if (cancelPoint())
            return;
        command(Step::PageConnect, "AT+FDT", m_timeouts.connectMs);
        return;
    }
    status(QStringLiteral("Page %1 confirmed").arg(m_page + 1));
    if (last) {
        m_errorAfterHangup = faxNoError;
        hangUp();
        return;
    }
    if (cancelPoint())
        return;
    ++m_page;
    m_pageTries = 0;
    command(Step::PageConnect, "AT+FDT", m_timeouts.connectMs);
}

void FaxControl::terminateSession()
{
    if (m_errorAfterHangup == faxNoError)
        m_errorAfterHangup = m_cancel ? faxCancelled : faxSessionHangup;
    command(Step::Terminate, m_classTwoZero ? "AT+FKS" : "AT+FK", m_timeouts.commandMs);
}

void FaxControl::hangUp()
{
    if (m_cancel && m_errorAfterHangup == faxNoError && m_page + 1 < m_pages.size())
        m_errorAfterHangup = faxCancelled;
    status(QStringLiteral("Hanging up"));
    command(Step::Hangup, "ATH0", m_timeouts.commandMs);
}

void FaxControl::onTimeout()
{
    switch (m_step) {
    case Step::WaitXon:
        sendPage();
        return;
    case Step::Hangup:
    case Step::Terminate:
        // The call is over or being dropped anyway; closing the line finishes the hang-up.
        finish(m_errorAfterHangup);
        return;
    default:
        finish(m_cancel ? faxCancelled : faxModemTimeout,
            QStringLiteral(" (no answer to %1)").arg(QString::fromLatin1(m_lastCommand)));
        return;
    }
}
