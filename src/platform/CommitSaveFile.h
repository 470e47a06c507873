#pragma once
class QSaveFile;

// Puts what was written to file in place under its name, but only when all of it reached the disk.
// A small file never leaves the write buffer before commit(), and commit() flushes that buffer on
// closing yet puts the file in place even when the flush fails (a full disk): an empty or cut file
// would take the old one's place and the save would count as done. Flushed first, such a failure
// returns false: the old file stays as it was, the copy is dropped when file goes, and file.error()
// and file.errorString() hold the system's reason (ResourceError, "No space left on device").
bool CommitSaveFile(QSaveFile &file);
