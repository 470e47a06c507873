#pragma once
// Errors inside the alert server are caught in the procedure where they arise and written to the log
// as one line: "ErrorHandler " number ": " description " (" procedure ")", sometimes followed by
// context. The numbers are the old runtime's, so the lines read as they always have.
#include <QString>

#include <stdexcept>

class AlertLog;

// An error raised inside the alert server with the runtime's number and text.
class AlertError : public std::runtime_error
{
public:
    AlertError(int number, const QString &description)
        : std::runtime_error(description.toStdString())
        , m_number(number)
        , m_description(description)
    {
    }
    int number() const { return m_number; }
    const QString &description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};

struct ErrorInfo {
    int number = 0;
    QString description;
};

// The error being handled; call only inside a catch block.
ErrorInfo CurrentError();

// "ErrorHandler n: description (procedure)" followed by context.
QString ErrorLine(const ErrorInfo &error, const QString &procedure, const QString &context = {});

// Writes the error line with LogTarget 2; the first form takes the error being handled.
void LogError(AlertLog *log, const QString &procedure, const QString &context = {});
void LogError(AlertLog *log, const ErrorInfo &error, const QString &procedure, const QString &context = {});

// Shorthands for the errors the engine raises itself.
[[noreturn]] inline void RaiseSubscript()
{
    throw AlertError(9, QStringLiteral("Subscript out of range"));
}
[[noreturn]] inline void RaiseObjectNotSet()
{
    throw AlertError(91, QStringLiteral("Object variable or With block variable not set"));
}
[[noreturn]] inline void RaiseTypeMismatch()
{
    throw AlertError(13, QStringLiteral("Type mismatch"));
}
