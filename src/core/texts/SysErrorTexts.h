#pragma once
// Texts of system error numbers, shown when a support document cannot be opened and when the database
// engine met an error of the operating system (DbFailure). The numbers are those of the system error
// table the program's messages were written against (2 file not found, 5 access denied, 112 disk
// full, ...); the texts, with their line end, are kept here for the errors this program can meet, so
// the messages read as before.

#include <QString>

// 15000 (the data-log store's "log table not open"): "15000, Log Table not Open.".
// A known number: "Error: <HEX>, " and its text, which ends in CR LF.
// Any other: "Error: <HEX>, Error Not found.". HEX is upper case without leading zeros, a negative
// number as its 32-bit two's complement.
QString FGetSysErrorMsg(qint32 code);

// The system's own text of a system error number without its line end; empty when the number has
// none here (15000 included). For texts that sit inside a message of their own.
QString FSysErrorText(qint32 code);

// The system error number that stands for a C library errno value (ENOENT -> 2, EACCES -> 5,
// ENOSPC -> 112, ...), so that failures met on this platform show the same texts. An errno without
// an equivalent gives 0x20000000 + errno, a number of the application range that has no text.
qint32 FSysErrorFromErrno(int errnoValue);
