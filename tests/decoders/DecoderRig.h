#pragma once
// A chamber window model on real databases with the status decoders registered: replies go in through
// the window's own intake (DataRcv), and the tests read what the decoders left in the point store, the
// controls, the link and the support database's error log.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "../chamber/ChamberRig.h"
#include "decoders/StatusDecoderSet.h"

// The chart and logging services, recording the channel-2 titles a decoder hands them.
struct TitleLog {
    QStringList lines;
};

class RecordingChart : public TrendChart
{
public:
    explicit RecordingChart(TitleLog *log)
        : m_log(log)
    {
    }
    void SetChannelTitle(int channel, const QString &title) override
    {
        m_log->lines << QStringLiteral("chart %1=%2").arg(channel).arg(title);
    }

private:
    TitleLog *m_log;
};

class RecordingLogging : public DataLogging
{
public:
    explicit RecordingLogging(TitleLog *log)
        : m_log(log)
    {
    }
    void SetLogFieldCaption(int index, const QString &caption) override
    {
        m_log->lines << QStringLiteral("field %1=%2").arg(index).arg(caption);
    }

private:
    TitleLog *m_log;
};

// The unit-under-test controls of the Tavrel 5, recording the calls.
class RecordingUut : public UutControls
{
public:
    explicit RecordingUut(QStringList *log)
        : m_log(log)
    {
    }
    void SET_UUT_SCANMODE(int mode) override { *m_log << QStringLiteral("scan %1").arg(mode); }
    void SET_UUT_ENABLE(int uut, int mode) override
    {
        *m_log << QStringLiteral("enable %1 %2").arg(uut).arg(mode);
    }
    bool UUT_DEV_INSTALLED(int uut) const override { return uut == 2; }
    void SetVals(int uut, const QString &csv) override
    {
        *m_log << QStringLiteral("vals %1 %2").arg(uut).arg(csv);
    }
    void SetVisible(int uut, bool on) override { *m_log << QStringLiteral("visible %1 %2").arg(uut).arg(on); }

private:
    QStringList *m_log;
};

// A window whose auxiliary-output page records what the Thermotron 4800 decoder asks of it.
class AuxRecordingWindow : public ChamberWindowModel
{
public:
    QStringList aux;
    void PEnableAuxFrames(bool on) override { aux << QStringLiteral("frames %1").arg(on); }
    void PSetAuxGroup(int group, int value) override
    {
        aux << QStringLiteral("group %1=%2").arg(group).arg(value);
    }
};

struct DecoderRig : ChamberRig {
    TitleLog titles;
    QStringList uut;

    void SetUp() override
    {
        ChamberRig::SetUp();
        RegisterDecodersParts();
        ChamberServiceRegistry().trendChart
            = [this](ChamberWindowHost &) { return std::make_unique<RecordingChart>(&titles); };
        ChamberServiceRegistry().logging
            = [this](ChamberWindowHost &) { return std::make_unique<RecordingLogging>(&titles); };
        ChamberServiceRegistry().uut
            = [this](ChamberWindowHost &) { return std::make_unique<RecordingUut>(&uut); };
    }
    void TearDown() override
    {
        ChamberRig::TearDown();
        ChamberServiceRegistry() = ChamberServiceMakers();
    }

    // A loaded window of the model in a chamber mode, with one poll row (key 99 of the model's panel,
    // described "Poll row"), connected as a clean poll cycle leaves it unless said otherwise.
    void Open(InterfaceId model, int mode = 1, bool connected = true)
    {
        const int id = ToId(model);
        const int key = id * 100 + 99;
        Commands(id,
            { { key, QStringLiteral(":POLL:1:%1").arg(key), QString(), false, false,
                QStringLiteral("Poll row") } });
        if (model == InterfaceId::T4800)
            w = std::make_unique<AuxRecordingWindow>();
        else
            w = std::make_unique<ChamberWindowModel>();
        w->Options().enableChanges = true;
        w->DBChamberSet(Record(id, 1, mode));
        w->Form_Load();
        w->Cntrlr().setComPortLoaded(true);
        if (connected)
            Connect();
    }

    // One reply through the window's intake.
    void Reply(const QString &reply) { w->DataRcv(reply); }
    void Reply(const char *reply) { Reply(QString::fromLatin1(reply)); }

    PointStore &P() { return w->Points(); }
    ControlStore &C() { return w->Controls(); }
    clsChamberCntrl &L() { return w->Cntrlr(); }
    QString Data(int code) { return P().Data(code); }
    QString Disp(int code) { return P().Disp(code); }
    QString Button(int code) { return P().ButtonCaption(code); }
    QString Caption(const char *name, int index = -1) { return C().Caption(QLatin1String(name), index); }
    QString Panel(const char *key)
    {
        return C().Panel(QStringLiteral("stsChamber"), L().InterfaceID(), QLatin1String(key)).text;
    }
    int Tool(const char *key)
    {
        return C().ToolButton(QStringLiteral("tbrChamber"), L().InterfaceID(), QLatin1String(key)).value;
    }
    QStringList GridRow(int row)
    {
        const GridState &g = C().Grid(QStringLiteral("msFGRunParm6"));
        return row < g.cells.size() ? g.cells[row] : QStringList();
    }

    // The error log as "code|category|source|message|count", oldest first.
    QStringList Logged()
    {
        QStringList out;
        const QString name = QStringLiteral("decoders-log");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(home.file(QStringLiteral("AppSysSUP.mde")));
            db.open();
            QSqlQuery q(db);
            q.exec(QStringLiteral("select ErrCode, ErrCategory, Source, Message, ErrCount from tblZErrorLog "
                                  "order by ErrLogID"));
            while (q.next())
                out << QStringLiteral("%1|%2|%3|%4|%5")
                           .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                               q.value(3).toString(), q.value(4).toString());
        }
        QSqlDatabase::removeDatabase(name);
        return out;
    }
    // The messages logged since the last call (the connection's own message left out).
    QStringList NewMessages()
    {
        QStringList all = Logged();
        QStringList fresh;
        for (const QString &m : all)
            if (!m_seen.contains(m) && !m.startsWith(QLatin1String("5008|")))
                fresh << m;
        m_seen = all;
        return fresh;
    }

private:
    QStringList m_seen;
};
