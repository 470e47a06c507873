#pragma once
// The driver selection: the only place that creates port drivers. The chamber window's Connect
// command calls it with its link; it picks the driver class from the communication method (and the
// controller, for the Yokogawa's PC-LINK driver), refuses a port that a direct driver of the same
// class holds, joins a shared driver that already serves the port, attaches the link and loads the
// driver, whose load handler opens the port and reports through the window's PortStatus.
#include <QPointer>
#include <QString>

#include <functional>

#include "core/ControllerModels.h"
#include "link/PortForm.h"

class PortClient;

// True: a driver took the link and has been loaded (whether the port opened is reported separately).
// False: no driver took it; portDriver is cleared and, when there is a reason to show, showPortInfo
// receives the text for the window's "PortInfo" panel (the method name, " : " and the reason).
bool FLoadComPort(qint16 commMethodId, PortClient *cntrlr, QPointer<PortForm> &portDriver,
    const std::function<void(const QString &)> &showPortInfo);

// The class for a communication method and controller interface id; false for methods without a
// driver (the GPIB card and unknown ids).
bool FPortDriverKind(qint32 commMethodId, qint32 interfaceId, PortForm::Kind *kind);
// How the method's chambers share a port (PortSharing::None for methods without a driver).
PortSharing FPortSharing(qint32 commMethodId);

// Replaces how drivers of one class are made. The classes built outside this folder's direct drivers
// (GPIB, Modbus TCP, shared ports) register here; until a class has a maker, its methods get no driver.
using PortDriverMaker = std::function<PortForm *()>;
void FSetPortDriverMaker(PortForm::Kind kind, PortDriverMaker maker);
// The maker in use for a class (empty when it has none), so that a replacement can be undone.
PortDriverMaker FGetPortDriverMaker(PortForm::Kind kind);
