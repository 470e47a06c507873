#pragma once
#include <QByteArray>

// Files the program writes under a temporary name and puts in place under their own name only when
// whole, recorded for as long as they are being written. A long write that lets window events run
// between its parts (a log export) is still on the stack when the program ends in order at the
// system's request or on a fatal error; that end does not unwind the stack, so the writer's own
// clean-up never runs. The end removes the files still recorded here instead (PEndProgram), and an
// earlier file under the name stays as it was.
void RecordUnfinishedFile(const QByteArray &path);
// The file was put in place or removed by its writer.
void ForgetUnfinishedFile(const QByteArray &path);
// Removes every file still recorded and forgets them all.
void RemoveUnfinishedFiles();
