#include "link/drivers/gpib/GpibSession.h"

#include <QLoggingCategory>

#include "platform/GpibBoardThread.h"
#include "platform/GpibLayer.h"
#include "core/GpibGlobals.h"
#include "link/PortForm.h"
#include "core/texts/PortCodeTexts.h"

Q_LOGGING_CATEGORY(lcGpibDriver, "mervane.link.gpib")

namespace
{

// Beyond the longest bus time-out, how long a call may take before the bus counts as not answering.
constexpr int kCallMarginMs = 10000;

} // namespace

qint32 GpibSession::Code() const
{
    return FGPIBErrCode(m_last.sta, m_last.err);
}

GpibBoardResult GpibSession::OnBoard(std::function<void(GpibBoardResult &)> call)
{
    const int tmo = qMax(GpibTimeoutMs(T10s), GpibTimeoutMs(m_model->gpib.tmoCode));
    GpibBoardResult r = GpibRunOnBoard(m_board, std::move(call), tmo + kCallMarginMs);
    m_last = r.status;
    return r;
}

qint32 GpibSession::PInitGPIBDevice(bool firstOpen, int board, int pad)
{
    // The calls below register the layer's per-thread status words; the main window releases them
    // when it unloads.
    PMarkGpibGlobalsRegistered([] {
        if (GpibGlobalsRegistered())
            UnregisterGpibGlobalsForThread();
    });
    m_board = board;
    m_listenAddress = FGetGPIBListenAddr(pad);
    m_ud = -1;
    const GpibModel m = *m_model;
    // The set-up is bus work only, without pauses: it runs as one call on the board's thread. The
    // steps go in order; the first that fails ends the set-up with its code.
    const GpibBoardResult r = OnBoard([firstOpen, board, pad, m](GpibBoardResult &out) {
        bool failed = false;
        const auto step = [&](const std::function<void()> &call) {
            if (failed)
                return;
            call();
            failed = FGPIBErrCode(ThreadIbsta(), ThreadIberr()) != 0;
        };
        if (firstOpen) {
            // No automatic serial polls, normal bus timing, a 10 s board time-out, remote enable, and an
            // interface clear that takes every device on the card out of whatever it was doing.
            step([&] { ibconfig(board, IbcAUTOPOLL, 0); });
            step([&] { ibconfig(board, IbcTIMING, 1); });
            step([&] { ibconfig(board, IbcTMO, T10s); });
            step([&] { ibsre(board, 1); });
            step([&] { SendIFC(board); });
        }
        int ud = -1;
        step([&] { ud = ibdev(board, pad, 0, m.gpib.tmoCode, 1, m.gpib.terminator); });
        // The answers are not used; a descriptor the library cannot describe is not usable either.
        int value = 0;
        step([&] { ibask(ud, IbaPAD, &value); });
        int boardIndex = 0;
        step([&] { ibask(ud, IbaBNA, &boardIndex); });
        step([&] { ibask(boardIndex, IbaPAD, &value); });
        // Reads end at the terminator.
        step([&] { ibconfig(ud, IbcEOSchar, m.gpib.terminator); });
        step([&] { ibconfig(ud, IbcEOSrd, 1); });
        step([&] { ibconfig(ud, IbcEOSwrt, m.gpib.eosWrite ? 1 : 0); });
        step([&] { ibclr(ud); });
        out.value = ud;
    });
    const qint32 code = Code();
    const int ud = r.value;
    if (ud >= 0)
        m_ud = ud;
    qCDebug(lcGpibDriver) << "set-up board" << board << "address" << pad << "descriptor" << ud << "code"
                          << code;
    return code;
}

void GpibSession::Write(const QByteArray &bytes)
{
    OnBoard([ud = m_ud, bytes](GpibBoardResult &) { ibwrt(ud, bytes.constData(), long(bytes.size())); });
}

void GpibSession::Clear()
{
    OnBoard([ud = m_ud](GpibBoardResult &) { ibclr(ud); });
}

std::optional<QString> GpibSession::Exchange(
    const QStringList &fields, const QByteArray &frame, const Pauses &pauses)
{
    const GpibModel &m = *m_model;
    if (m_ud < 0)
        return PortErrorReply(20022, QStringLiteral("No Desc"));
    qCDebug(lcGpibDriver) << "write" << frame;
    Write(frame);
    // The status words are looked at after the pause, as the controller has had its time by then.
    const GpibCall written = m_last;
    if (!pauses.afterWrite())
        return std::nullopt;
    if (const qint32 code = FGPIBErrCode(written.sta, written.err))
        return PortErrorReply(code, QStringLiteral("No Desc"));
    if (FGpibWriteOnly(m, fields))
        return QString();

    const GpibBoardResult read = OnBoard([ud = m_ud, size = m.gpib.bufferSize](GpibBoardResult &out) {
        out.data = QByteArray(size, ' ');
        ibrd(ud, out.data.data(), long(out.data.size()));
    });
    QByteArray buffer = read.data;
    const long count = read.status.cnt;
    if (!pauses.afterRead())
        return std::nullopt;
    if (const qint32 code = FGPIBErrCode(read.status.sta, read.status.err)) {
        PRecoverRead();
        return PortErrorReply(code, QStringLiteral("No Desc"));
    }
    buffer.truncate(int(qBound(0L, count, long(buffer.size()))));
    qCDebug(lcGpibDriver) << "read" << buffer;
    const QString reply = FGpibAnswerReply(m, fields, buffer);
    if (reply.startsWith(QLatin1String("Error:90103:")))
        PClearDevice();
    return reply;
}

void GpibSession::PEndCommand()
{
    if (m_ud < 0)
        return;
    if (m_model->gpib.endCommand == GpibEndStep::AddressListen) {
        OnBoard([board = m_board, listen = char(m_listenAddress)](
                    GpibBoardResult &) { ibcmd(board, &listen, 1); });
    } else {
        Clear();
    }
}

void GpibSession::PClearDevice()
{
    if (m_ud >= 0 && m_model->gpib.clearWhenUnterminated)
        Clear();
}

void GpibSession::PRecoverRead()
{
    if (m_ud < 0)
        return;
    switch (m_model->gpib.recoverRead) {
    case GpibRecovery::ErrorQuery: {
        // The controller holds the failure in its error queue until it is read and cleared.
        OnBoard([ud = m_ud](GpibBoardResult &) {
            ibwrt(ud, "E?\r", 3);
            char none = 0;
            ibrd(ud, &none, 0);
            ibwrt(ud, "*CLS\r", 5);
            ibclr(ud);
        });
        break;
    }
    case GpibRecovery::ClearDevice:
        Clear();
        break;
    case GpibRecovery::Nothing:
        break;
    }
}

void GpibSession::PDeviceOffline()
{
    if (m_ud >= 0 && m_model->gpib.offlineAtClose)
        OnBoard([ud = m_ud](GpibBoardResult &) { ibonl(ud, 0); });
    m_ud = -1;
}
