#pragma once
// The driver selection: the only place that creates port drivers. The chamber window's Connect
// command calls it with its link; it picks the driver class from the communication method (and the
// controller, for the Yokogawa's PC-LINK driver), refuses a port that a direct driver of the same
// class holds, joins a shared driver that already serves the port, attaches the link and loads the
// driver, whose load handler opens the port and reports through the window's PortStatus. The drivers
// are made by the makers in the program's parts (Parts().portDrivers, registered by RegisterLinkParts);
// a class without a maker gets no driver.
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
