#include "platform/RuntimeError.h"

#include <new>

QString RuntimeErrorText(qint32 number)
{
    switch (number) {
    case 5:
        return QStringLiteral("Invalid procedure call or argument");
    case kErrOverflow:
        return QStringLiteral("Overflow");
    case 7:
        return QStringLiteral("Out of memory");
    case kErrSubscript:
        return QStringLiteral("Subscript out of range");
    case kErrTypeMismatch:
        return QStringLiteral("Type mismatch");
    case kErrFileNotFound:
        return QStringLiteral("File not found");
    case kErrFileAccess:
        return QStringLiteral("Path/File access error");
    case kErrIndexOutOfBounds:
        return QStringLiteral("Index out of bounds");
    default:
        return QStringLiteral("Application-defined or object-defined error");
    }
}

RuntimeErrorInfo RuntimeErrorOf(const std::exception &e)
{
    if (const auto *r = dynamic_cast<const RuntimeError *>(&e))
        return { r->number(), QString::fromStdString(r->what()) };
    if (dynamic_cast<const std::overflow_error *>(&e))
        return { kErrOverflow, RuntimeErrorText(kErrOverflow) };
    if (dynamic_cast<const std::out_of_range *>(&e))
        return { kErrSubscript, RuntimeErrorText(kErrSubscript) };
    if (dynamic_cast<const std::invalid_argument *>(&e))
        return { kErrTypeMismatch, RuntimeErrorText(kErrTypeMismatch) };
    if (dynamic_cast<const std::bad_alloc *>(&e))
        return { 7, RuntimeErrorText(7) };
    return { 5, QString::fromLocal8Bit(e.what()) };
}
