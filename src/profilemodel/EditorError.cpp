#include "profilemodel/EditorError.h"

#include <new>

QString EditorErrorText(qint32 number)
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

EditorErrorInfo EditorErrorOf(const std::exception &e)
{
    if (const auto *r = dynamic_cast<const EditorError *>(&e))
        return { r->number(), QString::fromStdString(r->what()) };
    if (dynamic_cast<const std::overflow_error *>(&e))
        return { kErrOverflow, EditorErrorText(kErrOverflow) };
    if (dynamic_cast<const std::out_of_range *>(&e))
        return { kErrSubscript, EditorErrorText(kErrSubscript) };
    if (dynamic_cast<const std::invalid_argument *>(&e))
        return { kErrTypeMismatch, EditorErrorText(kErrTypeMismatch) };
    if (dynamic_cast<const std::bad_alloc *>(&e))
        return { 7, EditorErrorText(7) };
    return { 5, QString::fromLocal8Bit(e.what()) };
}
