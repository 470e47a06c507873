// Look-ups in the controller catalogue: chamber mode of a controller mode, a controller mode of a
// chamber mode, and the controllers' alarm and error texts.
#include "core/clsDBMain.h"

#include <QSqlQuery>

#include "core/DbAccess.h"

using namespace DbAccess;

qint16 clsDBMain::FGetProgramID(qint16 intModeID)
{
    if (intModeID == 0)
        return 0;
    try {
        QSqlQuery q = Run(Db(),
            QStringLiteral("SELECT CModeID, ProgramID, ModeName FROM qryPControllerModeList "
                           "WHERE CModeID = ? LIMIT 1"),
            { intModeID });
        return q.next() ? ToInt16(q.value(1), QStringLiteral("ProgramID")) : 0;
    } catch (const OpException &) {
        return 0;
    }
}

// The first mode row with that chamber mode, of whichever controller, supplies the id.
qint16 clsDBMain::FCheckProgramID(qint16 intProgramID)
{
    if (intProgramID == 0)
        return 0;
    try {
        QSqlQuery q = Run(Db(),
            QStringLiteral("SELECT CModeID, ProgramID, ModeName FROM qryPControllerModeList "
                           "WHERE ProgramID = ? LIMIT 1"),
            { intProgramID });
        return q.next() ? ToInt16(q.value(0), QStringLiteral("CModeID")) : 0;
    } catch (const OpException &) {
        return 0;
    }
}

QString clsDBMain::FGetQY5_ALMStr(qint32 lngControllerID, qint16 intAlmID)
{
    try {
        QSqlQuery q = Run(Db(),
            QStringLiteral("SELECT errDescription FROM qryPControllerErrCodes "
                           "WHERE ControllerID = ? AND ErrorCode = ? LIMIT 1"),
            { lngControllerID, intAlmID });
        if (!q.next())
            return QStringLiteral("Unsupported Code - ") + QString::number(intAlmID);
        return ToText(q.value(0), QStringLiteral("errDescription"));
    } catch (const OpException &) {
        return QStringLiteral("0");
    }
}
