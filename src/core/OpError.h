#pragma once
#include <QString>

#include <exception>

// An error raised by an operation: its number, where it came from and what went wrong. Operations
// whose errors reach their caller return their failure value and fill an OpError the caller passes;
// a number of 0 means no error happened.
struct OpError {
    qint32 number = 0;
    QString source;
    QString description;

    bool IsSet() const { return number != 0; }
    void Clear() { *this = OpError(); }
};

// Carries an OpError out of nested helpers to the operation that reports it.
class OpException : public std::exception
{
public:
    explicit OpException(OpError error)
        : m_error(std::move(error))
        , m_what(m_error.description.toUtf8())
    {
    }
    OpException(qint32 number, const QString &source, const QString &description)
        : OpException(OpError { number, source, description })
    {
    }
    const OpError &Error() const { return m_error; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    OpError m_error;
    QByteArray m_what;
};

// Stores error into *out when out is given.
inline void PassError(OpError *out, const OpError &error)
{
    if (out)
        *out = error;
}

// The number and source of an error caught as a C++ exception: an OpException keeps its own; the
// conversions that fail as the old runtime's did carry that runtime's numbers (6 overflow, 13 type
// mismatch, 7 out of memory); anything else is 5 (invalid procedure call) from defaultSource.
OpError ErrorOfException(const std::exception &e, const QString &defaultSource);
