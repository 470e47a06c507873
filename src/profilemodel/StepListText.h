#pragma once
// What the editor's step list shows: the column headers and the nine cells of one step's row.
#include <QString>
#include <QStringList>

#include "profilemodel/ProfileLimits.h"
#include "profilemodel/clsSTEP.h"

// The nine column headers: "Step Num", "Step Type", the two channel headers ("N/A"; "Ch n C" or
// "Ch n F" for a temperature channel by the unit shown; "Ch n %"; "Ch n T"), "Time", "Jump To",
// "Jump Count", "Events", "Waitfor Event".
QStringList StepListHeaders(const ProfileDisplay &display);
// Column widths in twips, in header order.
const QList<int> &StepListColumnTwips();

// The name of a step type ("Ramp", "Loop", "Hold", "Start", "Stop"); empty for any other number.
QString StepTypeName(qint16 type);

// The nine cells of a step's row; cells a type does not use are empty.
QStringList StepRowCells(const clsSTEP &step, const ProfileDisplay &display);
