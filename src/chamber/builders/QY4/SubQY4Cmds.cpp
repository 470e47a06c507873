// Tavrel 4 command builder.
#include "chamber/builders/CommandBuilder.h"
#include "platform/TextRules.h"

namespace
{

// "Hours & Mins": the time-base word with the bit that picks hours or minutes inverted. The word is
// taken as an 8-, 16- or 24-digit base-2 numeral and its fifth digit from the left flips (bit 3, 11
// or 19); the result must fit a 16-bit integer.
double TimeBaseToggled(double raw)
{
    const qint32 word = CheckedInt32(raw);
    const int bit = word <= 255 ? 3 : (word <= 65535 ? 11 : 19);
    return CheckedInt16(double(word ^ (1 << bit)));
}

} // namespace

void SubQY4Cmds(CommandBuilder &b)
{
    const int i = b.Index();
    if (i == 200) {
        // Tool bar On and Off: one command that flips the chamber between "M" (77) and "A" (65).
        if (b.Verify(200))
            b.Fixed(b.Raw() == 77 ? 65 : 77);
        else
            b.Nothing();
    } else if (i == 208) {
        const double raw = b.Raw(); // the unit letter: "C" (67) or "F" (70)
        b.HeldWrite(raw == 67 ? 70 : (raw == 70 ? 67 : 0));
    } else if (i == 213 || i == 214) {
        b.KeyPad(1);
    } else if (i >= 222 && i <= 227) {
        b.HeldToggle();
    } else if (i == 229) {
        b.HeldWrite(TimeBaseToggled(b.Raw()));
    } else if (i >= 230 && i <= 233) {
        b.HeldKeyPad(5, QStringLiteral("Events"));
    } else {
        b.Nothing();
    }
}
