// The tab pages of the chamber window, the event pages of each model and the Thermotron 4800 bit pages.
#include "chamber/ChamberWindowModel.h"
#include "core/ControllerModels.h"
#include "platform/TextRules.h"

namespace
{

const QString kUtil = QStringLiteral("fraAUtils");
constexpr int kParked = 10000;

// A bit page: the status word's data code and the titles, set texts and clear texts of bits 0 to 7.
struct BitPage {
    int tab;
    int code;
    const char *titles;
    const char *set;
    const char *clear;
};

constexpr BitPage kT4800Pages[] = {
    { 3, 801, ",,,Program Suspended,Temp Scale,Model,Alarm Status,Keyboard Status",
        ",,,Yes,Celsius,4800,Active,Locked", ",,, No,Fahrenheit,2800,InActive,Unlocked" },
    { 4, 802,
        "CH1 Deviation,CH1 Process,CH2 Deviation,CH2 Process,CH3 Deviation,CH3 Process,Not Used,Not Used",
        "Yes,Yes,Yes,Yes,Yes,Yes,N/A,N/A", "No,No,No,No,No,No,N/A,N/A" },
    { 5, 800,
        "Chan. 2 On,Temp Mode,3.5 Model,Chan. 3 On,Controller Model,System Monitor,2800 Cool,Temp Range",
        "Yes,Fahrenheit,Use 3.5 Temp Limits,Yes,4800,System Monitor Connected,COOL Control,Extended",
        "No,Celsius,Use Standard Limits,No,2800,No System Monitor Connected,HEAT Control ONLY,Standard" },
    { 6, 803,
        "Operational Mode Changed, Alarm Status Changed, End of Interval, Matched Interval, End of Program, "
        "Comm "
        "Error, SRQ Line Activated, Power On Reset",
        "Yes,Yes,Yes,Yes,Yes,Yes,Yes,Yes", "No,No,No,No,No,No,No,No" },
    // The service monitor word, when a monitor is connected (below 255).
    { 7, 820, "Fault Status, Trip Status, Machine Status, Matched Interval, Service Interval Timeout,,,",
        "Fault Mode, Trip Mode, Automatic Reset Mode, Yes,,,,",
        "No Fault Mode, No Trip Mode, No Automatic Reset Mode,,,,," },
};

} // namespace

void ChamberWindowModel::sstChamberInfo_Click(int tab)
{
    PShowUtilityFrame(-1);
    const int id = InterfaceID();
    const QString tabs = QStringLiteral("sstChamberInfo");
    if (!m_controls.Has(tabs, id))
        return;
    m_controls.SetValue(tabs, id, tab);
    const QString caption = m_controls.Get(tabs, id).tabs.value(tab).toUpper();
    static const QStringList kPages = { QStringLiteral("PROCESS DATA"), QStringLiteral("GRAPH"),
        QStringLiteral("ALARMS"), QStringLiteral("LOGGING"), QStringLiteral("EVENTS"),
        QStringLiteral("QUARLEX"), QStringLiteral("MSGS"), QStringLiteral("INFO") };
    if (kPages.contains(caption))
        PShowUtilityFrame(tab);
    else if (caption == QLatin1String("PROFILES") && m_cntrlr->ProfileEnabled())
        PShowUtilityFrame(tab);
    else
        PShowUtilityFrame(-1);
    FocusTabs();
}

void ChamberWindowModel::PShowUtilityFrame(int intIndex)
{
    auto park = [](ControlState &c) {
        c.visible = false;
        c.enabled = false;
        c.left = kParked;
    };
    for (int i : m_controls.Indexes(kUtil)) {
        if (intIndex == -1 || i == 0)
            m_controls.Set(kUtil, i, park);
        else if (i == intIndex)
            m_controls.Set(kUtil, i, [](ControlState &c) {
                c.top = 56;
                c.left = 7;
                c.visible = true;
                c.enabled = true;
            });
    }
}

void ChamberWindowModel::tbInfoDisp_Click(int index, int tab)
{
    const QString strip = QStringLiteral("tbInfoDisp");
    if (m_controls.Has(strip, index))
        m_controls.SetValue(strip, index, tab);
    if (IsModel(index, InterfaceId::T4800)) {
        const QString info = QStringLiteral("fraInfo8");
        if (tab == 1 || tab == 2) {
            PShowFramePage(info, tab);
        } else if (tab >= 3 && tab <= 7) {
            const BitPage *page = nullptr;
            for (const BitPage &p : kT4800Pages)
                if (p.tab == tab)
                    page = &p;
            if (tab == 7 && m_points.DataValue(820) >= 255)
                // No service monitor: one row saying so.
                UpdateInfo(QStringLiteral("1"), QStringLiteral("No Service Monitor Connected"),
                    QStringLiteral("No Information"), QStringLiteral("No Fault Mode"),
                    QStringLiteral("lstInfoConf"));
            else
                UpdateInfo(m_points.Disp(page->code), QLatin1String(page->titles), QLatin1String(page->set),
                    QLatin1String(page->clear), QStringLiteral("lstInfoConf"));
            PShowFramePage(info, 3);
        } else if (tab == 8) {
            PShowFramePage(info, 4);
        }
    } else if (index >= 1 && index <= 7) {
        PShowFramePage(QStringLiteral("fraInfo%1").arg(index), tab);
    }
    if (m_cntrlr->ConStatus())
        FocusTabs();
}

void ChamberWindowModel::PShowFramePage(const QString &frame, int index)
{
    const int top = frame.toUpper() == QLatin1String("FRAVUUT") ? 480 : 520;
    for (int i : m_controls.Indexes(frame))
        m_controls.Set(frame, i, [&](ControlState &c) {
            c.left = i == index ? 120 : kParked;
            if (i == index)
                c.top = top;
            c.visible = i == index;
        });
}

void ChamberWindowModel::UpdateInfo(const QString &strBinary, const QString &strTitle, const QString &strSet,
    const QString &strClr, const QString &list)
{
    const QStringList bits = strBinary.split(u','), titles = strTitle.split(u','), set = strSet.split(u','),
                      clear = strClr.split(u',');
    m_controls.EditList(list, -1, [&](ListState &l) {
        l.rows.clear();
        l.selectedRow = -1;
        if (bits.size() != titles.size() || bits.size() != set.size() || bits.size() != clear.size())
            return;
        for (int n = int(bits.size()) - 1; n >= 0; --n) {
            if (titles[n].isEmpty())
                continue;
            const QString bit = TrimBlanks(bits[n]);
            ListRow r;
            r.text = QStringLiteral("Bit ") + QString::number(n);
            r.subItems = { titles[n],
                bit == QLatin1String("1") ? set[n] : (bit == QLatin1String("0") ? clear[n] : QString()) };
            l.rows.append(r);
        }
    });
}
