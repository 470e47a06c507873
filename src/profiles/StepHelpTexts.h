#pragma once
// The texts of the step panels' Help tabs.
#include <QString>

QString RampHelpText();
QString HoldHelpText();
QString LoopHelpText();
QString StartHelpText();
QString StopHelpText();
