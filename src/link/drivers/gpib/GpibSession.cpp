#include "link/drivers/gpib/GpibSession.h"

#include <QLoggingCategory>

#include "platform/GpibLayer.h"
#include "core/GpibGlobals.h"
#include "link/PortForm.h"
#include "core/texts/PortCodeTexts.h"

Q_LOGGING_CATEGORY(lcGpibDriver, "mervane.link.gpib")

qint32 GpibSession::Code() const
{
    return FGPIBErrCode(ThreadIbsta(), ThreadIberr());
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
    const GpibModel &m = *m_model;
    qint32 code = 0;
    // The steps in order; the first that fails ends the set-up with its code.
    const auto step = [&](const std::function<void()> &call) {
        if (code)
            return;
        call();
        code = Code();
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
    if (ud >= 0)
        m_ud = ud;
    qCDebug(lcGpibDriver) << "set-up board" << board << "address" << pad << "descriptor" << ud << "code"
                          << code;
    return code;
}

qint32 GpibSession::Write(const QByteArray &bytes)
{
    ibwrt(m_ud, bytes.constData(), long(bytes.size()));
    return Code();
}

std::optional<QString> GpibSession::Exchange(
    const QStringList &fields, const QByteArray &frame, const Pauses &pauses)
{
    const GpibModel &m = *m_model;
    if (m_ud < 0)
        return PortErrorReply(20022, QStringLiteral("No Desc"));
    qCDebug(lcGpibDriver) << "write" << frame;
    ibwrt(m_ud, frame.constData(), long(frame.size()));
    // The status words are taken after the pause, as the controller has had its time by then.
    const int staWrite = ThreadIbsta(), errWrite = ThreadIberr();
    if (!pauses.afterWrite())
        return std::nullopt;
    if (const qint32 code = FGPIBErrCode(staWrite, errWrite))
        return PortErrorReply(code, QStringLiteral("No Desc"));
    if (FGpibWriteOnly(m, fields))
        return QString();

    QByteArray buffer(m.gpib.bufferSize, ' ');
    ibrd(m_ud, buffer.data(), long(buffer.size()));
    const int staRead = ThreadIbsta(), errRead = ThreadIberr();
    const long count = ThreadIbcntl();
    if (!pauses.afterRead())
        return std::nullopt;
    if (const qint32 code = FGPIBErrCode(staRead, errRead)) {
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
        const char listen = char(m_listenAddress);
        ibcmd(m_board, &listen, 1);
    } else {
        ibclr(m_ud);
    }
}

void GpibSession::PClearDevice()
{
    if (m_ud >= 0 && m_model->gpib.clearWhenUnterminated)
        ibclr(m_ud);
}

void GpibSession::PRecoverRead()
{
    if (m_ud < 0)
        return;
    switch (m_model->gpib.recoverRead) {
    case GpibRecovery::ErrorQuery: {
        // The controller holds the failure in its error queue until it is read and cleared.
        Write(QByteArrayLiteral("E?\r"));
        char none = 0;
        ibrd(m_ud, &none, 0);
        Write(QByteArrayLiteral("*CLS\r"));
        ibclr(m_ud);
        break;
    }
    case GpibRecovery::ClearDevice:
        ibclr(m_ud);
        break;
    case GpibRecovery::Nothing:
        break;
    }
}

void GpibSession::PDeviceOffline()
{
    if (m_ud >= 0 && m_model->gpib.offlineAtClose)
        ibonl(m_ud, 0);
    m_ud = -1;
}
