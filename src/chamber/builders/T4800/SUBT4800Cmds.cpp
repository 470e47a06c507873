// Thermotron 4800 command builder.
#include "chamber/ChamberWindowHost.h"
#include "chamber/ControlStore.h"
#include "chamber/builders/CommandBuilder.h"
#include "platform/TextRules.h"

void SUBT4800Cmds(CommandBuilder &b)
{
    const int i = b.Index();
    if (i == 806 || i == 812) {
        b.HeldKeyPad(1);
    } else if (i >= 817 && i <= 819) {
        // "Set Aux 1" ... "Set Aux 3": the group value the auxiliary-output editor shows.
        const QString shown = b.Window().Controls().Caption(QStringLiteral("lblAuxGrp"), i - 816);
        b.Fixed(double(CheckedInt32(Val(shown))));
    } else if (i == 822 || i == 823) {
        b.Fixed(-255);
    } else {
        b.Nothing();
    }
}
