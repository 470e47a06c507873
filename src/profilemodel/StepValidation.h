#pragma once
// The check of one step against the editor limits, run by the step panels before they store a step.
#include <QString>

#include "profilemodel/ProfileLimits.h"
#include "profilemodel/clsSTEP.h"

// True when no rule of the step's type failed. Otherwise false, and text holds the message of every
// failed rule in rule order, each followed by CR LF (a step of an unknown type: exactly
// "Invalid Step Type"). Bounds are compared strictly (a value equal to a bound passes) in internal
// units; temperature bounds in the messages are shown in the display unit with one decimal.
bool ValidateStep(
    const clsSTEP &step, const ProfileLimitsType &limits, const ProfileDisplay &display, QString &text);
