#pragma once
// The numbered errors the profile editor reports in its error box ("Error  6:  Overflow"), and the
// mapping of the exceptions its helpers throw onto them: a value beyond 16 bits is an overflow, a
// text that is no number a type mismatch, an index out of range a subscript error.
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
class EditorError : public std::runtime_error
{
public:
    EditorError(qint32 number, const QString &description)
        : std::runtime_error(description.toStdString())
        , m_number(number)
    {
    }
    qint32 number() const { return m_number; }

private:
    qint32 m_number;
};

struct EditorErrorInfo {
    qint32 number = 0;
    QString description;
};

// The text of a number above ("Overflow", "Subscript out of range", ...); "Application-defined or
// object-defined error" for any other number.
QString EditorErrorText(qint32 number);

// Number and text of a caught exception: EditorError keeps its own; std::overflow_error is 6,
// std::out_of_range 9, std::invalid_argument 13, std::bad_alloc 7 "Out of memory", anything else
// 5 "Invalid procedure call or argument" with the exception's own text.
EditorErrorInfo EditorErrorOf(const std::exception &e);
