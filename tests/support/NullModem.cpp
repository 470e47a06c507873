#include "NullModem.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {
bool openRawPty(int *master, int *slave, QString *path)
{
    char name[256] = {};
    if (openpty(master, slave, name, nullptr, nullptr) != 0)
        return false;
    termios t{};
    tcgetattr(*slave, &t);
    cfmakeraw(&t);
    tcsetattr(*slave, TCSANOW, &t);
    *path = QString::fromLocal8Bit(name);
    return true;
}
} // namespace

NullModem::NullModem()
{
    m_ok = openRawPty(&m_masterA, &m_slaveA, &m_pathA) && openRawPty(&m_masterB, &m_slaveB, &m_pathB);
    if (m_ok)
        m_thread = std::thread([this] { run(); });
}

NullModem::~NullModem()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    for (int fd : {m_masterA, m_masterB, m_slaveA, m_slaveB})
        if (fd >= 0)
            ::close(fd);
}

void NullModem::run()
{
    char buf[4096];
    while (!m_stop) {
        pollfd fds[2] = {{m_masterA, POLLIN, 0}, {m_masterB, POLLIN, 0}};
        if (::poll(fds, 2, 50) <= 0)
            continue;
        if (fds[0].revents & POLLIN) {
            const ssize_t n = ::read(m_masterA, buf, sizeof buf);
            if (n > 0 && ::write(m_masterB, buf, n) == n)
                m_aToB += n;
        }
        if (fds[1].revents & POLLIN) {
            const ssize_t n = ::read(m_masterB, buf, sizeof buf);
            if (n > 0 && ::write(m_masterA, buf, n) == n)
                m_bToA += n;
        }
    }
}

PtyPair::PtyPair()
{
    if (!openRawPty(&m_master, &m_slave, &m_path))
        m_master = m_slave = -1;
}

PtyPair::~PtyPair()
{
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
}
