#pragma once
// The communication-method groups of the port wizard: which set-up panel, prompt and set-up string
// layout a method has.
#include <QtGlobal>

#include "core/ControllerModels.h"

enum class PortGroup {
    None, // no method, or an id outside 1 to 12
    TcpIp, // 1, 5, 6, 11
    Rs232, // 2, 8, 10
    Rs485, // 3
    GpibCard, // 9
    SharedGpib, // 12
    GpibDevice, // 4, 7: not completed by the port wizard
};

inline PortGroup FGroupOf(qint32 methodId)
{
    switch (methodId) {
    case ToId(CommMethod::TcpIp):
    case ToId(CommMethod::TcpIpConverter):
    case ToId(CommMethod::ModbusTcp):
    case ToId(CommMethod::SharedTcpIp):
        return PortGroup::TcpIp;
    case ToId(CommMethod::Rs232):
    case ToId(CommMethod::Rs232Converter):
    case ToId(CommMethod::SharedRs232):
        return PortGroup::Rs232;
    case ToId(CommMethod::Rs485):
        return PortGroup::Rs485;
    case ToId(CommMethod::GpibCard):
        return PortGroup::GpibCard;
    case ToId(CommMethod::SharedGpib):
        return PortGroup::SharedGpib;
    case ToId(CommMethod::GpibDevice):
    case ToId(CommMethod::GpibConverter):
        return PortGroup::GpibDevice;
    default:
        return PortGroup::None;
    }
}

inline bool FIsSerialGroup(PortGroup g)
{
    return g == PortGroup::Rs232 || g == PortGroup::Rs485;
}

// The define-mode prompt of step 2 (edit mode adds 100); 0 for a group without a panel.
inline qint32 FGroupPrompt(PortGroup g)
{
    switch (g) {
    case PortGroup::TcpIp:
        return 2;
    case PortGroup::GpibCard:
        return 3;
    case PortGroup::Rs232:
        return 4;
    case PortGroup::Rs485:
        return 5;
    case PortGroup::SharedGpib:
        return 6;
    default:
        return 0;
    }
}
