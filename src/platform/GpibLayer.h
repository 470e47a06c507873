#pragma once
// The GPIB layer: the ib-call surface of the GPIB driver library that the GPIB port drivers were
// written against, over one of three backends chosen once per process (again after a release):
//
//   MERVANE32_GPIB=sim:<socket>   the simulated bus served by mervane32-sim --mode gpib
//   libgpib.so.0 loads            the Linux GPIB library, loaded at run time
//   neither                       every call fails with ERR set and iberr ENEB (no such board)
//
// Every call leaves its status in the thread's status words (ThreadIbsta, ThreadIberr,
// ThreadIbcntl), which the caller tests at once, as the drivers did with ibsta and iberr. The first
// call registers those words (a program-wide mark); the main window releases them at exit with
// UnregisterGpibGlobalsForThread, which also lets go of the backend.
//
// Descriptors: a board is addressed by its index (0 names GPIB0); ibdev hands out device
// descriptors that never collide with a board index.
#include <QByteArray>
#include <QString>

#include <memory>

// ibsta bits the drivers look at.
constexpr int IbstaERR = 0x8000;
constexpr int IbstaTIMO = 0x4000;
constexpr int IbstaEND = 0x2000;
constexpr int IbstaCMPL = 0x0100;

// iberr values.
enum GpibError {
    EDVR = 0, // system error (the backend could not be reached)
    ECIC = 1, // not controller-in-charge
    ENOL = 2, // no listener on the bus
    EADR = 3, // not addressed correctly
    EARG = 4, // invalid argument
    ESAC = 5, // not system controller
    EABO = 6, // I/O aborted (time-out)
    ENEB = 7, // no such board
    EDMA = 8, // DMA error
    EOIP = 10, // asynchronous I/O in progress
    ECAP = 11, // no capability
    EFSO = 12, // file system error
    EBUS = 14, // bus error
    ESTB = 15, // status byte lost
    ESRQ = 16, // SRQ stuck
    ETAB = 20, // table problem
};

// ibconfig / ibask options used here.
constexpr int IbcTMO = 3;
constexpr int IbcAUTOPOLL = 7;
constexpr int IbcEOSrd = 12;
constexpr int IbcEOSwrt = 13;
constexpr int IbcEOSchar = 15;
constexpr int IbcTIMING = 17;
constexpr int IbaPAD = 1;
constexpr int IbaBNA = 0x200;

// Time-out codes of ibdev / IbcTMO.
constexpr int T3s = 12;
constexpr int T10s = 13;
// Milliseconds of a time-out code (0 for TNONE and unknown codes).
int GpibTimeoutMs(int code);

int ibdev(int board, int pad, int sad, int tmo, int eot, int eos);
int ibconfig(int ud, int option, int value);
int ibask(int ud, int option, int *value);
int ibclr(int ud);
int ibcmd(int ud, const void *buf, long count);
int ibwrt(int ud, const void *buf, long count);
int ibrd(int ud, void *buf, long count);
int ibsre(int ud, int v);
int ibonl(int ud, int v);
void SendIFC(int board);

// The status words of the last call on this thread.
int ThreadIbsta();
int ThreadIberr();
long ThreadIbcntl();

// Sets the program-wide mark; every ib call does it on its own.
void RegisterGpibGlobalsForThread();
// True once an ib call has run and until UnregisterGpibGlobalsForThread.
bool GpibGlobalsRegistered();
// Clears the mark and releases the backend (closes the simulated bus, unloads the library). Safe to
// call when nothing was registered. The next ib call chooses a backend afresh.
void UnregisterGpibGlobalsForThread();

// What one call reports.
struct GpibCall {
    int sta = 0;
    int err = 0;
    long cnt = 0;
};

// A backend carries out the calls; the layer keeps the status words.
class GpibBackend
{
public:
    virtual ~GpibBackend() = default;
    virtual QString Name() const = 0;
    // Returns the device descriptor, or -1.
    virtual int Dev(int board, int pad, int sad, int tmo, int eot, int eos, GpibCall &r) = 0;
    virtual void Config(int ud, int option, int value, GpibCall &r) = 0;
    virtual void Ask(int ud, int option, int *value, GpibCall &r) = 0;
    virtual void Clr(int ud, GpibCall &r) = 0;
    virtual void Cmd(int ud, const QByteArray &bytes, GpibCall &r) = 0;
    virtual void Wrt(int ud, const QByteArray &bytes, GpibCall &r) = 0;
    // At most count bytes; r.cnt is the number read.
    virtual QByteArray Rd(int ud, long count, GpibCall &r) = 0;
    virtual void Sre(int ud, int v, GpibCall &r) = 0;
    virtual void Onl(int ud, int v, GpibCall &r) = 0;
    virtual void IFC(int board, GpibCall &r) = 0;
};

// The backend the environment chooses (see above).
std::unique_ptr<GpibBackend> GpibMakeBackend();
// Installs a backend in place of the chosen one (tests); nullptr returns to the environment's choice.
void GpibUseBackend(std::unique_ptr<GpibBackend> backend);
// The name of the backend in use ("none", "sim:<socket>", "libgpib.so.0"); chooses one if needed.
QString GpibBackendName();

// The backends, for GpibMakeBackend and the tests.
std::unique_ptr<GpibBackend> GpibNoBoardBackend();
std::unique_ptr<GpibBackend> GpibSimBackend(const QString &socketPath);
// nullptr when the library does not load or lacks a call the drivers need.
std::unique_ptr<GpibBackend> GpibLibraryBackend(const QString &library = QStringLiteral("libgpib.so.0"));
