#pragma once
// The Tavrel 3 codes that carry words rather than readings: the DIP switches with the decimal places
// and the extended range (122), the two input words with the channel-2 mode switch (127, 128), and the
// profile status that fills the run grid (137, 145, 146).
#include "decoders/DecoderFrame.h"

void QY3DipSwitchWord(Call &c);
void QY3InputWord(Call &c);
void QY3SecondInputWord(Call &c);
void QY3ProfileStatus(Call &c);
