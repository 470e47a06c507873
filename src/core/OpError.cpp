#include "core/OpError.h"

#include <new>
#include <stdexcept>

OpError ErrorOfException(const std::exception &e, const QString &defaultSource)
{
    if (const auto *op = dynamic_cast<const OpException *>(&e))
        return op->Error();
    const QString text = QString::fromLocal8Bit(e.what());
    if (dynamic_cast<const std::overflow_error *>(&e))
        return OpError { 6, defaultSource, text };
    if (dynamic_cast<const std::invalid_argument *>(&e))
        return OpError { 13, defaultSource, text };
    if (dynamic_cast<const std::bad_alloc *>(&e))
        return OpError { 7, defaultSource, QStringLiteral("Out of memory") };
    return OpError { 5, defaultSource, text };
}
