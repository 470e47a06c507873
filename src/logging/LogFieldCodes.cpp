#include "logging/LogFieldCodes.h"

#include "core/ControllerModels.h"

namespace
{

struct Row {
    InterfaceId model;
    LogFieldCodeList codes;
};

constexpr qint32 N = kNoValueCode;

constexpr Row kRows[] = {
    { InterfaceId::QY3, { 108, 106, 110, 111, 109, 107, 112, 113 } },
    { InterfaceId::QY4, { 215, 213, 217, 219, 216, 214, 218, 220 } },
    { InterfaceId::QY5, { 307, 305, 309, 310, 308, 306, 311, 312 } },
    { InterfaceId::W942, { 408, 407, N, N, N, N, N, N } },
    { InterfaceId::P1460, { 509, 510, 511, 512, N, N, N, N } },
    { InterfaceId::Y750, { 628, 629, 630, 631, 644, 645, 646, 647 } },
    { InterfaceId::WF4, { 713, 711, 716, 717, 714, 712, 718, 719 } },
    { InterfaceId::T4800, { 807, 806, 809, 810, 813, 812, 815, 816 } },
};

} // namespace

std::optional<LogFieldCodeList> FLogFieldCodes(qint32 interfaceId)
{
    for (const Row &r : kRows)
        if (IsModel(interfaceId, r.model))
            return r.codes;
    return std::nullopt;
}
