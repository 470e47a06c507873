#include "profilemodel/clsSTEP.h"

#include <stdexcept>

float clsSTEP::Args(int index) const
{
    if (index < 0 || index >= kArgCount)
        throw std::out_of_range("Subscript out of range");
    return m_args[static_cast<size_t>(index)];
}

void clsSTEP::setArgs(int index, float value)
{
    if (index < 0 || index >= kArgCount)
        throw std::out_of_range("Subscript out of range");
    m_args[static_cast<size_t>(index)] = value;
}

void clsSTEP::Init()
{
    m_stepNum = -1;
    m_stepType = Stop;
    m_args.fill(kUnset);
}
