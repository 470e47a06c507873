#include "link/LinkModelTables.h"

#include <QEventLoop>
#include <QTimer>

#include "core/ControllerModels.h"

namespace
{

CmdTextKind Kind(const MethodSet &modbus, const MethodSet &ascii, int method, CmdTextKind unlisted)
{
    if (modbus.empty() && ascii.empty())
        return unlisted;
    if (modbus.contains(method))
        return CmdTextKind::Modbus;
    if (ascii.contains(method))
        return CmdTextKind::Ascii;
    return CmdTextKind::None;
}

const LinkQuirks &Quirks(int controllerId)
{
    return FControllerModel(controllerId).link;
}

constexpr const char *kEndDone = "Profile Download Completed ... ";
constexpr const char *kEndPost = "Profile Post Command Download ... ";
constexpr const char *kCompileError = "Profile Compile Error ... ";

using I = InterfaceId;

const StepForm kStepForms[] = {
    { I::QY3, "tblZQY3ProfileInput", true, "WRITE", false, kEndDone, kEndPost, kCompileError },
    { I::QY4, "tblZModBusAddressList", false, "", false, kEndDone, kEndPost, kCompileError },
    { I::QY5, "tblZQY5ProfileInput", true, "901", true, "Profile Download Completed",
        "Profile Download Completed", "Profile Download Error" },
    { I::W942, "tblZW942ProfileInput", true, "WRITE", false, kEndDone, kEndDone,
        "Profile Download Error ... " },
    { I::P1460, "tblZModBusAddressList", false, "", false, kEndDone, kEndPost, kCompileError },
    { I::Y750, "tblZModBusAddressList", false, "", false, kEndDone, kEndPost, kCompileError },
    { I::WF4, "tblZModBusAddressList", false, "", false, kEndDone, kEndPost, kCompileError },
};

} // namespace

CmdTextKind PollTextKind(int controllerId, int commMethodId)
{
    const LinkQuirks &q = Quirks(controllerId);
    return Kind(q.pollModbus, q.pollAscii, commMethodId, CmdTextKind::Ascii);
}

CmdTextKind WriteTextKind(int controllerId, int commMethodId)
{
    const LinkQuirks &q = Quirks(controllerId);
    return Kind(q.writeModbus, q.writeAscii, commMethodId, CmdTextKind::Ascii);
}

CmdTextKind DownloadTextKind(int controllerId, int commMethodId)
{
    const LinkQuirks &q = Quirks(controllerId);
    return q.registerDownload ? Kind(q.downloadModbus, q.downloadAscii, commMethodId, CmdTextKind::None)
                              : CmdTextKind::None;
}

bool IsRegisterModel(int controllerId)
{
    return Quirks(controllerId).registerDownload;
}

int OptionAlternative(int controllerId, int commMethodId)
{
    const LinkQuirks &q = Quirks(controllerId);
    switch (Kind(q.optionFirst, q.optionSecond, commMethodId, CmdTextKind::None)) {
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
    switch (static_cast<InterfaceId>(controllerId)) {
    case I::QY3:
    case I::W942:
        return ListCmdForm::StationWrite;
    case I::QY5:
        return ListCmdForm::Tavrel5;
    case I::QY4:
    case I::P1460:
    case I::Y750:
    case I::WF4:
        return ListCmdForm::Tail;
    case I::General:
    case I::T4800:
        break;
    }
    return ListCmdForm::None;
}

const StepForm *ProfileStepForm(int controllerId)
{
    for (const StepForm &f : kStepForms)
        if (ToId(f.model) == controllerId)
            return &f;
    return nullptr;
}

int SettleAfterWriteMs(int controllerId, int commMethodId)
{
    const LinkQuirks &q = Quirks(controllerId);
    return q.settleAfterWriteOn.contains(commMethodId) ? q.settleAfterWriteMs : 0;
}

int SettleAfterSpecialReadMs(int controllerId, int commMethodId)
{
    const LinkQuirks &q = Quirks(controllerId);
    return q.settleListOn.contains(commMethodId) ? q.settleAfterSpecialReadMs : 0;
}

int SettleAfterProfileListMs(int controllerId, int commMethodId)
{
    const LinkQuirks &q = Quirks(controllerId);
    return q.settleListOn.contains(commMethodId) ? q.settleAfterProfileListMs : 0;
}

void PSettle(int ms)
{
    if (ms <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool FProfileNameUsable(const QString &name)
{
    for (const QChar c : name)
        if (c == u':' || c == u';' || c == u'"' || c.category() == QChar::Other_Control)
            return false;
    return true;
}

QString BadProfileNameMsg()
{
    return QStringLiteral("Profile Name not usable by the controller (no  :  ;  \"  or control "
                          "characters) ....");
}
