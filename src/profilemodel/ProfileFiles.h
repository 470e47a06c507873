#pragma once
// The two files a profile is kept in.
//
// Chamber profile file (*.mvp): the ProfileDataString of the list with every CR written as CR LF,
// then one more CR LF, so every file ends with an empty line (an empty profile: CR LF alone). Values
// are internal values. On reading, a line is taken only when another line follows it (the last line
// is never read); a line whose first field is LIMITS (any case) is skipped; every other line needs 25
// numeric fields (more are ignored); steps are renumbered by position and steps beyond the 1000th are
// dropped.
//
// Tavrel V profile file (*.tvp): a header "= QYVINFO 1 0 0 <unit>" (0 Celsius, 1 Fahrenheit: the unit
// shown when it was written), then one line per step, "=STP 0" and the position, the type and the
// step's values as whole numbers of tenths in that unit, each written as the old Str writes a number
// (one blank before a value that is not negative). No end marker, no empty last line.
//
// Which kind a path names follows from the text after the first "." of the whole path: "TVP" in any
// case is a Tavrel V file, anything else (a path without "." included) a chamber profile file.
#include <QByteArray>
#include <QString>

#include "profilemodel/ProfileLimits.h"
#include "profilemodel/clsProfileList.h"

bool IsTvpPath(const QString &path);
// True when the file exists and is not empty.
bool FileHasContent(const QString &path);

QByteArray MvpFileBytes(const clsProfileList &list);
// Appends the steps of a chamber profile file to list. False at the first line that cannot be read;
// the steps appended before it stay.
bool ReadMvpBytes(const QByteArray &bytes, clsProfileList &list);

// The Tavrel V file of the list in the unit of display. A scaled value outside the 16-bit range
// throws std::overflow_error; a conversion failure its own error.
QByteArray TvpFileBytes(const clsProfileList &list, const ProfileDisplay &display);
// Appends the steps of a Tavrel V file to list. The file's header sets the unit its temperatures are
// read in (for the rest of the read only; display itself is a copy); set points of temperature
// channels come back in Celsius. False at the first line that cannot be read (an empty line, too few
// fields, a step number or type that is no number or does not fit 16 bits); the steps appended before
// it stay.
bool ReadTvpBytes(const QByteArray &bytes, clsProfileList &list, ProfileDisplay display);
