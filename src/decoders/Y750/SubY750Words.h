#pragma once
// The Yokogawa's bit words: the eleven status words (600-610) with their indicator pages and the
// alarm state, the two loop-status words (632, 648) and the PID numbers (633, 649).
#include "decoders/DecoderFrame.h"

void Y750StatusWord(Call &c);
void Y750LoopStatus(Call &c);
void Y750PidNumber(Call &c);

// The three looks of an indicator label: state on (green, black text), alarm on (red, white text),
// off (white, black text).
enum class Look { StateOn, AlarmOn, Off };
void Y750Indicator(const Call &c, const QString &name, int index, Look look);
