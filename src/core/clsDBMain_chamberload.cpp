// Opening a chamber window and the address checks that keep chambers apart: station addresses on a
// port, GPIB device addresses on a board, Quarlex box addresses.
#include "core/clsDBMain.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include "core/ChamberWindowFactory.h"
#include "core/ControllerModels.h"
#include "core/ProgramParts.h"
#include "core/DbAccess.h"
#include "platform/TextRules.h"
#include "core/clsChamber.h"

using namespace DbAccess;

namespace
{

// A dotted IPv4 address: four decimal parts of 0 to 255.
bool IsIPv4Address(const QString &text)
{
    static const QRegularExpression form(QStringLiteral(R"(^(\d{1,3})\.(\d{1,3})\.(\d{1,3})\.(\d{1,3})$)"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return false;
    for (int i = 1; i <= 4; ++i)
        if (m.captured(i).toInt() > 255)
            return false;
    return true;
}

// Fills a new record from a row of qrytblAChamberlist. Every column but the two Quarlex ones must hold
// a value; a Null raises.
void FillFromChamberView(clsChamber &c, const QSqlRecord &r)
{
    auto L = [&r](const char *col) { return ToLong(Field(r, QLatin1String(col)), QLatin1String(col)); };
    auto T = [&r](const char *col) { return ToText(Field(r, QLatin1String(col)), QLatin1String(col)); };
    auto B = [&r](const char *col) { return ToBool(Field(r, QLatin1String(col)), QLatin1String(col)); };
    c.setChamberID(L("ChamberID"));
    c.setChamberName(T("ChamberName"));
    c.setChamberDesc(T("ChamberDesc"));
    c.setControllerID(L("ControllerID"));
    c.setControllerName(T("ControllerName"));
    c.setCommMethodName(T("CommMethodName"));
    c.setCommMethodID(L("CommMethodID"));
    c.setGroupName(T("GroupName"));
    c.setStationID(L("StationID"));
    c.setComPortID(L("ComPortID"));
    c.setPortSetup(T("PortSetup"));
    c.setLogSetup(T("LogSetup"));
    c.setAlarmSetup(T("AlarmSetup"));
    c.setNotes(T("Notes"));
    c.setDualChannel(L("DualChannel"));
    c.setChamberPoll(L("PollInterval"));
    c.setChamberTimeout(L("Timeout"));
    c.setChamberMode(L("ProgramID"));
    c.setModeAbbrev(T("ModeAbbrev"));
    c.setDefaultRangeEnabled(B("DefaultRangeEnabled"));
    c.setChamberModeStr(T("ModeName"));
    c.setCommandSetStr(T("CommandSet"));
    c.setQLX_IPAddress(FieldText(Field(r, QStringLiteral("QLXIPAddress"))));
    c.setQLX_LogEnables(FieldText(Field(r, QStringLiteral("QLXLogEnables"))));
    c.setLoaded(true);
}

// A chamber whose port row or controller is gone cannot be opened: the window would have no port to
// connect or no command set. Raised with a text naming the chamber and what is missing, since nothing
// else tells the operator why an auto-loaded chamber did not open.
void CheckChamberReferences(const QSqlDatabase &db, const QSqlRecord &r)
{
    const qint32 chamber = ToLong(Field(r, QStringLiteral("ChamberID")), QStringLiteral("ChamberID"));
    const qint32 port = ToLong(Field(r, QStringLiteral("ComPortID")), QStringLiteral("ComPortID"));
    const qint32 controller
        = ToLong(Field(r, QStringLiteral("ControllerID")), QStringLiteral("ControllerID"));
    const QString name = ToText(Field(r, QStringLiteral("ChamberName")), QStringLiteral("ChamberName"));
    const auto missing = [&](const QString &what) {
        return OpException(3021, QStringLiteral("Mervane32"),
            QStringLiteral("Chamber %1 '%2': %3").arg(chamber).arg(name, what));
    };
    if (!Run(db, QStringLiteral("SELECT 1 FROM tblSCommPortList WHERE ComPortID = ? AND Deleted = 0"),
            { port })
             .next())
        throw missing(QStringLiteral("its port %1 is not defined").arg(port));
    if (!Run(db, QStringLiteral("SELECT 1 FROM tblSControllers WHERE ControllerID = ?"), { controller })
             .next())
        throw missing(QStringLiteral("its controller id %1 is unknown").arg(controller));
}

} // namespace

bool clsDBMain::FLoadChamber(qint32 lngChamberID, OpError *error)
{
    try {
        const QSqlDatabase db = Db();
        Transaction t(db);
        QSqlQuery q = Run(db, QStringLiteral("SELECT * FROM qrytblAChamberlist WHERE ChamberID = ? LIMIT 1"),
            { lngChamberID });
        // The Loaded mark is not consulted: an open chamber gets a second window.
        if (!q.next())
            return false;
        const QSqlRecord row = q.record();
        q.finish();
        const auto &factory = Parts().chamberWindow;
        if (!factory)
            throw OpException(429, QStringLiteral("Mervane32"),
                QStringLiteral("No chamber window is available to open the chamber"));
        m_windowBeingOpened = factory();
        if (!m_windowBeingOpened)
            throw OpException(
                429, QStringLiteral("Mervane32"), QStringLiteral("The chamber window was not created"));
        CheckChamberReferences(db, row);
        auto record = std::make_shared<clsChamber>();
        FillFromChamberView(*record, row);
        OpError bindError;
        if (!m_windowBeingOpened->DBChamberSet(record, &bindError))
            throw OpException(bindError);
        Run(db, QStringLiteral("UPDATE qrytblAChamberlist SET Loaded = -1 WHERE ChamberID = ?"),
            { lngChamberID });
        t.Commit();
    } catch (const OpException &e) {
        m_windowBeingOpened.reset();
        PassError(error, e.Error());
        return false;
    }

    // The window's own load runs outside the transaction: what it writes while loading is its own.
    OpError loadError;
    const bool loaded = m_windowBeingOpened->Load(&loadError);
    if (!loaded) {
        // The mark was committed; a window that never opened must not leave the chamber unavailable
        // until the next start.
        FUnLoadChamber(lngChamberID);
        m_windowBeingOpened.reset();
        if (!loadError.IsSet())
            loadError = OpError { 429, QStringLiteral("Mervane32"),
                QStringLiteral("The chamber window did not load") };
        PassError(error, loadError);
        return false;
    }
    m_windowBeingOpened.reset();
    return true;
}

bool clsDBMain::FCheckDupStationID(
    qint32 lngComMethodID, qint32 lngComID, qint32 lngStationId, qint32 lngChamberID)
{
    try {
        // The two GPIB device methods share one bus: an address is taken whichever of them holds it.
        const bool gpib = lngComMethodID == ToId(CommMethod::GpibDevice)
            || lngComMethodID == ToId(CommMethod::GpibConverter);
        QString sql = gpib
            ? QStringLiteral("SELECT ChamberID FROM qrytblAChamberlist WHERE CommMethodID IN (?, ?) "
                             "AND ComPortID = ? AND StationID = ?")
            : QStringLiteral("SELECT ChamberID FROM qrytblAChamberlist WHERE CommMethodID = ? "
                             "AND ComPortID = ? AND StationID = ?");
        QVariantList values;
        if (gpib)
            values << ToId(CommMethod::GpibDevice) << ToId(CommMethod::GpibConverter);
        else
            values << lngComMethodID;
        values << lngComID << lngStationId;
        // -1 is a chamber not saved yet: every chamber counts.
        if (lngChamberID != -1) {
            sql += QStringLiteral(" AND ChamberID <> ?");
            values << lngChamberID;
        }
        QSqlQuery q = Run(Db(), sql + QStringLiteral(" ORDER BY ComPortID ASC LIMIT 1"), values);
        return q.next();
    } catch (const OpException &) {
        return true;
    }
}

// A GPIB device address is taken when a chamber on the same port uses it, or when a shared GPIB
// device port on the same board (part 0 of the set-up texts) has it as its device address.
bool clsDBMain::FCheckStationID(qint32 lngComMethodID, qint32 lngComID, qint32 lngStationId,
    qint32 lngChamberID, const QString &strPortSetup)
{
    if (FCheckDupStationID(lngComMethodID, lngComID, lngStationId, lngChamberID))
        return true;
    try {
        QSqlQuery q = Run(Db(),
            QStringLiteral("SELECT ComPortID, PortSetup FROM qrytblSCommPortList "
                           "WHERE CommMethodID = ? ORDER BY ComPortID ASC"),
            { ToId(CommMethod::SharedGpib) });
        while (q.next()) {
            const QStringList parts = FieldText(q.value(1)).split(u';');
            if (parts.size() != 3)
                continue;
            // Without a set-up of its own the chamber's board cannot be compared: refuse.
            if (strPortSetup.isEmpty())
                return true;
            const QString board = strPortSetup.split(u';').first().trimmed();
            if (parts[0].trimmed().compare(board, Qt::CaseInsensitive) == 0 && Val(parts[2]) == lngStationId)
                return true;
        }
        return false;
    } catch (const OpException &) {
        return true;
    }
}

// Only a dotted IPv4 address can be a Quarlex box address; anything else is refused as taken.
bool clsDBMain::FCheckQuarlexIPAddr(
    const clsChamber &ChamberData, const QString &strIPAddress, OpError *error)
{
    if (!IsIPv4Address(strIPAddress))
        return true;
    try {
        QSqlQuery q = Run(Db(),
            QStringLiteral("SELECT ChamberID FROM tblAChamberlist WHERE ChamberID <> ? "
                           "AND QLXIPAddress = ? COLLATE NOCASE LIMIT 1"),
            { ChamberData.ChamberID(), strIPAddress });
        return q.next();
    } catch (const OpException &e) {
        PassError(error, e.Error());
        return true;
    }
}
