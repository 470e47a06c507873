#pragma once
// A real file system that fills up: a small tmpfs mounted on a temporary folder for as long as the
// object lives, and a filler file that takes every byte left on it. Mounting needs root; where it is
// refused, Mounted() is false and Refusal() says why, for the test's GTEST_SKIP.
#include <QString>
#include <QTemporaryDir>

class SmallTmpfs
{
public:
    // size as mount(8) takes it ("2m").
    explicit SmallTmpfs(const char *size = "2m");
    ~SmallTmpfs();
    SmallTmpfs(const SmallTmpfs &) = delete;
    SmallTmpfs &operator=(const SmallTmpfs &) = delete;

    bool Mounted() const { return m_mounted; }
    QString Refusal() const { return m_refusal; }
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

    // Takes everything left of the file system with a filler file; false when it could not be made.
    bool Fill();
    // Gives the filler's room back.
    bool Free();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_refusal;
};
