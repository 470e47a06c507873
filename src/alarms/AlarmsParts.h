#pragma once
// The alarms library's parts: the main window's alert-server client (on the session bus), the
// chamber windows' hand-over of their alerts to it, and every chamber window's alarm monitor.
void RegisterAlarmsParts();
