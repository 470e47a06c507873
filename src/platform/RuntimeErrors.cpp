#include "platform/RuntimeErrors.h"

#include <cmath>
#include <exception>
#include <limits>
#include <new>

namespace
{

struct ErrorText {
    qint32 number;
    const char *text;
};

constexpr ErrorText kTexts[] = {
    { rteInvalidCall, "Invalid procedure call or argument" },
    { rteOverflow, "Overflow" },
    { rteOutOfMemory, "Out of memory" },
    { rteSubscript, "Subscript out of range" },
    { rteDivisionByZero, "Division by zero" },
    { rteTypeMismatch, "Type mismatch" },
    { rteInternal, "Internal error" },
    { rteObjectNotSet, "Object variable or With block variable not set" },
    { rteInvalidNull, "Invalid use of Null" },
    { rteMissingControl, "Control array element '%1' doesn't exist" },
    { rteInvalidProperty, "Invalid property value" },
    { rteNoSuchMember, "Object doesn't support this property or method" },
    { rteListIndex, "Index out of bounds" },
};

} // namespace

QString FRuntimeErrorText(qint32 number, qint32 controlIndex)
{
    for (const ErrorText &t : kTexts) {
        if (t.number != number)
            continue;
        const QString text = QString::fromLatin1(t.text);
        return number == rteMissingControl ? text.arg(controlIndex) : text;
    }
    return QStringLiteral("Application-defined or object-defined error");
}

RuntimeError::RuntimeError(qint32 number, const QString &description)
    : std::runtime_error(description.toStdString())
    , m_number(number)
    , m_description(description)
{
}

void RaiseRuntimeError(qint32 number, qint32 controlIndex)
{
    throw RuntimeError(number, FRuntimeErrorText(number, controlIndex));
}

RuntimeError FCaughtRuntimeError()
{
    auto make = [](qint32 n) { return RuntimeError(n, FRuntimeErrorText(n)); };
    const std::exception_ptr current = std::current_exception();
    if (!current)
        return make(rteInternal);
    try {
        std::rethrow_exception(current);
    } catch (const RuntimeError &e) {
        return e;
    } catch (const std::overflow_error &) {
        return make(rteOverflow);
    } catch (const std::domain_error &) {
        return make(rteDivisionByZero);
    } catch (const std::out_of_range &) {
        return make(rteSubscript);
    } catch (const std::invalid_argument &) {
        return make(rteTypeMismatch);
    } catch (const std::bad_alloc &) {
        return make(rteOutOfMemory);
    } catch (...) {
        return make(rteInternal);
    }
}

double CheckedDivide(double a, double b)
{
    if (b == 0)
        RaiseRuntimeError(rteDivisionByZero);
    return a / b;
}

float CheckedSingle(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<float>::max()))
        RaiseRuntimeError(rteOverflow);
    return float(value);
}
