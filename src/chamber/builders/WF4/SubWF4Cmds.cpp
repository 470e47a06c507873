// Watlow F4 command builder.
#include "chamber/ChamberWindowHost.h"
#include "chamber/ChamberWindowState.h"
#include "chamber/PointStore.h"
#include "chamber/builders/CommandBuilder.h"

void SubWF4Cmds(CommandBuilder &b)
{
    const int i = b.Index();
    if (i == 703 || (i >= 720 && i <= 734 && i % 2 == 0)) {
        b.HeldToggle(); // "C  or  F", "EV 1 Off" ... "EV 8 Off"
    } else if (i == 711 || i == 712) {
        b.KeyPad(1);
    } else if (i >= 739 && i <= 742) {
        b.HeldKeyPad(5, QStringLiteral("EVENTS"));
        if (b.Window().Points().ButtonEnabled(i))
            b.Window().State().m_strKeyPadTab.clear();
    } else if ((i >= 743 && i <= 746) || (i >= 749 && i <= 753)) {
        b.Fixed(0); // run control, with the caller's build-list flag
    } else {
        b.Nothing(); // 747 and 748 among them: nothing is sent
    }
}
