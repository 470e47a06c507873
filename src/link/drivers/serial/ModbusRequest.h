#pragma once
// Pure helpers of the Modbus RTU mode of the serial drivers: the range check of one request and the
// reply texts of a completed transaction. No device, no timer.
#include <QString>
#include <QStringList>
#include <QVector>

// The fields of a Modbus request (the command string split on ":"), checked in index order: 0 slave
// 1-247, 1 function exactly 3 or 6, 2 start register 0-32767, 3 count 1-32, 4 value or tag
// -32768-32767; later fields are not looked at and missing ones pass. Answers -1 when all present
// fields are in range, else the index of the first that is not.
qint16 VBoundCheck(const QStringList &fields);

// The reply text of a completed transaction for the request fields: "OK:<tag>:v0,v1,..." for a read,
// "Write:0" for a write, "Error:<10000+result>:ADDR- <register>" when the master reported a result.
QString FModbusReply(const QStringList &fields, int function, int result, const QVector<qint16> &values);

// A request as the detail of an error reply. The request's own ":" would make the reply look like a
// longer text that the chamber window neither logs nor counts as a failure; blanks keep it readable.
QString FModbusDetail(const QString &command);
