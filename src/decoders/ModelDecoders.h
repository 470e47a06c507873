#pragma once
// The decoder table of each controller model, one file per model (src/decoders/<tag>/).
#include "decoders/DecoderFrame.h"

extern const ModelDecoder kSubQY3;
extern const ModelDecoder kSubQY4;
extern const ModelDecoder kSubQY5;
extern const ModelDecoder kSubW942;
extern const ModelDecoder kSUBP1460;
extern const ModelDecoder kSubY750;
extern const ModelDecoder kSubWF4;
extern const ModelDecoder kSUBT4800;
