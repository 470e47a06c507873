#pragma once
// The ranges and scaling of one chamber as its controller reports them, and its connect clock: the
// channel limits, scale divisors and number formats, the temperature unit and time base, and how long
// the chamber has been connected. The setters of the announced values answer whether the value
// changed; the link announces a change to its chamber window.
#include <QDateTime>
#include <QString>

class ChamberRanges
{
public:
    ChamberRanges();

    float R1L() const { return m_r1l; }
    float R1H() const { return m_r1h; }
    float R2L() const { return m_r2l; }
    float R2H() const { return m_r2h; }
    int TempMode() const { return m_tempMode; }
    int TimeBase() const { return m_timeBase; }
    // True when the value changed.
    bool setR1L(float v) { return Change(m_r1l, v); }
    bool setR1H(float v) { return Change(m_r1h, v); }
    bool setR2L(float v) { return Change(m_r2l, v); }
    bool setR2H(float v) { return Change(m_r2h, v); }
    bool setTempMode(int v) { return Change(m_tempMode, v); }
    bool setTimeBase(int v) { return Change(m_timeBase, v); }

    qint16 R1ScaleDiv() const { return m_r1ScaleDiv; }
    void setR1ScaleDiv(qint16 v) { m_r1ScaleDiv = v; }
    qint16 R2ScaleDiv() const { return m_r2ScaleDiv; }
    void setR2ScaleDiv(qint16 v) { m_r2ScaleDiv = v; }
    int ScaleAdjust() const { return m_scaleAdjust; }
    void setScaleAdjust(int v) { m_scaleAdjust = v; }
    // The profile options' load writes ScaleAdjust in its column order.
    int *ScaleAdjustField() { return &m_scaleAdjust; }
    int ScaleSet() const { return m_scaleSet; }
    void setScaleSet(int v) { m_scaleSet = v; }
    bool RExtended() const { return m_rExtended; }
    void setRExtended(bool v) { m_rExtended = v; }
    QString R1FormatSpec() const { return m_r1FormatSpec; }
    void setR1FormatSpec(const QString &s) { m_r1FormatSpec = s; }
    QString R2FormatSpec() const { return m_r2FormatSpec; }
    void setR2FormatSpec(const QString &s) { m_r2FormatSpec = s; }
    int AlarmTempMode() const { return m_alarmTempMode; }
    void setAlarmTempMode(int v) { m_alarmTempMode = v; }

    // Reads the default ranges of a controller and chamber mode (the mode abbreviation names a yes/no
    // column of the default-range view) into the limits and divisors, without announcing changes.
    bool FGetDefaultRangeLimits(
        const QString &dbMain, qint32 lngCntrlr, bool blnExtended, const QString &ModeAbbrev);

    // ----- connect clock -----
    QDateTime CurrentTime() const { return m_currentTime; }
    // Advances the clock to this tick.
    void setCurrentTime(const QDateTime &dteLogTime);
    QDateTime CurrentStartTime() const { return m_startTime; }
    void setCurrentStartTime(const QDateTime &dteLogTime);
    float CurrElapseHours() const { return m_elapseHours; }
    // True once after the clock restarted at 100 days; reading clears it.
    bool CurrElapseDays();
    QString CurrentConnectTime() const { return m_connectTime; }

private:
    template <typename T> static bool Change(T &field, T value)
    {
        if (field == value)
            return false;
        field = value;
        return true;
    }

    float m_r1l = -1, m_r1h = -1, m_r2l = -1, m_r2h = -1;
    int m_tempMode = -1;
    int m_timeBase = -1;
    qint16 m_r1ScaleDiv = -1, m_r2ScaleDiv = -1;
    int m_scaleAdjust = 1;
    int m_scaleSet = -1;
    bool m_rExtended = false;
    QString m_r1FormatSpec = QStringLiteral("#");
    QString m_r2FormatSpec = QStringLiteral("#");
    int m_alarmTempMode = 0;
    QDateTime m_currentTime;
    QDateTime m_startTime;
    float m_elapseHours = 0;
    bool m_elapseDays = false;
    QString m_connectTime;
};
