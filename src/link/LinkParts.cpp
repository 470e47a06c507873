#include "link/LinkParts.h"

#include "core/ProgramParts.h"
#include "link/PortForm.h"
#include "link/drivers/gpib/frmPortGPIB.h"
#include "link/drivers/gpib/frmPortGPIB_SVR.h"
#include "link/drivers/modtcp/frmPortModTCP.h"
#include "link/drivers/pclink/frmPortPCLINK.h"
#include "link/drivers/serial/frmPortSerialMod.h"
#include "link/drivers/shared/frmPortRS232_SVR.h"
#include "link/drivers/shared/frmPortTCPIP_SVR.h"
#include "link/drivers/tcpip/frmPortTCPIP.h"

void RegisterLinkParts()
{
    using K = PortForm::Kind;
    auto &makers = Parts().portDrivers;
    makers[K::TCPIP] = [] { return new frmPortTCPIP; };
    makers[K::PCLINK] = [] { return new frmPortPCLINK; };
    makers[K::RS232Mod] = [] { return new frmPortRS232Mod; };
    makers[K::RS485Mod] = [] { return new frmPortRS485Mod; };
    makers[K::GPIB] = [] { return new frmPortGPIB; };
    makers[K::ModTCP] = [] { return new frmPortModTCP; };
    makers[K::RS232_SVR] = [] { return new frmPortRS232_SVR; };
    makers[K::TCPIP_SVR] = [] { return new frmPortTCPIP_SVR; };
    makers[K::GPIB_SVR] = [] { return new frmPortGPIB_SVR; };
}
