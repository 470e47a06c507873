#pragma once
// The Watlow F4 set-up pages: output functions, the input set-up of both inputs, the "Channel
// Information" list and the two alarm set-up lists (codes 706, 709, 710, 715, 757-766, 1000-1100).
#include "decoders/DecoderFrame.h"

void WF4OutputFunction(Call &c);
void WF4InputSetup(Call &c);
void WF4ChannelInfo(Call &c);
void WF4AlarmSetup(Call &c);

// The F4's temperature unit after a number: the unit store 703 reads 1 for degrees C and 0 for
// degrees F; a null text for any other unit.
QString WF4UnitSuffix(const Call &c);
