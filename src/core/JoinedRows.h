#pragma once
// The joined text lists the configuration database object hands out (fields joined by "|", every
// record ended by a carriage return), read back record by record, and the cleaning of the names that
// go into them. A stored text holding a separator would shift every later field of its record, so a
// reader takes only records with exactly the fields it expects, and names lose their separators where
// they are entered.
#include <QList>
#include <QString>
#include <QStringList>

// The field counts of the lists (clsDBMain's list functions name the fields).
inline constexpr int kChamberListFields = 6; // ID|Name|Description|Controller|Status|AutoLoad
inline constexpr int kAutoLoadListFields = 4; // ID|Name|Description|AutoLoad
inline constexpr int kSystemPortFields = 6; // Group Name|Method Name|CommMethodID|Port|Settings|Port ID
inline constexpr int kCommPortFields = 6; // Port ID|Group Name|Method Name|Port|Settings|CommProgramID
// Port ID|Group Name|Method Name|Port|Settings|CommMethodID|CommProgramID
inline constexpr int kDefinedPortFields = 7;
inline constexpr int kGpibCardFields = 5; // Port ID|Group Name|Method Name|PortSetup|CommMethodID

// The records of list with exactly fields fields each; empty records are skipped, and a record with
// another count is left out (and logged) rather than read with its fields shifted.
QList<QStringList> FSplitRecords(
    const QString &list, int fields, QChar fieldSep = u'|', QChar rowEnd = u'\r');

// A name as the lists can carry it: the field separator "|" and line ends and other control characters
// are removed. (The auto-load list's "," is blanked where that list is built.)
QString FCleanListName(const QString &name);
