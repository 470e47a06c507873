#pragma once
// A chamber window's hand-over of its ready alerts: to the program's alert-server client while the
// main window holds one. An alert the server did not take is answered NotSent, so the window puts it
// back in the queue; one that failed the shape check stays taken (its error-log line is written).
#include "chamber/ChamberServices.h"

class OvelinHandOff : public AlertHandOff
{
public:
    Result FSendAlert(const QString &alert) override;
};
