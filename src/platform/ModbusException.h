#pragma once
#include <QModbusResponse>

// The exception code of a slave's exception answer, 0 when the answer holds none. Read from the
// answer's one data byte: Qt's own accessor keeps the function code with its exception bit in an enum
// that has no such value, which is undefined behaviour in the caller's code (and stops a sanitizer
// build).
inline int ModbusExceptionCode(const QModbusResponse &answer)
{
    const QByteArray data = answer.data();
    return data.size() == 1 ? static_cast<quint8>(data.at(0)) : 0;
}
