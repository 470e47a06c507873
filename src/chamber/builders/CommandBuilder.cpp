#include "chamber/builders/CommandBuilder.h"

#include "chamber/ChamberWindowHost.h"
#include "chamber/ChamberWindowState.h"
#include "chamber/ControlStore.h"
#include "chamber/PointStore.h"
#include "link/clsChamberCntrl.h"
#include "platform/RuntimeErrors.h"

namespace
{

struct BuilderEntry {
    int panel; // the hundred of the indexes it serves
    const char *name;
    void (*run)(CommandBuilder &);
};

// The index alone picks the builder; the chamber's own model plays no part.
constexpr BuilderEntry kBuilders[] = {
    { 1, "SubQY3Cmds", SubQY3Cmds },
    { 2, "SubQY4Cmds", SubQY4Cmds },
    { 3, "SubQY5Cmds", SubQY5Cmds },
    { 4, "SubQY942Cmds", SubQY942Cmds },
    { 5, "SuBP1460Cmds", SuBP1460Cmds },
    { 6, "SubY750Cmds", SubY750Cmds },
    { 7, "SubWF4Cmds", SubWF4Cmds },
    { 8, "SUBT4800Cmds", SUBT4800Cmds },
};

} // namespace

CommandBuilder::CommandBuilder(ChamberWindowHost &w, int index, int value, bool buildList)
    : m_w(w)
    , m_index(index)
    , m_value(value)
    , m_buildList(buildList)
{
}

bool CommandBuilder::Verify(int key) const
{
    return m_w.Cntrlr().VerifyButton(key);
}

double CommandBuilder::Raw() const
{
    return m_w.Points().DataValue(m_index);
}

void CommandBuilder::Write(int key, double value, const QString &fileName)
{
    m_w.State().m_intKeyPadMode = 0;
    m_w.Cntrlr().WriteInit(key, CheckedSingle(value), fileName, m_buildList);
}

void CommandBuilder::HeldWrite(double value)
{
    PointStore &p = m_w.Points();
    p.SetButtonEnabled(m_index, !Verify(m_index));
    m_w.State().m_intKeyPadMode = 0;
    if (!p.ButtonEnabled(m_index))
        Write(m_index, value, QString());
}

void CommandBuilder::Fixed(double value, const QString &fileName, int key)
{
    const int k = key < 0 ? m_index : key;
    m_w.State().m_intKeyPadMode = 0;
    if (Verify(k))
        Write(k, value, fileName);
}

void CommandBuilder::KeyPad(int mode, const QString &tab, int key)
{
    m_w.State().m_intKeyPadMode = 0;
    if (Verify(key < 0 ? m_index : key))
        OpenKeyPad(
            mode, key < 0 ? m_index : key, m_w.Points().Caption(m_index), m_w.Points().Disp(m_index), tab);
}

void CommandBuilder::HeldKeyPad(int mode, const QString &tab)
{
    PointStore &p = m_w.Points();
    p.SetButtonEnabled(m_index, !Verify(m_index));
    m_w.State().m_intKeyPadMode = 0;
    if (!p.ButtonEnabled(m_index))
        OpenKeyPad(mode, m_index, p.Caption(m_index), p.Disp(m_index), tab);
}

void CommandBuilder::OpenKeyPad(
    int mode, int key, const QString &title, const QString &valueText, const QString &tab)
{
    ChamberWindowState &s = m_w.State();
    s.m_strKeyPadCmdIndex = QString::number(key);
    m_w.Controls().SetCaption(QStringLiteral("lblDataTitle"), -1, title);
    m_w.Controls().SetCaption(QStringLiteral("lblDataValue"), -1, valueText);
    if (!tab.isNull())
        s.m_strKeyPadTab = tab;
    s.m_intKeyPadMode = qint16(mode);
}

void CommandBuilder::Refuse(const QString &message)
{
    m_w.State().m_intKeyPadMode = 0;
    m_w.PShowStatusMsg(message, false);
}

void CommandBuilder::Nothing()
{
    m_w.State().m_intKeyPadMode = 0;
}

void FRunCommandBuilder(ChamberWindowHost &w, int index, int value, bool buildList)
{
    for (const BuilderEntry &e : kBuilders) {
        if (index < e.panel * 100 || index > e.panel * 100 + 99)
            continue;
        try {
            CommandBuilder b(w, index, value, buildList);
            e.run(b);
        } catch (...) {
            const RuntimeError err = FCaughtRuntimeError();
            w.PLogChamberMsg(err.Number(), QLatin1String(e.name), err.Description(), 5002);
        }
        return;
    }
}
