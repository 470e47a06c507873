#pragma once
// The debug switches: a bit mask (GD_dblDebugSwitches) that turns on the session log and a few traces
// and test aids. The whole facility hangs on GB_blnDebugEnable, which this program never sets, so the
// command line is never read and the mask stays 0 unless the debug switch window changes it.
#include <QString>

// Reads the debug switches from the command line (the arguments after the program name, joined by
// single blanks). Without the enable flag, or with an empty command line, the mask becomes 0.
void PReadCommandLine(const QString &commandLine);
void PReadCommandLine(); // with the program's own arguments

// The mask after applying a command line to it: the upper-cased line split at each single blank; more
// than 11 tokens or none leave the mask unchanged; every token that reads as a number 0..30 sets that
// bit, the others are skipped.
double FApplyDebugTokens(const QString &commandLine, double mask);

// Switch n (0..31) of the current mask, the mask taken as a 32-bit integer.
bool FDebugSwitch(int bit);

// The file a chamber's debug dump goes to: program folder / name + "_DBG.log". The name must be a bare
// file name: one holding a path separator (or nothing at all) gives an empty path, which the log
// writers drop, so a dump can never be steered outside the program folder.
QString FDebugDumpFile(const QString &name);
