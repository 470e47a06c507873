#include "alarms/AlarmsParts.h"

#include <QDBusConnection>

#include "alarms/AlarmMonitorService.h"
#include "alarms/OvelinClient.h"
#include "alarms/OvelinHandOff.h"
#include "core/ProgramParts.h"

OvelinHandOff::Result OvelinHandOff::FSendAlert(const QString &alert)
{
    OvelinClient *client = OvelinClient::Current();
    if (!client)
        return Result::NotSent;
    switch (client->FSendAlertResult(alert)) {
    case OvelinClient::SendResult::Sent:
        return Result::Sent;
    case OvelinClient::SendResult::Corrupt:
        return Result::Corrupt;
    case OvelinClient::SendResult::NotSent:
        break;
    }
    return Result::NotSent;
}

void RegisterAlarmsParts()
{
    Parts().alertServer
        = [] { return std::unique_ptr<AlertServerClient>(new OvelinClient(QDBusConnection::sessionBus())); };
    ChamberServiceRegistry().alarms
        = [](ChamberWindowHost &host) { return std::make_unique<AlarmMonitorService>(host); };
    ChamberServiceRegistry().alerts = [](ChamberWindowHost &) { return std::make_unique<OvelinHandOff>(); };
}
