#pragma once
// The display of one unit under test on a Tavrel 5 panel: its eight sensor values as received, each
// classed normal ("NOR"), open sensor ("OPN", at or above the open limit) or bad reading ("BAD", at or
// below the bad limit), and the last accepted set of values as text for the data log.
#include <QWidget>

#include <array>

class QLabel;

class DisplayUUT : public QWidget
{
    Q_OBJECT
public:
    explicit DisplayUUT(QWidget *parent = nullptr);

    // Takes eight ","-separated values; anything else (empty, or another count) changes nothing.
    void SetVals(const QString &strNewVals);
    // The last accepted values; empty until one set was accepted.
    QString SensorCSVString() const { return m_strSensorCSV; }
    // Empties the display and forgets the values.
    void ResetVals();

    // The limits, stored as whole numbers (half to even). A new limit applies from the next SetVals.
    float uOpen_Sensor_Limit() const { return static_cast<float>(m_lngOpenLimit); }
    void setUOpen_Sensor_Limit(float vNewValue);
    float uBad_Read_Limit() const { return static_cast<float>(m_lngBadLimit); }
    void setUBad_Read_Limit(float vNewValue);

    QLabel *lblUUT(int i) const { return m_value[static_cast<size_t>(i - 1)]; }
    QLabel *lblSTS(int i) const { return m_status[static_cast<size_t>(i - 1)]; }

private:
    void paintStatus(QLabel *label, const QColor &background);

    // The limits every display on the chamber window runs with.
    qint32 m_lngOpenLimit = 399;
    qint32 m_lngBadLimit = -500;
    QString m_strSensorCSV;
    std::array<QLabel *, 8> m_value {};
    std::array<QLabel *, 8> m_status {};
};
