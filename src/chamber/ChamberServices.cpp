#include "chamber/ChamberServices.h"

ChamberServiceMakers &ChamberServiceRegistry()
{
    static ChamberServiceMakers makers;
    return makers;
}

namespace
{

template <typename T> std::unique_ptr<T> MakeOr(const ServiceMaker<T> &maker, ChamberWindowHost &host)
{
    std::unique_ptr<T> made = maker ? maker(host) : nullptr;
    return made ? std::move(made) : std::make_unique<T>();
}

} // namespace

void ChamberServices::Make(ChamberWindowHost &host)
{
    const ChamberServiceMakers &m = ChamberServiceRegistry();
    decoders = m.decoders ? m.decoders(host) : nullptr;
    trendChart = MakeOr(m.trendChart, host);
    logging = MakeOr(m.logging, host);
    alarms = MakeOr(m.alarms, host);
    quarlex = MakeOr(m.quarlex, host);
    uut = MakeOr(m.uut, host);
    alerts = MakeOr(m.alerts, host);
}

void ChamberServices::MakeDefaults()
{
    decoders.reset();
    trendChart = std::make_unique<TrendChart>();
    logging = std::make_unique<DataLogging>();
    alarms = std::make_unique<AlarmMonitor>();
    quarlex = std::make_unique<QuarlexBox>();
    uut = std::make_unique<UutControls>();
    alerts = std::make_unique<AlertHandOff>();
}
