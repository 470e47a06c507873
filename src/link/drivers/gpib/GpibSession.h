#pragma once
// One controller on the GPIB bus as both GPIB drivers use it: the card set-up, the device descriptor,
// the write-then-read exchange of one command and the bus steps around it, with the controller
// model's settings. The pauses between the steps belong to the driver (they yield to the event loop
// and a close may come in between), so the exchange asks the driver for them. The bus calls run on
// the board's GPIB thread; while one is out the driver yields as in a pause, so a device that does
// not answer holds up nothing but its own command.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "link/drivers/gpib/GpibModels.h"
#include "platform/GpibBoardThread.h"

class GpibSession
{
public:
    // The driver's pauses. Each answers false when the driver began to close meanwhile: the exchange
    // then stops at once without another bus call.
    struct Pauses {
        std::function<bool()> afterWrite;
        std::function<bool()> afterRead;
    };

    void setModel(qint32 interfaceId) { m_model = &FGpibModel(interfaceId); }
    const GpibModel &Model() const { return *m_model; }

    // Sets up the card (when firstOpen) and opens the device; 0 or the code of the first call that
    // failed. The listen address is the one the device answers to as a listener.
    qint32 PInitGPIBDevice(bool firstOpen, int board, int pad);
    bool HasDevice() const { return m_ud >= 0; }
    int Board() const { return m_board; }

    // One command: written as frame (the command text or its shared-port frame, with the carriage
    // return), then, unless it is a write that gets no answer, read. Returns the reply text (empty
    // for a write that went out), or nothing when a pause was cut short by a close.
    std::optional<QString> Exchange(const QStringList &fields, const QByteArray &frame, const Pauses &pauses);

    // The bus steps (nothing without a device).
    void PEndCommand();
    void PClearDevice();
    void PRecoverRead();
    // Takes the device offline and forgets it (the Tavrel 5 stays online, but is forgotten as well).
    void PDeviceOffline();

private:
    // The code of the last call's status words.
    qint32 Code() const;
    // Runs bus calls on the board's thread, yielding until they are done; keeps their status words.
    GpibBoardResult OnBoard(std::function<void(GpibBoardResult &)> call);
    void Write(const QByteArray &bytes);
    void Clear();

    const GpibModel *m_model = &FGpibModel(0);
    int m_board = 0;
    int m_listenAddress = 0;
    int m_ud = -1;
    GpibCall m_last;
};
