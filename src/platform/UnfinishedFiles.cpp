#include "platform/UnfinishedFiles.h"

#include <QList>

#include <mutex>

#include <unistd.h>

namespace
{

struct Record {
    std::mutex lock;
    QList<QByteArray> paths;
};

Record &record()
{
    static Record r;
    return r;
}

} // namespace

void RecordUnfinishedFile(const QByteArray &path)
{
    Record &r = record();
    const std::lock_guard guard(r.lock);
    r.paths.append(path);
}

void ForgetUnfinishedFile(const QByteArray &path)
{
    Record &r = record();
    const std::lock_guard guard(r.lock);
    r.paths.removeOne(path);
}

void RemoveUnfinishedFiles()
{
    Record &r = record();
    const std::lock_guard guard(r.lock);
    for (const QByteArray &path : std::as_const(r.paths))
        ::unlink(path.constData());
    r.paths.clear();
}
