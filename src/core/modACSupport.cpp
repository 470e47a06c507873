#include "core/modACSupport.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "core/AppGlobals.h"
#include "core/DebugFacility.h"
#include "core/Logs.h"
#include "platform/ProgramFolder.h"
#include "platform/SingleInstance.h"
#include "platform/StringResources.h"
#include "platform/TextRules.h"
#include "platform/UnfinishedFiles.h"

namespace
{

const QString kTerminating = QStringLiteral("...PROGRAM TERMINATING...");
const QString kCallSupport = QStringLiteral("...Please Call Technical Support...");

std::function<void(int)> &endHook()
{
    static std::function<void(int)> h;
    return h;
}

FatalNotice &fatalNotice()
{
    static FatalNotice notice;
    return notice;
}

// Held from the instance check to the end of the process.
std::unique_ptr<SingleInstance> &instanceLock()
{
    static std::unique_ptr<SingleInstance> lock;
    return lock;
}

QString errorLine(int number)
{
    return QStringLiteral("...Error: ") + QString::number(number) + QStringLiteral(" ...");
}

QString inFolder(const QString &name)
{
    return GS_strAppPath + u'/' + name;
}

void setErrLogPath()
{
    GS_strErrLogFile = ProgramFile(ProgramName() + QStringLiteral("Err.Log"));
}

} // namespace

QString FCriticalTitle()
{
    return ProgramName() + QStringLiteral(" Critical Error!!");
}

void PSetFatalNotice(FatalNotice notice)
{
    fatalNotice() = std::move(notice);
}

void PSetProgramEndHook(std::function<void(int)> hook)
{
    endHook() = std::move(hook);
}

void PEndProgram(int exitCode)
{
    // The stack below is not unwound: a file still being written under a temporary name (an export
    // lets events run between its parts, which is how a request to end comes in) would stay in its
    // folder.
    RemoveUnfinishedFiles();
    if (endHook()) {
        endHook()(exitCode);
        return;
    }
    // Free the instance lock now: the process ends without running destructors.
    PReleaseInstance();
    std::fflush(stdout);
    std::fflush(stderr);
#if defined(__SANITIZE_ADDRESS__)
    // _Exit runs no exit handlers, and the leak check of a sanitizer build is one: it runs here, so
    // that a leak fails the tests that end the program.
    __lsan_do_leak_check();
#endif
    std::_Exit(exitCode);
}

void PFatalExit(const QStringList &lines)
{
    const QString text = (QStringList(lines) << kTerminating).join(QStringLiteral("\r\n"));
    if (fatalNotice())
        fatalNotice()(FCriticalTitle(), text);
    else
        std::fprintf(stderr, "%s\n%s\n", qPrintable(FCriticalTitle()), qPrintable(text));
    PLogError(text);
    PReleaseDBObjects();
    PEndProgram(1);
}

void PReleaseInstance()
{
    instanceLock().reset();
}

bool PCheckPrevInstance()
{
    auto lock = std::make_unique<SingleInstance>(ProgramFolder(), ProgramName());
    const SingleInstance::Result result = lock->Acquire();
    if (result == SingleInstance::Result::Acquired) {
        instanceLock() = std::move(lock);
        return true;
    }
    // The paths are not set yet; the message still has to reach the error log (where the folder
    // still takes it).
    setErrLogPath();
    if (result == SingleInstance::Result::HeldByOther)
        PFatalExit(QStringList { QStringLiteral("There can only be one instance of program running ..."),
                       errorLine(1000) }
            << lock->RefusalLines());
    else
        PFatalExit({ QStringLiteral("The Program Folder cannot be written ... "),
            QStringLiteral("...Folder: ") + lock->Folder(),
            QStringLiteral("...Reason: ") + lock->FailureReason(), kCallSupport });
    return false;
}

bool FInitAppPaths()
{
    GB_blnDebugEnable = false;
    GS_strAppPath = ProgramFolder();
    setErrLogPath();
    GS_strSessionLogFile = inFolder(ProgramName() + QStringLiteral("Sessn.Log"));
    GS_strPDFPattern = inFolder(QStringLiteral("*.pdf"));
    GS_strPDFFolder = inFolder(QStringLiteral("pdf"));
    GS_strDBAFile = inFolder(QStringLiteral("AppSysDBA.mde"));
    GS_strLOGFile = inFolder(QStringLiteral("AppSysLOG.mde"));
    GS_strSUPFile = inFolder(QStringLiteral("AppSysSUP.mde"));
    GS_strDBADataSource = QStringLiteral("Data Source=") + GS_strDBAFile + u';';
    GS_strLOGDataSource = QStringLiteral("Data Source=") + GS_strLOGFile + u';';
    GS_strSUPDataSource = QStringLiteral("Data Source=") + GS_strSUPFile + u';';

    const struct {
        const QString &file;
        int error;
    } checks[] = { { GS_strDBAFile, 1001 }, { GS_strSUPFile, 1009 }, { GS_strLOGFile, 1002 } };
    for (const auto &c : checks) {
        if (!QFileInfo(c.file).isFile()) {
            QStringList lines { QStringLiteral("There is an Program Installation Problem... "), kCallSupport,
                errorLine(c.error) };
            // A log left beside the missing file holds its last rows: it is left where it is, and a
            // making of the file keeps it aside (mervane32-initdb says where).
            const QString log = c.file + QStringLiteral("-wal");
            if (QFileInfo::exists(log))
                lines << QStringLiteral("...A write-ahead log lies beside the missing file: ")
                        + QDir::toNativeSeparators(log);
            PFatalExit(lines);
            return false;
        }
    }
    return true;
}

QStringList FCheckDBObjectInfo(
    const QString &errorInfo, const QString &longFirst, const QString &shortFirst, const QString &shortItem)
{
    const QStringList parts = errorInfo.split(u',');
    if (parts.size() != 4)
        return { shortFirst, kCallSupport, shortItem };
    const double number = Val(parts.at(0));
    if (number == 0)
        return {};
    // Provider errors arrive as negative 32-bit numbers; they are shown the way they are looked up,
    // as eight hexadecimal digits.
    const QString shown = number >= 0 ? parts.at(0) : Hex32(RoundHalfEvenToInt(number));
    return { longFirst, kCallSupport, QStringLiteral("...Error Number: ") + shown,
        QStringLiteral("...Message: ") + parts.at(1), QStringLiteral("...Procedure: ") + parts.at(2),
        QStringLiteral("...Module: ") + parts.at(3) };
}

QString FGetOpInProgressMsg()
{
    static const char *const chamberOps[] = {
        "'Define A Chamber' Operation in Progress....",
        "'Edit A Chamber' Operation in Progress....",
        "'Delete A Chamber' Operation in Progress....",
        "'Start A Chamber' Operation in Progress....",
        "'Print A Chamber' Operation in Progress....",
        "'AutoLoad Setup' in Progress....",
    };
    static const char *const portOps[] = {
        "'Define a Port' Operation in Progress....",
        "'Edit a Port' Operation in Progress....",
        "'Delete A Port' Operation in Progress....",
    };
    if (GI_intChamberOp != 0)
        return GI_intChamberOp >= 1 && GI_intChamberOp <= 6
            ? QString::fromLatin1(chamberOps[GI_intChamberOp - 1])
            : QString();
    return GI_intPortOp >= 1 && GI_intPortOp <= 3 ? QString::fromLatin1(portOps[GI_intPortOp - 1])
                                                  : QString();
}
