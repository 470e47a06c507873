#include "shell/ShellParts.h"

#include "shell/frmChamberStandIn.h"

void RegisterShellParts()
{
    PRegisterChamberStandIn();
}
