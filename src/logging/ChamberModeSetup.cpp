#include "logging/ChamberModeSetup.h"

#include <QCheckBox>
#include <QGroupBox>

#include "chamber/ChamberWindowHost.h"
#include "chamber/ChamberWindowState.h"
#include "chamber/ControlStore.h"
#include "chamber/PointStore.h"
#include "core/ControllerModels.h"
#include "link/clsChamberCntrl.h"
#include "logging/LoggingPage.h"
#include "logging/StripChart.h"

namespace
{

// Chart channels; 2 is the divider between the channel-1 and channel-2 entries of the legend.
constexpr int kCh1Actual = 0, kCh1SetPT = 1, kDivider = 2, kCh2Actual = 3, kCh2SetPT = 4;

// The data labels of the two channel-2 outputs, by model (none on the Watlow 942 and the Partlow).
struct OutputCodes {
    InterfaceId model;
    int out1, out2;
};
constexpr OutputCodes kOutputs[]
    = { { InterfaceId::QY3, 112, 113 }, { InterfaceId::QY4, 219, 220 }, { InterfaceId::QY5, 311, 312 },
          { InterfaceId::Y750, 646, 647 }, { InterfaceId::WF4, 718, 719 }, { InterfaceId::T4800, 815, 816 } };

class Setup
{
public:
    Setup(ChamberWindowHost &host, StripChart &chart, LoggingPage &logging)
        : m_host(host)
        , m_c(host.Controls())
        , m_chart(chart)
        , m_log(logging)
        , m_id(host.Cntrlr().InterfaceID())
    {
        for (const OutputCodes &o : kOutputs)
            if (IsModel(m_id, o.model)) {
                m_out1 = o.out1;
                m_out2 = o.out2;
            }
    }

    void run(int mode);

private:
    bool is(InterfaceId m) const { return IsModel(m_id, m); }
    // The panel's controls: a model without the control (the general controller has no channel
    // frames) passes over it.
    void show(const QString &name, int index, bool on)
    {
        if (m_c.Has(name, index))
            m_c.SetVisible(name, index, on);
    }
    void chan(int n, bool on)
    {
        show(n == 3 ? QStringLiteral("FraChan3") : QStringLiteral("fraChan%1").arg(n), m_id, on);
    }
    void range(int n, bool on) { show(QStringLiteral("fraRange%1").arg(m_id), n, on); }
    void logFrame(int n, bool on) { (n == 1 ? m_log.fraLog1() : m_log.fraLog2())->setVisible(on); }
    void clearBox(int n)
    {
        m_log.chkField(n)->setChecked(false);
        m_log.chkField(n)->setEnabled(false);
    }
    void clearBoxes(int from)
    {
        for (int n = from; n <= 8; ++n)
            clearBox(n);
    }
    void toolButton(const char *key, bool on)
    {
        const QString bar = QStringLiteral("tbrChamber");
        if (m_c.HasToolButton(bar, m_id, QLatin1String(key)))
            m_c.EditToolButton(bar, m_id, QLatin1String(key), [on](ToolButtonState &b) { b.visible = on; });
    }
    void button(int code, bool on) { show(kCmdChange, code, on); }
    // The base caption of channel n, and the caption of its frame.
    void caption(int n, const QString &text)
    {
        ChamberWindowState &s = m_host.State();
        (n == 1 ? s.mstrChan1Caption : s.mstrChan2Caption) = text;
        const QString frame = QStringLiteral("fraChan%1").arg(n);
        if (m_c.Has(frame, m_id))
            m_c.SetCaption(frame, m_id, text);
    }
    void captions(const QString &ch1, const QString &ch2)
    {
        caption(1, ch1);
        caption(2, ch2);
    }
    void outputs(const QString &out1, const QString &out2)
    {
        if (m_out1 >= 0 && !out1.isNull() && m_c.Has(kLblCaption, m_out1))
            m_c.SetCaption(kLblCaption, m_out1, out1);
        if (m_out2 >= 0 && !out2.isNull() && m_c.Has(kLblCaption, m_out2))
            m_c.SetCaption(kLblCaption, m_out2, out2);
    }
    void titles(std::initializer_list<std::pair<int, const char *>> t)
    {
        for (const auto &[channel, title] : t)
            m_chart.SetChannelTitle(channel, QLatin1String(title));
    }
    void boxCaptions(std::initializer_list<std::pair<int, const char *>> t)
    {
        for (const auto &[n, caption] : t)
            m_log.chkField(n)->setText(QLatin1String(caption));
    }

    void singleChannel(int mode);
    void dualChannel(int mode);
    void modeCaptions(int mode);

    ChamberWindowHost &m_host;
    ControlStore &m_c;
    StripChart &m_chart;
    LoggingPage &m_log;
    int m_id;
    int m_out1 = -1, m_out2 = -1;
};

void Setup::run(int mode)
{
    if (mode < 1 || mode > 8)
        return;
    // The base captions are the mode's; a mode without a caption for this model leaves them empty.
    captions(QString(), QString());
    if (mode <= 3)
        singleChannel(mode);
    else
        dualChannel(mode);
    modeCaptions(mode);
    const QString bar = QStringLiteral("stsCStatus");
    m_c.SetPanelText(bar, -1, QStringLiteral("Chan2"), QString());
    m_c.SetPanelText(bar, -1, QStringLiteral("Ch2Cap"), mode <= 3 ? QString() : QStringLiteral(" Ch 2 >"));
}

void Setup::singleChannel(int mode)
{
    if (is(InterfaceId::QY3)) {
        toolButton("On2", false);
        toolButton("Off2", false);
        chan(1, true), chan(3, true), chan(2, false);
        clearBoxes(5);
    } else if (is(InterfaceId::W942) || is(InterfaceId::P1460)) {
        // Their second frame holds the controller's information, not a channel.
        chan(1, true), chan(2, true);
        if (is(InterfaceId::W942)) {
            m_log.chkField(3)->setVisible(false);
            m_log.chkField(4)->setVisible(false);
            clearBoxes(3);
        } else {
            clearBoxes(5);
        }
        caption(2, QStringLiteral("Controller Information"));
    } else if (is(InterfaceId::Y750)) {
        chan(1, true), chan(3, true), chan(2, false);
        show(QStringLiteral("lblMode6"), 5, false);
        for (int i : { 0, 4, 9 })
            show(QStringLiteral("fraError6"), i, false);
        clearBoxes(5);
        m_host.Cntrlr().setDualChannel(0);
    } else if (is(InterfaceId::WF4)) {
        chan(1, true), chan(3, true), chan(2, false);
        show(QStringLiteral("fraInput7"), 1, true);
        show(QStringLiteral("fraInput7"), 2, false);
        clearBoxes(5);
    } else if (is(InterfaceId::T4800)) {
        chan(1, true), chan(2, true);
        clearBoxes(5);
    } else {
        chan(1, true), chan(2, false);
        clearBoxes(5);
    }
    logFrame(1, true);
    logFrame(2, false);
    range(1, true);
    range(2, false);
    if (is(InterfaceId::QY3) && (mode == 2 || mode == 3)) {
        button(132, false);
        button(133, false);
    }
    for (int i = 0; i < m_chart.ChannelCount(); ++i) {
        m_chart.SetChannelVisible(i, i < kDivider);
        m_chart.SetChannelVisibleInLegend(i, i < kDivider);
    }
}

void Setup::dualChannel(int mode)
{
    if (m_host.Cntrlr().DualChannel()) {
        chan(1, true), chan(2, true);
        range(1, true), range(2, true);
        logFrame(1, true), logFrame(2, true);
    }
    if (is(InterfaceId::QY3) && mode == 4) {
        toolButton("On2", true);
        toolButton("Off2", true);
    }
    if (is(InterfaceId::QY3) && (mode == 5 || mode == 6)) {
        button(134, false);
        button(135, false);
        toolButton("On2", false);
        toolButton("Off2", false);
        if (m_c.Has(QStringLiteral("lblVT3Ch2Mode")))
            m_c.SetCaption(QStringLiteral("lblVT3Ch2Mode"), -1, QString::number(mode));
    }
    if (is(InterfaceId::QY5) && mode == 7) {
        m_log.chkField(8)->setVisible(false);
        clearBox(8);
        if (m_out1 >= 0) {
            if (m_c.Has(kLblCaption, m_out1))
                m_c.SetCaption(kLblCaption, m_out1, QString());
            show(kLblDispData, m_out1, false);
        }
    }
    // The divider stays in the legend as an empty entry between the two channels' entries.
    for (int i = 0; i < m_chart.ChannelCount(); ++i) {
        if (i == kDivider) {
            m_chart.SetChannelVisible(i, false);
            m_chart.SetChannelTitle(i, QString());
        } else {
            m_chart.SetChannelVisible(i, true);
        }
    }
    for (int i = 0; i < m_chart.ChannelCount(); ++i)
        m_chart.SetChannelVisibleInLegend(i, true);
}

void Setup::modeCaptions(int mode)
{
    const QString ch1Temp = QStringLiteral("Chan. 1, Temp. ");
    switch (mode) {
    case 1:
        caption(1, is(InterfaceId::P1460) ? QStringLiteral("Chan. 1 ") : ch1Temp);
        break;
    case 2:
        caption(1, QStringLiteral("Chan. 1, Humd. %RH "));
        titles({ { kCh1Actual, "Humid" }, { kCh1SetPT, "HumidSP" } });
        boxCaptions({ { 3, "Humidify" }, { 4, "DeHumidify" } });
        break;
    case 3:
        caption(1, QStringLiteral("Chan. 1, Press. "));
        titles({ { kCh1Actual, "Press" }, { kCh1SetPT, "PressSP" } });
        boxCaptions({ { 3, "Direct" }, { 4, "InDirect" } });
        break;
    case 4:
        captions(ch1Temp, QStringLiteral("Chan. 2, Temp. "));
        titles({ { kCh1Actual, "Temp1" }, { kCh1SetPT, "TempSP1" }, { kCh2Actual, "Temp2" },
            { kCh2SetPT, "TempSP2" } });
        outputs(QStringLiteral("Heat"), QStringLiteral("Cool"));
        boxCaptions({ { 7, "Cooling" }, { 8, "Heating" } });
        break;
    case 5:
        captions(ch1Temp,
            is(InterfaceId::T4800) ? QStringLiteral("Chan. 2, Humd. RH")
                                   : QStringLiteral("Chan. 2, Humd. %RH "));
        break;
    case 6:
        if (is(InterfaceId::QY3))
            captions(ch1Temp, QStringLiteral("Chan. 2, Press. (Torr) "));
        else if (is(InterfaceId::QY5))
            captions(ch1Temp, QStringLiteral("Chan. 2, Press. (Torr)"));
        else
            captions(ch1Temp, QStringLiteral("Chan. 2, Press. "));
        titles({ { kCh2Actual, "Press" }, { kCh2SetPT, "PressSP" } });
        if (is(InterfaceId::QY3) || is(InterfaceId::QY5))
            outputs(QStringLiteral("Direct"), QStringLiteral("InDirect"));
        boxCaptions({ { 7, "Direct" }, { 8, "InDirect" } });
        break;
    case 7:
        if (!is(InterfaceId::QY5))
            break;
        captions(ch1Temp, QStringLiteral("Chan. 2, Vibr. Grms "));
        titles({ { kCh1Actual, "Temp" }, { kCh1SetPT, "TempSP" }, { kCh2Actual, "Vibr" },
            { kCh2SetPT, "VibrSP" } });
        outputs(QString(), QStringLiteral("Vibration"));
        boxCaptions({ { 7, "VIBR" } });
        break;
    case 8:
        if (!is(InterfaceId::WF4))
            break;
        captions(ch1Temp, QStringLiteral("Chan. 2, Alt.(Kft)"));
        titles({ { kCh1Actual, "Temp" }, { kCh1SetPT, "TempSP" }, { kCh2Actual, "Alt" },
            { kCh2SetPT, "AltSP" } });
        outputs(QStringLiteral("Vac"), QStringLiteral("Vent"));
        boxCaptions({ { 7, "Vac" }, { 8, "Vent" } });
        break;
    default:
        break;
    }
}

} // namespace

void PChamberModeSetup(ChamberWindowHost &host, StripChart &chart, LoggingPage &logging)
{
    Setup(host, chart, logging).run(host.Cntrlr().ChamberMode());
}
