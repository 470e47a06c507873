#include "platform/CommitSaveFile.h"

#include <QSaveFile>

bool CommitSaveFile(QSaveFile &file)
{
    // A disk that takes part of the buffer gives Qt a short count and no reason (a bare WriteError,
    // "Unknown error"); flushing what is left meets the error itself and records it. Should room have
    // come free in between, the rest follows the part written and the file is whole.
    // No cancelWriting() after a failure: it would put its own text in place of the reason.
    return (file.flush() || file.flush()) && file.commit();
}
