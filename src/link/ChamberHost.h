#pragma once
#include <QString>

// What a port driver and the controller link call back on the chamber window that owns the link. The
// chamber window implements it; tests implement it with a recording host.
class ChamberHost
{
public:
    virtual ~ChamberHost() = default;
    // One PortReplyString per command: "OK:<tag>:<values>" or "Error:<code>:<text>".
    virtual void DataRcv(const QString &reply) = 0;
    // One PortStatusString: "<code>:<action>" or "<code>:<action>:<detail>".
    virtual void PortStatus(const QString &status) = 0;
};
