/*
 * Seeds the eight category labels with their names and each queued-alarm counter with "0".
 */
#include "alertserver/engine/AlertSetup.h"

#include "alertserver/engine/AlertText.h"

AlertSetup::AlertSetup(QObject *parent)
    : QObject(parent)
{
    for (int i = 0; i < 8; ++i) {
        lblErrCata[i] = AlertCategoryNames().at(i);
        lblQueuedAlarms[i] = QStringLiteral("0");
    }
}
