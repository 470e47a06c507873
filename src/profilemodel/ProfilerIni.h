#pragma once
// profiler.ini in the program folder: the step limits every editor shares (section LIMITS) and each
// chamber's display settings (section "C" + ChamberID: CH1Type, CH2Type, ShowCelcius). Values are
// read at most 19 characters long.
//
// Value text as written: Booleans "True"/"False"; numbers as the old Str writes them (" 500",
// "-200", " .5"), floats with at most 7 significant digits. As read: a Boolean is False when its text
// holds "false" in any case, else True (missing included); ShowCelcius is True only when its text holds
// "TRUE" in any case; a number is the leading number of the text (0 when none), a 16-bit field rounded
// half to even (a value beyond 16 bits is an overflow).
//
// Several editors learn of limits another editor wrote through LimitsGeneration: a writer increments it
// and records the new value as seen; each editor re-reads LIMITS when its seen value differs.
#include <QList>
#include <QPair>
#include <QString>

#include "profilemodel/ProfileLimits.h"

class PrivateProfile;

// The program-wide generation of the limits in profiler.ini; 0 at start, only grows.
extern qint32 LimitsGeneration;

// ProgramFolder()/profiler.ini.
QString ProfilerIniPath();

// The section of a chamber's display settings: "C" and the id ("C0" for the generic editor).
QString ChamberSectionName(qint32 chamberId);

// Default channel types by chamber mode; modes 7 and unknown modes leave both as they are.
void ChannelTypesForMode(qint32 chamberMode, qint16 &ch1, qint16 &ch2);

// The 23 LIMITS keys with their value texts, in the order they are written and read.
QList<QPair<QString, QString>> LimitsKeyValues(const ProfileLimitsType &limits);

// Reads the 23 keys of LIMITS into limits, in order (SPAllowCH1 and WFAllowCH1 are set true). A value
// that does not fit its field throws std::overflow_error; the fields read before it keep their new
// values.
void ReadLimitsSection(const PrivateProfile &ini, ProfileLimitsType &limits);

// The value texts of the readers above.
QString IniValue(const PrivateProfile &ini, const QString &section, const QString &key);
bool IniBoolean(const QString &text);
bool IniShowCelcius(const QString &text);
float IniFloat(const QString &text);
qint16 IniInt16(const QString &text);
QString IniNumberText(double value);

// Writes the LIMITS keys in one atomic replacement of the file (created with LIMITS alone when it is
// missing). False, with *error, when the file could not be written; it is then unchanged.
bool WriteLimitsSection(const QString &path, const ProfileLimitsType &limits, QString *error = nullptr);
// Writes a chamber's CH1Type, CH2Type and ShowCelcius, likewise.
bool WriteDisplaySection(
    const QString &path, qint32 chamberId, const ProfileDisplay &display, QString *error = nullptr);

// Removes every section of the chamber from profiler.ini: each header line that, trimmed of blanks
// and in capitals, reads "[C<id>]", with every line up to the next header. The file is replaced
// atomically; failures (no file, no write access) are passed over silently. Called when a chamber is
// deleted.
namespace ModProfilerConstants
{
void PDelChamberSection(qint32 chamberId);
}
