// Yokogawa Pro550/Pro750 command builder. A value of -1 makes a case take its value from the window
// (the pattern scroll bars, the colour of a mode label).
#include "chamber/ChamberWindowHost.h"
#include "chamber/ControlStore.h"
#include "chamber/OleColours.h"
#include "chamber/PointStore.h"
#include "chamber/builders/CommandBuilder.h"
#include "link/clsChamberCntrl.h"

namespace
{

constexpr int kRun = 611;
constexpr qint32 kLocalMode = 2;

quint32 ModeColour(CommandBuilder &b, int label)
{
    return b.Window().Controls().Get(QStringLiteral("lblMode6"), label).backColor;
}

int Scroll(CommandBuilder &b, int bar)
{
    return b.Window().Controls().Get(QStringLiteral("HSPtn"), bar).value;
}

// Toggles a mode by its label's colour: lit (green) switches it off, white switches it on.
void ToggleByLabel(CommandBuilder &b, int label)
{
    if (!b.Verify(b.Index())) {
        b.Nothing();
        return;
    }
    const quint32 c = ModeColour(b, label);
    if (c == kOleGreen)
        b.Fixed(0);
    else if (c == kOleWhite)
        b.Fixed(1);
    else
        b.Nothing();
}

// The pattern (617) or segment (695) number: from its scroll bar when the caller gives -1.
void PatternOrSegment(CommandBuilder &b, int bar)
{
    if (!b.Verify(b.Index()))
        b.Nothing();
    else if (b.Value() != -1)
        b.Fixed(b.Value());
    else if (Scroll(b, bar) >= 1)
        b.Fixed(Scroll(b, bar));
    else
        b.Nothing();
}

void Refuse(CommandBuilder &b)
{
    b.Refuse(QStringLiteral("Must be in Local Mode to change this value, change mode then try again...."));
}

} // namespace

void SubY750Cmds(CommandBuilder &b)
{
    const int i = b.Index();
    const bool local = b.Window().Cntrlr().Y750Mode() == kLocalMode;
    PointStore &p = b.Window().Points();
    switch (i) {
    case kRun:
        if (!b.Verify(kRun))
            b.Nothing();
        else if (b.Value() != -1)
            b.Fixed(b.Value());
        else if (Scroll(b, 1) > 0 && Scroll(b, 2) > 0)
            b.Fixed(1);
        else
            b.Nothing();
        return;
    case 612:
        ToggleByLabel(b, 3); // HLD
        return;
    case 614:
        ToggleByLabel(b, 4); // MAN1
        return;
    case 615:
        ToggleByLabel(b, 5); // MAN2
        return;
    case 617:
        PatternOrSegment(b, 1);
        return;
    case 695:
        PatternOrSegment(b, 2);
        return;
    case 629:
    case 645: {
        // The set points are entered for the controller's set-point commands 650 and 651.
        const int key = i == 629 ? 650 : 651;
        b.Nothing();
        if (b.Verify(key))
            b.OpenKeyPad(1, key, p.Caption(i), p.Disp(i), QString());
        return;
    }
    case 696: // RST: reset mode
    case 697: // LOC: local mode
    {
        const int label = i == 696 ? 0 : 2;
        const int mode = i == 696 ? 0 : kLocalMode;
        if (b.Verify(kRun) && ModeColour(b, label) == kOleWhite && b.Value() == mode)
            b.Fixed(mode, QString(), kRun);
        else
            b.Nothing();
        return;
    }
    default:
        break;
    }
    if (i >= 657 && i <= 671 && i % 2 == 1) {
        // The local events: on and off, and each event's set point, only in local mode.
        if (local)
            b.HeldToggle();
        else
            Refuse(b);
    } else if (i >= 658 && i <= 672 && i % 2 == 0) {
        if (!local) {
            Refuse(b);
            return;
        }
        p.SetButtonEnabled(i, !b.Verify(i));
        b.Nothing();
        if (!p.ButtonEnabled(i))
            b.OpenKeyPad(
                1, i, p.ButtonCaption(i) + QStringLiteral(" Set Point"), p.Disp(i), QStringLiteral("EVENTS"));
    } else {
        b.Nothing();
    }
}
