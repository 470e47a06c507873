// The start-up's part that creates and releases the three database objects.
#include "core/modACSupport.h"

#include "core/AppGlobals.h"
#include "core/clsDBLogData.h"
#include "core/clsDBMain.h"
#include "core/clsDBSupport.h"

namespace
{

const QString kCallSupport = QStringLiteral("...Please Call Technical Support...");

QString errorLine(int number)
{
    return QStringLiteral("...Error: ") + QString::number(number) + QStringLiteral(" ...");
}

// Takes the fatal exit when the object's error info says it did not start.
bool started(
    const QString &errorInfo, const QString &longFirst, const QString &shortFirst, const QString &shortItem)
{
    const QStringList lines = FCheckDBObjectInfo(errorInfo, longFirst, shortFirst, shortItem);
    if (lines.isEmpty())
        return true;
    PFatalExit(lines);
    return false;
}

} // namespace

bool FInitDBObjects(qint32 appId)
{
    const QString systemDb = QStringLiteral("There was an Error starting the System Database ... ");
    const QString loggingDb = QStringLiteral("There was an Error starting the Logging Database ... ");
    const QString supportDb = QStringLiteral("There was an Error starting the Support Database ... ");
    const QString dbLogStart = QStringLiteral("...Error: DBLOG START ...");

    GO_objDBMain = new clsDBMain;
    GO_objDBMain->setAMainAppID(appId);
    if (!started(
            GO_objDBMain->GetErrorInfo(), systemDb, systemDb, QStringLiteral("...Error: DBMAIN START ...")))
        return false;
    GO_conDBMain = GO_objDBMain->DBConn();
    if (!GO_objDBMain->FClearChambers()) {
        PFatalExit(
            { QStringLiteral("There was an Error in the Database ... "), kCallSupport, errorLine(1003) });
        return false;
    }
    if (!GO_objDBMain->AllOptionSet()) {
        PFatalExit({ QStringLiteral("There was a Program Setup Error ... "), kCallSupport, errorLine(1006) });
        return false;
    }

    // The data-log database's object is the "Support" one in the long form of its message and the
    // "Logging" one in the short form; both texts are kept as operators and support staff know them.
    GO_objDBSupport = new clsDBSupport;
    if (!started(GO_objDBSupport->FGetDBLogErrorInfo(), supportDb, loggingDb, dbLogStart))
        return false;
    GO_conDBSupport = GO_objDBSupport->DBConn();

    GO_objDBLogData = new clsDBLogData;
    if (!started(GO_objDBLogData->FGetDBLogErrorInfo(), loggingDb, loggingDb, dbLogStart))
        return false;
    GO_conDBLogData = GO_objDBLogData->DBConn();
    return true;
}

void PReleaseDBObjects()
{
    // Each object's destruction closes its own connection; the copies are names only.
    delete GO_objDBLogData;
    GO_objDBLogData = nullptr;
    delete GO_objDBMain;
    GO_objDBMain = nullptr;
    delete GO_objDBSupport;
    GO_objDBSupport = nullptr;
    GO_conDBMain.clear();
    GO_conDBLogData.clear();
    GO_conDBSupport.clear();
}
