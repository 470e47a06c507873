// Partlow MIC1460/1462 command builder.
#include "chamber/ChamberWindowHost.h"
#include "chamber/ControlStore.h"
#include "chamber/PointStore.h"
#include "chamber/builders/CommandBuilder.h"

void SuBP1460Cmds(CommandBuilder &b)
{
    const int i = b.Index();
    if (i == 503) {
        // The input set-up code: entered on the key pad, held until the controller reports it.
        PointStore &p = b.Window().Points();
        p.SetButtonEnabled(503, !b.Verify(503));
        b.Nothing();
        if (!p.ButtonEnabled(503))
            b.OpenKeyPad(6, 503, p.Caption(599),
                b.Window().Controls().Caption(QStringLiteral("lblInputCode")), QStringLiteral("Events"));
    } else if (i == 510) {
        b.KeyPad(1);
    } else if (i == 539) {
        b.Fixed(b.Value()); // run control: the caller gives the value
    } else {
        b.Nothing();
    }
}
