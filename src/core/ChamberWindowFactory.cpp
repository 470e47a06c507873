#include "core/ChamberWindowFactory.h"

namespace
{
ChamberWindowFactory &Factory()
{
    static ChamberWindowFactory factory;
    return factory;
}
} // namespace

void SetChamberWindowFactory(ChamberWindowFactory factory)
{
    Factory() = std::move(factory);
}

const ChamberWindowFactory &GetChamberWindowFactory()
{
    return Factory();
}
