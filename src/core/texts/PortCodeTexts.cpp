#include "core/texts/PortCodeTexts.h"

#include "core/texts/CodeTable.h"
#include "platform/TextRules.h"

namespace
{

// The form a block gives for codes past its last row, where the driver family may one day report
// more than this program knows.
QString unsupported(qint64 code)
{
    return QStringLiteral("Unsupported Error Code ... (Code: ") + QString::number(code)
        + QStringLiteral(") ..");
}

bool inRange(qint64 code, qint64 low, qint64 high)
{
    return code >= low && code <= high;
}

// Results of the Modbus RTU master: the Modbus exception codes, then the master's own failures.
constexpr CodeTextRow kModbusSerial[] = {
    { 10000, "Modbus Error Offset" },
    { 10001, "Modbus Error -  Illegal Function" },
    { 10002, "Modbus Error -  Illegal Data Address" },
    { 10003, "Modbus Error -  Illegal Data Value" },
    { 10004, "Modbus Error -  Failure in Associated Device" },
    { 10005, "Modbus Error -  Acknowledge" },
    { 10006, "Modbus Error -  Busy, rejected message" },
    { 10007, "Modbus Error -  Bad Command Syntax " },
    { 10256, "Comm timeout ..." },
    { 10512, "Error reading comm port -  " },
    { 11280, "Unable to open comm port -  " },
    { 11536, "Error writing to comm port -  " },
    { 14608, "Illegal function for broadcast address." },
    { 14864, "Termination requested." },
    { 15120, "Checksum error." },
    { 15376, "Invalid function number." },
    { 15632, "Invalid communications adapter." },
};

// 20000 + the GPIB driver's error number.
constexpr CodeTextRow kGpib[] = {
    { 20000, "EDVR - GPIB System Error" },
    { 20001, "ECIC -  GPIB Interface Not Controller-In-Charge " },
    { 20002, "ENOL -  No Listeners on the GPIB Interface " },
    { 20003, "EADR -  GPIB Interface Not Addressed correctly " },
    { 20004, "EARG -  Invalid argument to function call " },
    { 20005, "ESAC -  GPIB Interface not System Controller as required " },
    { 20006, "EABO -  I/O operation aborted (Timeout)" },
    { 20007, "ENEB -  None existent GPIB Interface" },
    { 20008, "EDMA -  DMA Error " },
    { 20010, "EOIP -  Asynchonous I/O in progress " },
    { 20011, "ECAP -  No capability for operation " },
    { 20012, "EFSO -  File System Error " },
    { 20014, "EBUS -  GPIB Interface bus error" },
    { 20015, "ESTB -  Serial poll status byte queue overflow" },
    { 20016, "ESRQ -  SRQ stuck in ON postion" },
    { 20020, "ETAB -  Table position" },
    { 20021, "GPIB Interface OK " },
    { 20022, "UnHandled Error " },
};

// 30000 + the serial port control's property errors (380-394), communication events (1001-1011)
// and errors (8000-8021).
constexpr CodeTextRow kCommCtl[] = {
    { 30380, "Invalid property value" },
    { 30383, "Property is read-only" },
    { 30394, "Property is read-only" },
    { 31001, "A Break was received. ---> " },
    { 31004, "Framing Error ---> " },
    { 31006, "Data Lost. " },
    { 31008, "Receive buffer overflow. ---> " },
    { 31009, " Parity Error. ---> " },
    { 31010, " Transmit buffer full. ---> " },
    { 31011, " [Unexpected error retrieving DCB]. ---> " },
    { 38000, "Operation not valid while the port is opened" },
    { 38001, "Timeout value must be greater than zero" },
    { 38002, "Invalid Port Number" },
    { 38003, "Property available only at run time" },
    { 38004, "Property is read only at runtime" },
    { 38005, "Port already open" },
    { 38006, "The device identifier is invalid or unsupported" },
    { 38007, "The Device 's baud rate is unsupported" },
    { 38008, "The specified byte size is invalid" },
    { 38009, "The default parameters are in error" },
    { 38010, "The hardware is not available (locked by another device)" },
    { 38011, "The function cannot allocate the queues" },
    { 38012, "The device is not open" },
    { 38013, "The device is already open" },
    { 38014, "Could not enable comm notification" },
    { 38015, "Could not set comm state" },
    { 38016, "Could not set comm event mask" },
    { 38018, "Operation valid only when the port is open" },
    { 38019, "Device Busy" },
    { 38020, "Error reading comm device" },
    { 38021, "Internal error retrieving device control block for the port" },
};

// 50000 + the TCP client socket's state (0-9); 50010 is the drivers' connection error.
constexpr CodeTextRow kTcpIp[] = {
    { 50000, "Disconnected" },
    { 50001, "Open" },
    { 50002, "Listening" },
    { 50003, "Connection Pending" },
    { 50004, "Resolving Host" },
    { 50005, "Host resolved" },
    { 50006, "Connecting" },
    { 50007, "Connected" },
    { 50008, "Peer is closing the connection..." },
    { 50009, "TCP Error - Disconnecting" },
    { 50010, "TCP/IP Connection Error - " },
};

// 60000 + the Modbus TCP master's result, then 60000 + a Windows Sockets error number, the numbers
// the socket layer reports its failures with.
constexpr CodeTextRow kModbusTcp[] = {
    { 60000, "Modbus Error Offset" },
    { 60001, "Modbus Error -  Illegal Function" },
    { 60002, "Modbus Error -  Illegal Data Address" },
    { 60003, "Modbus Error -  Illegal Data Value" },
    { 60004, "Modbus Error -  Failure in Associated Device" },
    { 60005, "Modbus Error -  Acknowledge" },
    { 60006, "Modbus Error -  Busy, rejected message" },
    { 60007, "Modbus Error -  NAK - Negative Acknowledgement " },
    { 60008, "Modbus Error -  Memory Parity Error " },
    { 60247, "Broadcast not supported ..." },
    { 60248, "Attached Device Response timeout ..." },
    { 60249, "Garbage In response ..." },
    { 60250, "Response exceeds buffer length ..." },
    { 60251, "Bad CRC / LRC ..." },
    { 60252, "Unexpected slave ID in response ..." },
    { 60253, "Unexpected response code ..." },
    { 60254, "Reserved Exception code ..." },
    { 60255, "Ok response " },
    { 60256, "Error TCP IP connection timeout ..." },
    { 60512, "Error TCP IP receive timeout ..." },
    { 60768, "Error TCP IP Send timeout ..." },
    { 61280, "Unable to open eChamber port -  " },
    { 61536, "Error writing to eChamber port -  " },
    { 64608, "Illegal function for broadcast address." },
    { 64864, "Termination requested." },
    { 65120, "Checksum error." },
    { 65376, "Invalid function number." },
    { 65632, "Error Invalid TCP IP socket creation ..." },
    { 70004, "Interupted Function Call" },
    { 70013, "Permission Denied" },
    { 70014, "Bad Address" },
    { 70022, "Invalid Arguement" },
    { 70024, "Too Many open files" },
    { 70035, "Resource temporarily unavailable" },
    { 70036, "Operation now in progress" },
    { 70037, "Operation already in progress" },
    { 70038, "Socket operation on non-socket." },
    { 70039, "Destination address required." },
    { 70040, "Message too long." },
    { 70041, "Protocol wrong type for socket." },
    { 70042, "Bad protocol option." },
    { 70043, "Protocol not supported." },
    { 70044, "Socket type not supported." },
    { 70045, "Operation not supported." },
    { 70046, "Protocol family not supported." },
    { 70047, "Address family not supported by protocol family." },
    { 70048, "Address already in use." },
    { 70049, "Cannot assign requested address." },
    { 70050, "Network is down." },
    { 70051, "Network is unreachable." },
    { 70052, "Network dropped connection on reset." },
    { 70053, "Software caused connection abort." },
    { 70054, "Connection reset by peer." },
    { 70055, "No buffer space available." },
    { 70056, "Socket is already connected." },
    { 70057, "Socket is not connected." },
    { 70058, "Cannot send after socket shutdown." },
    { 70060, "Connection timed out." },
    { 70061, "Connection refused." },
    { 70064, "Host is down." },
    { 70065, "No route to host." },
    { 70067, "Too many processes." },
    { 70091, "Network subsystem is unavailable." },
    { 70092, "WINSOCK.DLL version out of range." },
    { 70093, "Successful WSAStartup not yet performed." },
    { 70094, "Graceful shutdown in progress." },
    { 70109, "Class type not found." },
    { 71001, "Host not found." },
    { 71002, "Non-authoritative host not found." },
    { 71003, "This is a non-recoverable error." },
    { 71004, "Valid name, no data record of requested type." },
};

// Codes whose whole text is the description the driver passed along.
constexpr qint32 kModbusTcpDetailOnly[] = { 65888, 68192, 69472 };

// 80000 + the two-digit end code of a controller's PC-LINK error reply, then the drivers' own checks
// of PC-LINK replies (80200-80210).
constexpr CodeTextRow kPcLink[] = {
    { 80002, "Command Error. " },
    { 80003, "Internal register specification error. " },
    { 80004, "Out of setting range. " },
    { 80005, "Number of data error. " },
    { 80006, "Monitor error. " },
    { 80008, "Parameter Error. " },
    { 80042, "Sum error. " },
    { 80043, "Internal buffer overflow. " },
    { 80044, "Timeout between received characters." },
    { 80200, "Bad Address Out of Range." },
    { 80201, "Bad command sent, not enough parameters." },
    { 80202, "Bad response format, missing STX or ETX." },
    { 80203, "Bad command parse, missing comma." },
    { 80204, "Bad command parse, missing space." },
    { 80205, "Bad response packet, zero length." },
    { 80206, "Bad response packet, address, not same." },
    { 80207, "Bad response packet, checksum calculation." },
    { 80208, "Bad response packet, data calculation." },
    { 80209, "Bad response format, not enough data." },
    { 80210, "Controller Timeout ...." },
};

// The port layer's own states and command errors. The detail follows the text directly where it
// names what failed (the command sent, the reply received).
struct OwnCodeRow {
    qint32 code;
    const char *text;
    bool withDetail;
};

constexpr OwnCodeRow kOwnCodes[] = {
    { 90000, "Ready", false },
    { 90001, "Bad Port Parmameter Settings ", false },
    { 90002, "Port Already Opened.  Not Enabled ", false },
    { 90003, "Port is Busy - Command Not Processed", false },
    { 90004, "Connected", false },
    { 90005, "Port Interface Error", false },
    { 90006, "Port Setup Error", false },
    { 90007, "Disconnected", false },
    { 90008, "Communicationn Error in port Setup - Comm Object---> ", true },
    { 90101, "Bad Command Syntax - Check Command -> ", true },
    { 90102, "Command fails Bounds Checking ---> ", false },
    { 90103, "Chamber Does not Respond ---> ", false },
    { 90104, "Chamber Response NOT Recognized ---> ", true },
    { 90105, "Bad Command Sent --->", true },
    { 99999, "Empty Response .....", true },
};

} // namespace

QString FGetModbusSerialErrMsg(qint32 code, const QString &)
{
    if (inRange(code, 15633, 19999))
        return unsupported(code);
    return CodeTextOr(kModbusSerial, code, QString());
}

QString FGetGPIBErrMsg(qint32 code, const QString &)
{
    if (inRange(code, 20023, 29999))
        return unsupported(code);
    return CodeTextOr(kGpib, code, QString());
}

QString FGetCommCtlErrMsg(qint32 code, const QString &)
{
    if (inRange(code, 38022, 39999))
        return unsupported(code);
    return CodeTextOr(kCommCtl, code, QString());
}

QString FGetRS485ErrMsg(qint32, const QString &)
{
    return QStringLiteral("RS485 Error Block .... ");
}

QString FGetTCPIPErrMsg(qint32 code, const QString &)
{
    if (const char *text = CodeTextOf(kTcpIp, code))
        return QString::fromUtf8(text);
    if (inRange(code, 50011, 59999))
        return QStringLiteral("Code -  ") + QString::number(code - 50000) + QStringLiteral("  -    ");
    return QString();
}

QString FGetModbusTCPErrMsg(qint32 code, const QString &detail)
{
    if (const char *text = CodeTextOf(kModbusTcp, code))
        return QString::fromUtf8(text);
    for (qint32 c : kModbusTcpDetailOnly)
        if (c == code)
            return detail;
    if (inRange(code, 71005, 79999))
        return unsupported(qint64(code) - 60000);
    if (!detail.isEmpty())
        return detail;
    return QStringLiteral("Unsupported Error Code ... (Code:") + QString::number(code);
}

QString FGetPCLinkErrMsg(qint32 code, const QString &)
{
    if (inRange(code, 80211, 89999))
        return unsupported(code);
    return CodeTextOr(kPcLink, code, QString());
}

QString FGetErrCodeMsg(qint32 code, const QString &detail)
{
    if (inRange(code, 10000, 19999))
        return FGetModbusSerialErrMsg(code);
    if (inRange(code, 20000, 29999))
        return FGetGPIBErrMsg(code);
    if (inRange(code, 30000, 39999))
        return FGetCommCtlErrMsg(code);
    if (inRange(code, 40000, 49999))
        return FGetRS485ErrMsg(code);
    if (inRange(code, 50000, 59999))
        return FGetTCPIPErrMsg(code);
    if (inRange(code, 60000, 79999))
        return FGetModbusTCPErrMsg(code, detail);
    if (inRange(code, 80000, 89999))
        return FGetPCLinkErrMsg(code);
    for (const OwnCodeRow &row : kOwnCodes)
        if (row.code == code)
            return QString::fromUtf8(row.text) + (row.withDetail ? detail : QString());
    const QString number = code >= 0 ? QString::number(code) : Hex32(code);
    return QStringLiteral("Code -  ") + number + QStringLiteral("  -  ***** ") + detail;
}

qint32 FGetGPIBListenAddr(qint32 address)
{
    // Listener addresses on the bus are the primary address with bit 5 set (MLA = 0x20 + PAD).
    return address >= 1 && address <= 30 ? 32 + address : 0;
}
