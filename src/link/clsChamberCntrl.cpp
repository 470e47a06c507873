#include "clsChamberCntrl.h"

clsChamberCntrl::clsChamberCntrl(QObject *parent) : QObject(parent) {}

clsChamberCntrl::~clsChamberCntrl() = default;

QString clsChamberCntrl::NextCMD()
{
    // The scheduler over the command set and its queues is built on top of this; until a command set
    // is loaded there is nothing valid to send.
    setCurrCmd(QString());
    return QString();
}
