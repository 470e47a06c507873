#pragma once
// Texts of the port layer's status and error codes. Every port driver reports link states and
// failures as one number (first field of a port status text, or the code of an "Error:" reply); the
// chamber window, its message list and the port wizard show the text these functions give for it.
//
// The code space is cut into blocks, one per family of drivers:
//   10000-19999  Modbus RTU master results (serial drivers)      FGetModbusSerialErrMsg
//   20000-29999  GPIB driver error numbers                         FGetGPIBErrMsg
//   30000-39999  serial port control events and errors             FGetCommCtlErrMsg
//   40000-49999  RS-485 block (no driver reports one)              FGetRS485ErrMsg
//   50000-59999  TCP client socket states, 50010 connection error  FGetTCPIPErrMsg
//   60000-79999  Modbus TCP master results and socket errors       FGetModbusTCPErrMsg
//   80000-89999  PC-LINK end codes and reply checks                FGetPCLinkErrMsg
//   90000-90008, 90101-90105, 99999  the port layer's own codes   FGetErrCodeMsg
//
// All of these are pure: no state, no I/O, they never throw, and every code yields a text (possibly
// empty). The detail is the text that came with the code (an "Error:" reply's text field).

#include <QString>

// The text of any port status code. Codes of the blocks go to the block's function; the own codes
// append the detail where it explains the failure; anything else gives "Code -  <code>  -  ***** "
// and the detail, the code in decimal, or as 32-bit upper-case hexadecimal when negative.
QString FGetErrCodeMsg(qint32 code, const QString &detail = QString());

// The block functions; each is meant for codes of its own block. Only the Modbus TCP block uses the
// detail (a socket error's description from the driver).
QString FGetModbusSerialErrMsg(qint32 code, const QString &detail = QString());
QString FGetGPIBErrMsg(qint32 code, const QString &detail = QString());
QString FGetCommCtlErrMsg(qint32 code, const QString &detail = QString());
QString FGetRS485ErrMsg(qint32 code, const QString &detail = QString());
QString FGetTCPIPErrMsg(qint32 code, const QString &detail = QString());
QString FGetModbusTCPErrMsg(qint32 code, const QString &detail = QString());
QString FGetPCLinkErrMsg(qint32 code, const QString &detail = QString());

// The listen address byte of a GPIB primary address: 32 + address for 1 to 30, else 0.
qint32 FGetGPIBListenAddr(qint32 address);
