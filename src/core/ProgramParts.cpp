#include "core/ProgramParts.h"

ProgramParts &Parts()
{
    static ProgramParts parts;
    return parts;
}

ScopedParts::ScopedParts()
    : m_saved(std::make_unique<ProgramParts>(Parts()))
{
}

ScopedParts::~ScopedParts()
{
    Parts() = *m_saved;
}
