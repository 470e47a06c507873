#include "SmallTmpfs.h"

#include <QFile>

#include <sys/mount.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace
{
const QString kFiller = QStringLiteral("filler");
} // namespace

SmallTmpfs::SmallTmpfs(const char *size)
{
    const QByteArray where = QFile::encodeName(m_dir.path());
    const QByteArray options = QByteArray("size=") + size;
    if (::mount("tmpfs", where.constData(), "tmpfs", 0, options.constData()) == 0)
        m_mounted = true;
    else
        m_refusal
            = QStringLiteral("no tmpfs can be mounted here: ") + QString::fromLocal8Bit(std::strerror(errno));
}

SmallTmpfs::~SmallTmpfs()
{
    // Detached: a connection the test left open must not keep the mount, nor fail the test.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

bool SmallTmpfs::Fill()
{
    std::FILE *f = std::fopen(QFile::encodeName(file(kFiller)).constData(), "wb");
    if (!f)
        return false;
    // Block by block, each pushed to the file system, until it refuses one: a write that stays in
    // the stream's buffer would hide the last free bytes.
    const QByteArray block(4096, '\0');
    while (std::fwrite(block.constData(), 1, size_t(block.size()), f) == size_t(block.size())
        && std::fflush(f) == 0) { }
    const bool full = errno == ENOSPC;
    std::fclose(f);
    return full;
}

bool SmallTmpfs::Free()
{
    return QFile::remove(file(kFiller));
}
