#include "link/FLoadComPort.h"

#include <QLoggingCategory>

#include <memory>

#include "core/ControllerModels.h"
#include "core/ProgramParts.h"
#include "link/PortClient.h"

Q_LOGGING_CATEGORY(lcSelect, "mervane.link.select", QtInfoMsg)

namespace
{

using M = CommMethod;

struct MethodRow {
    CommMethod methods[2];
    PortForm::Kind kind;
    bool serialLine; // models that speak PC-LINK on a serial line get the PC-LINK driver
};

// Communication method -> driver class; how a method shares its port is the method's own row.
// Adding a port kind is one row here and one maker.
const MethodRow kMethods[] = {
    { { M::TcpIp, M::TcpIpConverter }, PortForm::Kind::TCPIP, false },
    { { M::Rs232, M::Rs232Converter }, PortForm::Kind::RS232Mod, true },
    { { M::Rs485, M::Rs485 }, PortForm::Kind::RS485Mod, true },
    { { M::GpibDevice, M::GpibConverter }, PortForm::Kind::GPIB, false },
    { { M::ModbusTcp, M::ModbusTcp }, PortForm::Kind::ModTCP, false },
    { { M::SharedRs232, M::SharedRs232 }, PortForm::Kind::RS232_SVR, false },
    { { M::SharedTcpIp, M::SharedTcpIp }, PortForm::Kind::TCPIP_SVR, false },
    { { M::SharedGpib, M::SharedGpib }, PortForm::Kind::GPIB_SVR, false },
};

const MethodRow *RowOf(qint32 method)
{
    for (const auto &row : kMethods)
        if (IsMethod(method, row.methods[0]) || IsMethod(method, row.methods[1]))
            return &row;
    return nullptr;
}

PortForm *LoadedDriverOn(PortForm::Kind kind, qint32 portId)
{
    for (PortForm *d : PortForm::LoadedDrivers())
        if (d->DriverKind() == kind && d->ComPortID() == portId)
            return d;
    return nullptr;
}

} // namespace

bool FPortDriverKind(qint32 commMethodId, qint32 interfaceId, PortForm::Kind *kind)
{
    const MethodRow *row = RowOf(commMethodId);
    if (!row)
        return false;
    *kind = row->serialLine && FControllerModel(interfaceId).link.pcLinkOnSerial ? PortForm::Kind::PCLINK
                                                                                 : row->kind;
    return true;
}

PortSharing FPortSharing(qint32 commMethodId)
{
    const CommMethodInfo *method = RowOf(commMethodId) ? FindCommMethod(commMethodId) : nullptr;
    return method ? method->sharing : PortSharing::None;
}

bool FLoadComPort(qint16 commMethodId, PortClient *cntrlr, QPointer<PortForm> &portDriver,
    const std::function<void(const QString &)> &showPortInfo)
{
    portDriver = nullptr;
    if (!cntrlr)
        return false;
    const auto say = [&](const char *reason) {
        if (showPortInfo)
            showPortInfo(cntrlr->CommMethodName() + QStringLiteral(" : ") + QLatin1String(reason));
    };
    PortForm::Kind kind;
    const auto &makers = Parts().portDrivers;
    const auto maker
        = FPortDriverKind(commMethodId, cntrlr->InterfaceID(), &kind) ? makers.find(kind) : makers.end();
    if (maker == makers.end() || !maker->second) {
        cntrlr->setComPortLoaded(false);
        return false;
    }
    // A refused or abandoned new driver was never loaded; it goes at once.
    std::unique_ptr<PortForm> created(maker->second());
    PortForm *driver = created.get();
    cntrlr->setComPortLoaded(false);

    bool accepted = false;
    if (PortForm *holder = LoadedDriverOn(kind, cntrlr->CommPortID())) {
        switch (FPortSharing(cntrlr->CommPortType())) {
        case PortSharing::OwnDriver:
            driver->setFirstOpen(false);
            accepted = driver->PAddCntrl(cntrlr);
            break;
        case PortSharing::Shared:
            driver = holder;
            driver->setFirstOpen(false);
            accepted = driver->PAddCntrl(cntrlr);
            break;
        case PortSharing::Direct:
            qCDebug(lcSelect) << "port" << cntrlr->CommPortID() << "held by another chamber";
            say("In use by another chamber.");
            return false;
        case PortSharing::None:
            break;
        }
    } else {
        const PortSharing sharing = FPortSharing(commMethodId);
        if (sharing == PortSharing::OwnDriver || sharing == PortSharing::Shared)
            driver->setFirstOpen(true);
        accepted = driver->PAddCntrl(cntrlr);
    }
    if (!accepted) {
        say("Connection Problem or Too many connected already.");
        return false;
    }
    if (driver == created.get())
        created.release();
    // Loading runs the driver's load handler, which may yield while it connects.
    QPointer<PortForm> guard(driver);
    if (!driver->Load()) {
        qCDebug(lcSelect) << "load abandoned for port" << cntrlr->CommPortID();
        if (guard && !guard->IsLoaded())
            delete guard.data();
        return false;
    }
    portDriver = guard;
    return true;
}
