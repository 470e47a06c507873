// Tavrel 5 command builder.
#include "chamber/ChamberWindowHost.h"
#include "chamber/ControlStore.h"
#include "chamber/PointStore.h"
#include "chamber/builders/CommandBuilder.h"
#include "link/clsChamberCntrl.h"

void SubQY5Cmds(CommandBuilder &b)
{
    const int i = b.Index();
    if (i == 302 || (i >= 315 && i <= 320) || i == 323 || i == 324) {
        b.HeldToggle();
    } else if (i == 305 || i == 306) {
        b.KeyPad(1);
    } else if (i == 321 || i == 322) {
        b.Fixed(-255);
    } else if (i >= 325 && i <= 328) {
        b.HeldKeyPad(5, QStringLiteral("Events"));
    } else if (i == 350) {
        // Acknowledge all alarms: the button stays off until the alarm word is read again.
        b.Fixed(-255);
        b.Window().Points().SetButtonEnabled(350, false);
    } else if (i == 394) {
        // Load a stored profile by its file name, which goes into the command between double quotes.
        const QString name = b.Window().Controls().Caption(QStringLiteral("lblProfile"), 0);
        if (!clsChamberCntrl::FProfileNameUsable(name)) {
            b.Refuse(clsChamberCntrl::BadProfileNameMsg());
            return;
        }
        b.Fixed(0, (u'"' + name + QStringLiteral(".tvp\"")).toUpper());
    } else if (i >= 395 && i <= 399) {
        b.Fixed(0);
    } else {
        b.Nothing();
    }
}
