/*
 * Turns the exception being handled into a runtime error number and text, and writes the single
 * ErrorHandler line to the log. CurrentError identifies the exception by rethrowing it, and both
 * LogError forms format the line through ErrorLine.
 */
#include "alertserver/engine/AlertErrors.h"

#include <exception>

#include "alertserver/engine/AlertLog.h"
#include "core/OpError.h"

ErrorInfo CurrentError()
{
    try {
        // Outside a catch block there is no exception to rethrow, and the program terminates.
        throw;
    } catch (const AlertError &e) {
        // AlertError derives from std::runtime_error, so it must be caught before std::exception.
        return { e.number(), e.description() };
    } catch (const OpException &e) {
        return { e.Error().number, e.Error().description };
    } catch (const std::overflow_error &) {
        return { 6, QStringLiteral("Overflow") };
    } catch (const std::out_of_range &) {
        return { 9, QStringLiteral("Subscript out of range") };
    } catch (const std::exception &e) {
        return { 5, QString::fromLocal8Bit(e.what()) };
    } catch (...) {
        return { 5, QStringLiteral("Invalid procedure call or argument") };
    }
}

QString ErrorLine(const ErrorInfo &error, const QString &procedure, const QString &context)
{
    // For example, error 13 "Type mismatch" in DBInit gives "ErrorHandler 13: Type mismatch
    // (DBInit)" followed by the context.
    return QStringLiteral("ErrorHandler %1: %2 (%3)").arg(error.number).arg(error.description, procedure)
        + context;
}

void LogError(AlertLog *log, const QString &procedure, const QString &context)
{
    LogError(log, CurrentError(), procedure, context);
}

void LogError(AlertLog *log, const ErrorInfo &error, const QString &procedure, const QString &context)
{
    // A null log writes nothing.
    if (log)
        log->Dump(ErrorLine(error, procedure, context), kLogOnly);
}
