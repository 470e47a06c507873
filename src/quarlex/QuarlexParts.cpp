/*
 * Registers the factory that gives each chamber window its QuarlexService.
 */
#include "quarlex/QuarlexParts.h"

#include "quarlex/QuarlexService.h"

void RegisterQuarlexParts()
{
    ChamberServiceRegistry().quarlex
        = [](ChamberWindowHost &host) { return std::make_unique<QuarlexService>(host); };
}
