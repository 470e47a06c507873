#include "link/LinkModelTables.h"

#include <initializer_list>

namespace
{

// A set of communication method ids as a bit mask (bit n = method n).
constexpr quint32 M(std::initializer_list<int> ids)
{
    quint32 m = 0;
    for (int id : ids)
        m |= 1u << id;
    return m;
}
constexpr quint32 kAllMethods = 0xFFFFFFFEu;

bool In(quint32 mask, int method)
{
    return method >= 0 && method < 32 && (mask >> method) & 1u;
}

struct TextFamily {
    int controllerId;
    quint32 modbus;
    quint32 ascii;
};

// Poll list: which read text a model takes on which port. Models not listed read ASCII everywhere.
constexpr TextFamily kPollFamilies[] = {
    { 2, M({ 2, 6 }), M({ 4, 5, 7, 8 }) },
    { 5, M({ 2, 3 }), M({ 4, 5, 7, 8, 10, 11, 12 }) },
    { 6, 0, M({ 2, 3, 4, 5, 7, 8 }) },
    { 7, M({ 2, 6 }), M({ 4, 5, 7, 8, 10, 11, 12 }) },
};

// Writes. The Tavrel 4 over GPIB (method 7) speaks ASCII like its poll list does, so its writes use
// the ASCII texts there as well.
constexpr TextFamily kWriteFamilies[] = {
    { 2, M({ 2, 6 }), M({ 4, 5, 7, 8 }) },
    { 5, M({ 2, 3 }), M({ 4, 5, 7, 8, 10, 11, 12 }) },
    { 6, 0, kAllMethods },
    { 7, M({ 2, 6 }), M({ 4, 5, 7, 8, 10, 11, 12 }) },
};

// Compiled register commands of a download: which column pair a port reads.
constexpr TextFamily kDownloadFamilies[] = {
    { 2, M({ 1, 2 }), M({ 4 }) },
    { 5, M({ 2, 3 }), M({ 4, 5, 7, 8, 10, 11, 12 }) },
    { 6, 0, M({ 2, 3, 4, 5, 7, 8 }) },
    { 7, M({ 2, 6 }), M({ 4, 5, 7, 8, 10, 11, 12 }) },
};

// "<Modbus form>|<ASCII form>" option lists: first alternative on the Modbus ports, second on the
// ASCII ports, none elsewhere.
constexpr TextFamily kOptionAlternatives[] = {
    { 5, M({ 2, 3 }), M({ 4, 5, 7, 8, 10, 11, 12 }) },
    { 7, M({ 2, 6 }), M({ 4, 5, 7, 8, 10, 11, 12 }) },
};

template <size_t N> const TextFamily *Find(const TextFamily (&table)[N], int controllerId)
{
    for (const TextFamily &f : table)
        if (f.controllerId == controllerId)
            return &f;
    return nullptr;
}

CmdTextKind Kind(const TextFamily *f, int method, CmdTextKind unlisted)
{
    if (!f)
        return unlisted;
    if (In(f->modbus, method))
        return CmdTextKind::Modbus;
    if (In(f->ascii, method))
        return CmdTextKind::Ascii;
    return CmdTextKind::None;
}

constexpr const char *kEndDone = "Profile Download Completed ... ";
constexpr const char *kEndPost = "Profile Post Command Download ... ";
constexpr const char *kCompileError = "Profile Compile Error ... ";

constexpr StepForm kStepForms[] = {
    { 1, "tblZQY3ProfileInput", true, "WRITE", false, kEndDone, kEndPost, kCompileError },
    { 2, "tblZModBusAddressList", false, "", false, kEndDone, kEndPost, kCompileError },
    { 3, "tblZQY5ProfileInput", true, "901", true, "Profile Download Completed", "Profile Download Completed",
        "Profile Download Error" },
    { 4, "tblZW942ProfileInput", true, "WRITE", false, kEndDone, kEndDone, "Profile Download Error ... " },
    { 5, "tblZModBusAddressList", false, "", false, kEndDone, kEndPost, kCompileError },
    { 6, "tblZModBusAddressList", false, "", false, kEndDone, kEndPost, kCompileError },
    { 7, "tblZModBusAddressList", false, "", false, kEndDone, kEndPost, kCompileError },
};

} // namespace

CmdTextKind PollTextKind(int controllerId, int commMethodId)
{
    return Kind(Find(kPollFamilies, controllerId), commMethodId, CmdTextKind::Ascii);
}

CmdTextKind WriteTextKind(int controllerId, int commMethodId)
{
    return Kind(Find(kWriteFamilies, controllerId), commMethodId, CmdTextKind::Ascii);
}

CmdTextKind DownloadTextKind(int controllerId, int commMethodId)
{
    return Kind(Find(kDownloadFamilies, controllerId), commMethodId, CmdTextKind::None);
}

bool IsRegisterModel(int controllerId)
{
    return Find(kDownloadFamilies, controllerId) != nullptr;
}

int OptionAlternative(int controllerId, int commMethodId)
{
    switch (Kind(Find(kOptionAlternatives, controllerId), commMethodId, CmdTextKind::None)) {
    case CmdTextKind::Modbus:
        return 0;
    case CmdTextKind::Ascii:
        return 1;
    case CmdTextKind::None:
        break;
    }
    return -1;
}

ListCmdForm ProfileListForm(int controllerId)
{
    switch (controllerId) {
    case 1:
    case 4:
        return ListCmdForm::StationWrite;
    case 3:
        return ListCmdForm::Tavrel5;
    case 2:
    case 5:
    case 6:
    case 7:
        return ListCmdForm::Tail;
    default:
        return ListCmdForm::None;
    }
}

const StepForm *ProfileStepForm(int controllerId)
{
    for (const StepForm &f : kStepForms)
        if (f.controllerId == controllerId)
            return &f;
    return nullptr;
}

int SettleAfterWriteMs(int controllerId, int commMethodId)
{
    // Yokogawa over GPIB and shared GPIB: the controller is still busy with a register write when the
    // next poll would arrive.
    return controllerId == 6 && In(M({ 4, 7, 12 }), commMethodId) ? 200 : 0;
}

int SettleAfterSpecialReadMs(int controllerId, int commMethodId)
{
    return controllerId == 7 && In(M({ 2, 4, 5, 6, 7, 8, 10, 11, 12 }), commMethodId) ? 50 : 0;
}

int SettleAfterProfileListMs(int controllerId, int commMethodId)
{
    // The Watlow F4 creates or closes its profile on these commands and answers late meanwhile.
    return controllerId == 7 && In(M({ 2, 4, 5, 6, 7, 8, 10, 11, 12 }), commMethodId) ? 400 : 0;
}
