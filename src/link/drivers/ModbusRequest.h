#pragma once
// The Modbus requests of the serial drivers (Modbus RTU) and the Modbus TCP driver: the range check of
// one command string, the request it describes, and the reply texts of a completed transaction. Pure
// text work; each driver owns its master.
#include <QString>
#include <QStringList>
#include <QVector>

// The fields of a Modbus request (the command string split on ":"), checked in index order: 0 slave
// 1-247, 1 function exactly 3 or 6, 2 start register 0-32767, 3 count 1-32, 4 value or tag
// -32768-32767; later fields are not looked at and missing ones pass. Answers -1 when all present
// fields are in range, else the index of the first that is not.
qint16 VBoundCheck(const QStringList &fields);

// One register read (function 3) or single-register write (function 6), from the command string
// "slave:function:start register:count:value or tag".
struct ModbusRequest {
    int slave = 0;
    int function = 0;
    int startRegister = 0;
    int count = 0;
    qint16 value = 0; // the value a write sends
};

// Checks the command's fields and fills the request: 0 when it can be sent, 90102 when a field is out
// of range (VBoundCheck), 90101 when it does not have exactly five fields.
qint32 FModbusRequest(const QStringList &fields, ModbusRequest *request);

// The reply text of a completed transaction for the request fields: "OK:<tag>:v0,v1,..." for a read,
// "Write:0" for a write, "Error:<10000+result>:ADDR- <register>" when the master reported a result.
QString FModbusReply(const QStringList &fields, int function, int result, const QVector<qint16> &values);

// A request as the detail of an error reply. The request's own ":" would make the reply look like a
// longer text that the chamber window neither logs nor counts as a failure; blanks keep it readable.
QString FModbusDetail(const QString &command);
