#include "logging/clsPointBuffer.h"

#include <algorithm>
#include <stdexcept>

#include "coreui/MsgBox.h"
#include "platform/ProgramFolder.h"

namespace
{

// The buffer's own failures are told to the operator in a plain box and go no further: a lost trend
// sample must not stop the window's status tick.
void reportFailure(const char *text)
{
    MsgBox(QString::fromLatin1(text), QMessageBox::Ok, ProgramName());
}

constexpr qint32 kNewCapacity = 10;

} // namespace

clsPointBuffer::clsPointBuffer()
{
    SetBufferSize(kNewCapacity);
}

void clsPointBuffer::ResetBuffer()
{
    std::fill(m_store.begin(), m_store.end(), 0.0f);
    m_oldest = 0;
    m_write = 0;
    m_started = false;
}

void clsPointBuffer::SetBufferSize(qint32 newSize)
{
    try {
        if (newSize < 0)
            throw std::length_error("negative buffer size");
        std::vector<float> store(static_cast<size_t>(newSize) + 1, 0.0f);
        m_store.swap(store);
    } catch (const std::exception &) {
        reportFailure("Error resetting buffer size");
        return;
    }
    m_capacity = newSize;
    m_oldest = 0;
    m_write = 0;
    m_started = false;
}

void clsPointBuffer::AddPoint(float newPoint)
{
    if (m_write < 0 || m_write >= static_cast<qint32>(m_store.size())) {
        reportFailure("Error adding point");
        return;
    }
    const bool wasFull = full();
    m_store[static_cast<size_t>(m_write)] = newPoint;
    if (++m_write >= m_capacity)
        m_write = 0;
    if (wasFull)
        m_oldest = m_write;
    m_started = true;
}

float clsPointBuffer::GetPoint(qint32 which) const
{
    // Positions below 0 are never asked for; they read as a point that does not exist.
    if (which > m_capacity || which < 0 || !m_started)
        return kNoPoint;
    qint64 slot = which;
    if (full())
        slot = which < m_capacity - m_write ? m_write + which : which + m_write - m_capacity;
    if (slot < 0 || slot >= static_cast<qint64>(m_store.size())) {
        reportFailure("Error getting point");
        return 0.0f;
    }
    return m_store[static_cast<size_t>(slot)];
}

qint32 clsPointBuffer::GetPointsCount() const
{
    if (!m_started)
        return 0;
    return full() ? m_capacity : m_write;
}

QList<float> clsPointBuffer::GetAllPoints() const
{
    QList<float> out;
    if (!m_started)
        return out;
    try {
        const auto first = m_store.begin();
        if (full()) {
            out.reserve(m_capacity);
            out.append(QList<float>(first + m_oldest, first + m_capacity));
            out.append(QList<float>(first, first + m_write));
        } else {
            out = QList<float>(first, first + m_write);
        }
    } catch (const std::exception &) {
        reportFailure("Error getting all points");
        return {};
    }
    return out;
}
