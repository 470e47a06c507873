// Tavrel 3 command builder.
#include "chamber/builders/CommandBuilder.h"

void SubQY3Cmds(CommandBuilder &b)
{
    const int i = b.Index();
    if (i == 104 || (i >= 114 && i <= 119) || i == 129 || i == 130)
        b.HeldToggle(); // "C  or  F", "EV1 ON" ... "EV6 ON", "LEV1 ON", "LEV2 ON"
    else if (i == 106 || i == 107)
        b.KeyPad(1); // the two set points
    else if (i == 120 || i == 121)
        b.Fixed(-255); // tool bar On / Off outside chamber mode 4
    else if (i == 123 || i == 125)
        b.Toggle(); // tool bar On in chamber mode 4, On2
    else if (i == 124 || i == 126)
        b.Fixed(0); // tool bar Off in chamber mode 4, Off2
    else if (i >= 132 && i <= 135)
        b.HeldKeyPad(5, QStringLiteral("Events")); // range limits
    else if (i >= 147 && i <= 149)
        b.Fixed(0); // run control: start, hold, resume
    else
        b.Nothing();
}
