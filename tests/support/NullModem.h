#pragma once
#include <QString>

#include <atomic>
#include <thread>

// Two pseudo-terminals joined like a null-modem cable: bytes written to one end's device arrive at
// the other end's device. A thread copies between the two masters; both slave devices are raw.
class NullModem
{
public:
    NullModem();
    ~NullModem();
    NullModem(const NullModem &) = delete;
    NullModem &operator=(const NullModem &) = delete;

    bool ok() const { return m_ok; }
    QString pathA() const { return m_pathA; }
    QString pathB() const { return m_pathB; }
    // Bytes that crossed the cable, for tests that check what went over the wire.
    long long bytesAtoB() const { return m_aToB; }
    long long bytesBtoA() const { return m_bToA; }

private:
    void run();
    int m_masterA = -1, m_masterB = -1, m_slaveA = -1, m_slaveB = -1;
    QString m_pathA, m_pathB;
    bool m_ok = false;
    std::atomic<bool> m_stop{false};
    std::atomic<long long> m_aToB{0}, m_bToA{0};
    std::thread m_thread;
};

// One pty pair: the slave device path for the program under test, the master fd for the test.
class PtyPair
{
public:
    PtyPair();
    ~PtyPair();
    bool ok() const { return m_master >= 0; }
    int master() const { return m_master; }
    QString slavePath() const { return m_path; }

private:
    int m_master = -1, m_slave = -1;
    QString m_path;
};
