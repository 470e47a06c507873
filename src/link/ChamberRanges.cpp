// Chamber ranges, scale divisors, temperature unit, time base and the connect clock.
#include "link/ChamberRanges.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <cmath>

#include "link/LinkSql.h"
#include "platform/TextRules.h"

namespace
{

// The old date origin minus one day: what an unset date holds.
QDateTime UnsetDate()
{
    return QDateTime(QDate(1899, 12, 29), QTime(0, 0));
}

} // namespace

ChamberRanges::ChamberRanges()
    : m_currentTime(UnsetDate())
    , m_startTime(UnsetDate())
{
}

bool ChamberRanges::FGetDefaultRangeLimits(
    const QString &dbMain, qint32 lngCntrlr, bool blnExtended, const QString &ModeAbbrev)
{
    const QSqlDatabase db = QSqlDatabase::database(dbMain);
    const QString view = QStringLiteral("qryPControllerDefaultRanges");
    // The mode abbreviation names a column; only a real column of the view is used.
    const QString modeColumn = QuotedColumn(db, view, ModeAbbrev.trimmed());
    if (modeColumn.isEmpty())
        return false;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("Select * from qryPControllerDefaultRanges where [ControllerID] = ? "
                             "and %1 = -1 and [Extended] = ?;")
                  .arg(modeColumn));
    q.addBindValue(lngCntrlr);
    q.addBindValue(blnExtended ? -1 : 0);
    if (!q.exec() || !q.next())
        return false;

    // In this order; a value that does not convert ends the read and keeps what came before.
    auto divisor = [&](const char *col, qint16 *out) {
        double scale = 0;
        if (!ToNumber(q.value(QLatin1String(col)), &scale))
            return false;
        const double d = RoundHalfEven(std::pow(10.0, scale));
        if (!(d >= -32768 && d <= 32767))
            return false;
        *out = qint16(d);
        return true;
    };
    auto limit = [&](const char *col, float *out) {
        double v = 0;
        if (!ToNumber(q.value(QLatin1String(col)), &v))
            return false;
        *out = float(v);
        return true;
    };
    return divisor("R1Scale", &m_r1ScaleDiv) && divisor("R2Scale", &m_r2ScaleDiv) && limit("R1Low", &m_r1l)
        && limit("R1High", &m_r1h) && limit("R2Low", &m_r2l) && limit("R2High", &m_r2h);
}

void ChamberRanges::setCurrentTime(const QDateTime &dteLogTime)
{
    m_currentTime = dteLogTime;
    auto measure = [this](qint64 *days) {
        const qint64 seconds = m_startTime.secsTo(m_currentTime);
        *days = seconds / 86400;
        // Hour changes of the clock: 10:59 to 11:01 counts one.
        auto hourIndex = [](const QDateTime &t) { return t.date().toJulianDay() * 24 + t.time().hour(); };
        m_elapseHours = float(hourIndex(m_currentTime) - hourIndex(m_startTime));
        return seconds;
    };
    qint64 days = 0;
    qint64 seconds = measure(&days);
    if (days > 99) {
        m_startTime = m_currentTime;
        seconds = measure(&days);
        m_elapseDays = true;
    }
    const qint64 inDay = ((seconds % 86400) + 86400) % 86400;
    m_connectTime = FormatNumber(double(days), QStringLiteral("0#")) + u':'
        + QTime(0, 0).addSecs(int(inDay)).toString(QStringLiteral("hh:mm:ss"));
}

void ChamberRanges::setCurrentStartTime(const QDateTime &dteLogTime)
{
    m_startTime = dteLogTime;
    // A new start leaves no restart to announce: the clock reset notice belongs to a connection that
    // really ran for 100 days, not to the unset start before the first connection.
    m_elapseDays = false;
}

bool ChamberRanges::CurrElapseDays()
{
    const bool v = m_elapseDays;
    m_elapseDays = false;
    return v;
}
