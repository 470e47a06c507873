// The checks that keep port definitions apart (an identical port, a used IP address, a used GPIB
// board or address, a port a chamber uses or has open) and the GPIB device count per board. Every
// check answers from bound queries; text comparisons ignore case as the stored names do.
#include "core/clsDBMain.h"

#include <QSqlQuery>

#include "core/AppGlobals.h"
#include "core/ControllerModels.h"
#include "core/DbAccess.h"
#include "core/Logs.h"
#include "platform/ProgramFolder.h"
#include "platform/TextRules.h"

using namespace DbAccess;

namespace
{

bool DebugBit(int bit)
{
    return (static_cast<qint64>(GD_dblDebugSwitches) >> bit) & 1;
}

} // namespace

qint32 clsDBMain::FFindComPort(qint32 lngMethodID, const QString &strPortSetup)
{
    try {
        QSqlQuery q = Run(Db(),
            QStringLiteral("SELECT \"Port ID\", PortSetup FROM qryPDisplayPortList "
                           "WHERE PortSetup = ? COLLATE NOCASE AND CommMethodID = ? LIMIT 1"),
            { strPortSetup.trimmed(), lngMethodID });
        return q.next() ? ToLong(q.value(0), QStringLiteral("Port ID")) : 0;
    } catch (const OpException &) {
        return 0;
    }
}

// A shared GPIB device port: the id of an identical port; else -3 when the set-up is not
// "board;number;address"; else -2 when a GPIB device chamber on the same board already has the
// address; else 0. -1 on error.
qint32 clsDBMain::FFindServerPort(qint32 lngMethodID, const QString &strPortSetup)
{
    const qint32 same = FFindComPort(lngMethodID, strPortSetup);
    if (same != 0)
        return same;
    const QStringList parts = strPortSetup.trimmed().split(u';');
    if (parts.size() != 3)
        return -3;
    try {
        QSqlQuery q = Run(Db(),
            QStringLiteral("SELECT StationID, PortSetup FROM qrytblAChamberlist "
                           "WHERE CommMethodID = ? OR CommMethodID = ?"),
            { ToId(CommMethod::GpibDevice), ToId(CommMethod::GpibConverter) });
        const QString board = parts[0].trimmed();
        const double address = Val(parts[2]);
        while (q.next()) {
            // The chamber's port is its GPIB card; part 0 of its set-up is the board name.
            const QString chamberBoard = FieldText(q.value(1)).split(u';').first().trimmed();
            if (chamberBoard.compare(board, Qt::CaseInsensitive) != 0)
                continue;
            if (ToLong(q.value(0), QStringLiteral("StationID")) == address)
                return -2;
        }
        return 0;
    } catch (const OpException &) {
        return -1;
    }
}

bool clsDBMain::FFindDupTCPPort(qint32 lngComPortID, qint32 lngChamberID)
{
    try {
        QSqlQuery q = Run(Db(),
            QStringLiteral("SELECT ChamberID, ComPortID FROM qrytblAChamberlist WHERE ComPortID = ? LIMIT 1"),
            { lngComPortID });
        if (!q.next())
            return false;
        if (lngChamberID == -1)
            return true;
        if (q.value(0).isNull())
            return false;
        return q.value(0).toLongLong() != lngChamberID;
    } catch (const OpException &) {
        return false;
    }
}

// Any port whose address part matches counts, of whatever method, the port being edited included.
// Both sides lose all outer white space, as the wizard stores an address: earlier builds stored a
// pasted address as it came, with a tab or line end, which SQL's trim() (blanks only) keeps. The query
// only narrows the rows to those holding the address; the comparison is made here.
qint32 clsDBMain::FFindTCPIPAddr(const QString &StrAddr, qint32 MethodID)
{
    Q_UNUSED(MethodID);
    try {
        const QString address = StrAddr.trimmed();
        QSqlQuery q = Run(Db(),
            QStringLiteral("SELECT \"Port ID\", \"Settings\" FROM qryPDisplayPortList "
                           "WHERE instr(lower(\"Settings\"), lower(?)) > 0"),
            { address });
        while (q.next())
            if (FieldText(q.value(1)).trimmed().compare(address, Qt::CaseInsensitive) == 0)
                return ToLong(q.value(0), QStringLiteral("Port ID"));
        return 0;
    } catch (const OpException &) {
        return 0;
    }
}

bool clsDBMain::FFindGPIBPort(const QString &strGPIBPort)
{
    try {
        QSqlQuery q = Run(Db(),
            QStringLiteral("SELECT \"Port\" FROM qryPDisplayPortList WHERE \"Port\" = ? COLLATE NOCASE "
                           "LIMIT 1"),
            { strGPIBPort.trimmed() });
        return q.next();
    } catch (const OpException &) {
        return false;
    }
}

// True when a live shared GPIB device port hangs on that board; the card port id plays no part.
bool clsDBMain::FCheckServerPortUse(qint32 lngComPortID, const QString &strGPIBCard)
{
    Q_UNUSED(lngComPortID);
    try {
        QSqlQuery q = Run(Db(),
            QStringLiteral("SELECT PortSetup FROM tblSCommPortList "
                           "WHERE CommMethodID = ? AND Deleted = 0"),
            { ToId(CommMethod::SharedGpib) });
        while (q.next()) {
            const QStringList parts = FieldText(q.value(0)).split(u';');
            if (parts.size() == 3 && parts[0].toUpper() == strGPIBCard.toUpper())
                return true;
        }
        return false;
    } catch (const OpException &) {
        return false;
    }
}

bool clsDBMain::FCheckForLoadedPort(qint32 lngComPortID)
{
    try {
        QSqlQuery q = Run(Db(),
            QStringLiteral("SELECT ChamberID, Deleted, Loaded FROM tblAChamberlist "
                           "WHERE ComPortID = ? AND Deleted = 0 AND Loaded = -1 LIMIT 1"),
            { lngComPortID });
        return q.next();
    } catch (const OpException &) {
        return false;
    }
}

// A failed check refuses the address.
bool clsDBMain::FCheckGPIBAddr(qint32 lngComID, qint32 lngStationId)
{
    try {
        QSqlQuery q = Run(Db(),
            QStringLiteral("SELECT ChamberID FROM qrytblAChamberlist WHERE ComPortID = ? "
                           "AND StationID = ? ORDER BY ComPortID ASC LIMIT 1"),
            { lngComID, lngStationId });
        return q.next();
    } catch (const OpException &) {
        return true;
    }
}

// Devices per GPIB board: the chambers on each card port (the last card port of a board counts) plus
// one per shared GPIB device port on the board. 0 and 0 on any error, a board other than 0 or 1
// included.
void clsDBMain::FGetGPIBDeviceCounts()
{
    qint32 counts[2] = { 0, 0 };
    auto boardOf = [](const QVariant &setup) {
        const QStringList parts = FieldText(setup).split(u';');
        if (parts.size() < 2)
            throw OpException(9, QString::fromLatin1(kSource), QStringLiteral("Subscript out of range"));
        const qint32 board = ValLong(parts[1]);
        if (board != 0 && board != 1)
            throw OpException(9, QString::fromLatin1(kSource), QStringLiteral("Subscript out of range"));
        return board;
    };
    try {
        const QString ports
            = QStringLiteral("SELECT ComPortID, PortSetup, CommMethodID FROM qrytblSCommPortList "
                             "WHERE CommMethodID = ? ORDER BY ComPortID ASC");
        QSqlQuery cards = Run(Db(), ports, { 9 });
        while (cards.next()) {
            const qint32 board = boardOf(cards.value(1));
            QSqlQuery n = Run(Db(),
                QStringLiteral("SELECT count(ComPortID) AS NumOfClients FROM qrytblAChamberlist "
                               "WHERE ComPortID = ? GROUP BY ComPortID"),
                { cards.value(0) });
            counts[board] = n.next() ? ToLong(n.value(0), QStringLiteral("NumOfClients")) : 0;
        }
        QSqlQuery shared = Run(Db(), ports, { 12 });
        while (shared.next())
            counts[boardOf(shared.value(1))] += 1;
    } catch (const OpException &) {
        counts[0] = counts[1] = 0;
    }
    GI_intGPIBCount[0] = counts[0];
    GI_intGPIBCount[1] = counts[1];
    if (DebugBit(11))
        PLogToFile(QStringLiteral("GPIB0 Device Count = %1\r\nGPIB1 Device Count = %2")
                       .arg(counts[0])
                       .arg(counts[1]),
            ProgramFile(QStringLiteral("GPIB_COUNT.log")));
}
