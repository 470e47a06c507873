// Whether a GPIB board carries a live chamber: the port wizard's board probe must not clear it.
#include "core/clsDBMain.h"

#include <QSqlQuery>

#include "core/ControllerModels.h"
#include "core/DbAccess.h"
#include "platform/TextRules.h"

using namespace DbAccess;

bool clsDBMain::FGpibBoardInUse(qint32 board)
{
    try {
        QSqlQuery q = Run(Db(),
            QStringLiteral("SELECT p.PortSetup FROM tblAChamberlist c "
                           "JOIN tblSCommPortList p ON p.ComPortID = c.ComPortID "
                           "WHERE c.Loaded = -1 AND c.Deleted = 0 AND p.Deleted = 0 "
                           "AND (p.CommMethodID = ? OR p.CommMethodID = ?)"),
            { ToId(CommMethod::GpibCard), ToId(CommMethod::SharedGpib) });
        while (q.next()) {
            const QStringList parts = FieldText(q.value(0)).split(u';');
            if (parts.size() >= 2 && ValLong(parts[1]) == board)
                return true;
        }
        return false;
    } catch (const OpException &) {
        return true;
    }
}
