#pragma once
// Colours as the chamber window's code names them: OLE colour numbers. A plain colour is 0x00BBGGRR
// (blue in the high byte, so 0x0000FF is red); 0x800000nn is system colour nn, which the view maps to
// a palette role. The numbers stay numbers in the window model, so decoders and tests compare them
// exactly; the view converts each once when it paints.
#include <QtGlobal>

constexpr quint32 kOleGreen = 0x00FF00;
constexpr quint32 kOleWhite = 0xFFFFFF;
constexpr quint32 kOleRed = 0x0000FF;
constexpr quint32 kOleYellow = 0x00FFFF;
constexpr quint32 kOleBlack = 0x000000;

constexpr quint32 kOleSystemFlag = 0x80000000;
constexpr quint32 kOleSysWindow = 0x80000005; // window background
constexpr quint32 kOleSysWindowText = 0x80000008;
constexpr quint32 kOleSysCaptionText = 0x80000009; // what the display reset paints label backs with
constexpr quint32 kOleSysButtonFace = 0x8000000F;
constexpr quint32 kOleSysButtonText = 0x80000012;

constexpr bool IsSystemColour(quint32 ole)
{
    return (ole & kOleSystemFlag) != 0;
}
