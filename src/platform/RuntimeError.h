#pragma once
// The numbered run-time errors of the old runtime that the windows still report by number ("Error 6:
// Overflow"), and the mapping of the C++ exceptions the shared helpers throw onto them, so that every
// error box of the program names a failure the same way.
#include <QString>

#include <exception>
#include <stdexcept>

inline constexpr qint32 kErrOverflow = 6;
inline constexpr qint32 kErrSubscript = 9;
inline constexpr qint32 kErrTypeMismatch = 13;
inline constexpr qint32 kErrFileNotFound = 53;
inline constexpr qint32 kErrFileAccess = 75;
inline constexpr qint32 kErrIndexOutOfBounds = 35600;

// An error that carries its number; thrown where a helper wants a number other than the one its
// exception type maps to.
class RuntimeError : public std::runtime_error
{
public:
    RuntimeError(qint32 number, const QString &description)
        : std::runtime_error(description.toStdString())
        , m_number(number)
    {
    }
    qint32 number() const { return m_number; }

private:
    qint32 m_number;
};

struct RuntimeErrorInfo {
    qint32 number = 0;
    QString description;
};

// The text of a number above ("Overflow", "Subscript out of range", ...); "Application-defined or
// object-defined error" for any other number.
QString RuntimeErrorText(qint32 number);

// Number and text of a caught exception: RuntimeError keeps its own; std::overflow_error is 6,
// std::out_of_range 9, std::invalid_argument 13, std::bad_alloc 7 "Out of memory", anything else
// 5 "Invalid procedure call or argument" with the exception's own text.
RuntimeErrorInfo RuntimeErrorOf(const std::exception &e);
