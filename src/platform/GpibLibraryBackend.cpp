// The Linux GPIB library, loaded at run time so that the program builds and runs on machines without
// it. Only the calls the drivers make are looked up; the library keeps its status words per thread and
// offers functions that read them (older builds only export the words themselves).
#include <QByteArray>
#include <QLoggingCategory>

#include <dlfcn.h>

#include "platform/GpibLayer.h"

Q_DECLARE_LOGGING_CATEGORY(lcGpib)

namespace
{

class Library : public GpibBackend
{
public:
    using IbDev = int (*)(int, int, int, int, int, int);
    using IbUdIntInt = int (*)(int, int, int);
    using IbAsk = int (*)(int, int, int *);
    using IbUd = int (*)(int);
    using IbUdInt = int (*)(int, int);
    using IbBufOut = int (*)(int, const void *, long);
    using IbBufIn = int (*)(int, void *, long);
    using Ifc = void (*)(int);
    using IntGetter = int (*)();
    using LongGetter = long (*)();

    static std::unique_ptr<Library> Load(const QString &name)
    {
        void *handle = ::dlopen(name.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            qCDebug(lcGpib) << "no GPIB library:" << ::dlerror();
            return nullptr;
        }
        auto lib = std::unique_ptr<Library>(new Library(handle, name));
        if (!lib->Resolve()) {
            qCWarning(lcGpib) << name << "lacks a call the GPIB drivers need";
            return nullptr;
        }
        return lib;
    }

    ~Library() override { ::dlclose(m_handle); }

    QString Name() const override { return m_name; }

    int Dev(int board, int pad, int sad, int tmo, int eot, int eos, GpibCall &r) override
    {
        const int ud = m_dev(board, pad, sad, tmo, eot, eos);
        Status(r);
        return ud;
    }
    void Config(int ud, int option, int value, GpibCall &r) override
    {
        m_config(ud, option, value);
        Status(r);
    }
    void Ask(int ud, int option, int *value, GpibCall &r) override
    {
        int v = 0;
        m_ask(ud, option, &v);
        if (value)
            *value = v;
        Status(r);
    }
    void Clr(int ud, GpibCall &r) override
    {
        m_clr(ud);
        Status(r);
    }
    void Cmd(int ud, const QByteArray &bytes, GpibCall &r) override
    {
        m_cmd(ud, bytes.constData(), long(bytes.size()));
        Status(r);
    }
    void Wrt(int ud, const QByteArray &bytes, GpibCall &r) override
    {
        m_wrt(ud, bytes.constData(), long(bytes.size()));
        Status(r);
    }
    QByteArray Rd(int ud, long count, GpibCall &r) override
    {
        QByteArray buf(int(qMax(0L, count)), '\0');
        m_rd(ud, buf.data(), count);
        Status(r);
        buf.truncate(int(qBound(0L, r.cnt, count)));
        return buf;
    }
    void Sre(int ud, int v, GpibCall &r) override
    {
        m_sre(ud, v);
        Status(r);
    }
    void Onl(int ud, int v, GpibCall &r) override
    {
        m_onl(ud, v);
        Status(r);
    }
    void IFC(int board, GpibCall &r) override
    {
        m_ifc(board);
        Status(r);
    }

private:
    Library(void *handle, const QString &name)
        : m_handle(handle)
        , m_name(name)
    {
    }

    template <typename T> bool Find(T &fn, const char *symbol)
    {
        fn = reinterpret_cast<T>(::dlsym(m_handle, symbol));
        return fn != nullptr;
    }

    bool Resolve()
    {
        const bool calls = Find(m_dev, "ibdev") && Find(m_config, "ibconfig") && Find(m_ask, "ibask")
            && Find(m_clr, "ibclr") && Find(m_cmd, "ibcmd") && Find(m_wrt, "ibwrt") && Find(m_rd, "ibrd")
            && Find(m_sre, "ibsre") && Find(m_onl, "ibonl") && Find(m_ifc, "SendIFC");
        if (!calls)
            return false;
        Find(m_threadSta, "ThreadIbsta");
        Find(m_threadErr, "ThreadIberr");
        Find(m_threadCnt, "ThreadIbcntl");
        m_sta = static_cast<int *>(::dlsym(m_handle, "ibsta"));
        m_err = static_cast<int *>(::dlsym(m_handle, "iberr"));
        m_cnt = static_cast<long *>(::dlsym(m_handle, "ibcntl"));
        return (m_threadSta || m_sta) && (m_threadErr || m_err);
    }

    void Status(GpibCall &r) const
    {
        r.sta = m_threadSta ? m_threadSta() : *m_sta;
        r.err = m_threadErr ? m_threadErr() : *m_err;
        r.cnt = m_threadCnt ? m_threadCnt() : m_cnt ? *m_cnt : 0;
    }

    void *m_handle;
    QString m_name;
    IbDev m_dev = nullptr;
    IbUdIntInt m_config = nullptr;
    IbAsk m_ask = nullptr;
    IbUd m_clr = nullptr;
    IbBufOut m_cmd = nullptr;
    IbBufOut m_wrt = nullptr;
    IbBufIn m_rd = nullptr;
    IbUdInt m_sre = nullptr;
    IbUdInt m_onl = nullptr;
    Ifc m_ifc = nullptr;
    IntGetter m_threadSta = nullptr;
    IntGetter m_threadErr = nullptr;
    LongGetter m_threadCnt = nullptr;
    int *m_sta = nullptr;
    int *m_err = nullptr;
    long *m_cnt = nullptr;
};

} // namespace

std::unique_ptr<GpibBackend> GpibLibraryBackend(const QString &library)
{
    return Library::Load(library);
}
