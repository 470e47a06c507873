#pragma once
#include <QString>

// The program folder holds the databases, the logs and profiler.ini. It is the folder of the running
// executable, or $MERVANE32_HOME when that is set (tests and installations use it).
QString ProgramFolder();

// The program name: the executable's file name without extension ("Mervane32" for the main program).
// Logs are named after it.
QString ProgramName();

// A path inside the program folder.
QString ProgramFile(const QString &name);
