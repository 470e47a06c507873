#pragma once
// A fixed-capacity ring of trend samples, counted from the oldest. The trend chart keeps one per
// plotted value and resolution and rebuilds its views from them; the buffer knows nothing of time,
// channels or the chart. Once full, each new sample overwrites the oldest.
#include <QList>

#include <vector>

class clsPointBuffer
{
public:
    // A new buffer holds up to 10 samples and is empty.
    clsPointBuffer();

    // Empties the buffer; the capacity stays.
    void ResetBuffer();
    // A new, empty store for newSize samples. On failure ("Error resetting buffer size") the buffer
    // is left as it was.
    void SetBufferSize(qint32 newSize);
    // Appends one sample; constant time, no allocation.
    void AddPoint(float newPoint);
    // The sample at position which, 0 the oldest; -1000 (no such point) before the first sample or
    // past the capacity. Position capacity reads the oldest sample again on a full buffer, and
    // positions not yet written read 0 on a filling one.
    float GetPoint(qint32 which) const;
    // 0 before the first sample, the capacity when full, else the samples held.
    qint32 GetPointsCount() const;
    // Every sample held, oldest first, as a new list.
    QList<float> GetAllPoints() const;

    qint32 Capacity() const { return m_capacity; }

    // The value that stands for a point that does not exist.
    static constexpr float kNoPoint = -1000.0f;

private:
    bool full() const { return m_started && m_write == m_oldest; }

    // Slots 0..capacity; the last slot is never written but GetPoint may read it.
    std::vector<float> m_store;
    qint32 m_capacity = 0;
    qint32 m_oldest = 0;
    qint32 m_write = 0;
    bool m_started = false;
};
