// Watlow 942 command builder.
#include "chamber/builders/CommandBuilder.h"

void SubQY942Cmds(CommandBuilder &b)
{
    const int i = b.Index();
    if (i == 400)
        b.Toggle(); // tool bar On and Off: one toggling command
    else if (i == 403 || i == 410 || i == 412)
        b.HeldToggle();
    else if (i == 407)
        b.KeyPad(1);
    else if (i == 422 || i == 423)
        b.HeldKeyPad(5, QStringLiteral("Events"));
    else if (i >= 447 && i <= 449)
        b.Fixed(0);
    else
        b.Nothing();
}
