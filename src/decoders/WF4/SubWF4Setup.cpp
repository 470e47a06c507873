#include "decoders/WF4/SubWF4Setup.h"

#include "chamber/ControlStore.h"
#include "chamber/PointStore.h"
#include "core/texts/ControllerCodeTexts.h"
#include "core/texts/NumberTexts.h"
#include "link/clsChamberCntrl.h"
#include "platform/RuntimeErrors.h"
#include "platform/TextRules.h"

namespace
{

const QString kLists = QStringLiteral("lstAlm7");

// The named row of a two-column list: updated in place, or added at the end the first time.
void PUpsertListItem(const Call &c, int list, const QString &key, const QString &text)
{
    c.C().EditList(kLists, list, [&](ListState &l) {
        int row = -1;
        for (int i = 0; i < l.rows.size() && row < 0; ++i)
            if (l.rows[i].text == key)
                row = i;
        if (row < 0) {
            ListRow r;
            r.text = key;
            l.rows.append(r);
            row = int(l.rows.size()) - 1;
        }
        ListRow &r = l.rows[row];
        if (r.subItems.isEmpty())
            r.subItems.append(QString());
        r.subItems[0] = text;
        r.selected = false;
        if (l.selectedRow == row)
            l.selectedRow = -1;
    });
}

QString ListTag(const Call &c, int list)
{
    return c.C().List(kLists, list).tag;
}

QString ScaledText(const Call &c, qint16 div, int list)
{
    return FFormatByScale(div, CheckedSingle(CheckedDivide(c.n, div))) + ListTag(c, list);
}

} // namespace

QString WF4UnitSuffix(const Call &c)
{
    const double unit = c.RawOf(703);
    return unit == 1 ? DegreeSuffix(u'C') : unit == 0 ? DegreeSuffix(u'F') : QString();
}

void WF4OutputFunction(Call &c)
{
    c.P().SetDisp(c.code, FGetOutputFuncMsg(c.value));
}

void WF4InputSetup(Call &c)
{
    switch (c.code) {
    case 757:
    case 758:
        c.P().SetDisp(c.code, FGetWF4SensorTypeMsg(c.value));
        break;
    case 760:
    case 761:
        c.P().SetDisp(c.code, FGetWF4InputTypeMsg(c.value));
        break;
    default:
        c.P().SetDisp(c.code, FGetWF4UnitTypeMsg(c.value));
        break;
    }
}

void WF4ChannelInfo(Call &c)
{
    switch (c.code) {
    case 759:
        PUpsertListItem(c, 3, QStringLiteral("Filter Time"), NumberText(c.n / 10) + QStringLiteral(" Secs"));
        break;
    case 762:
        PUpsertListItem(c, 3, QStringLiteral("Calibration Offset"), c.value + ListTag(c, 3));
        break;
    default:
        if (c.n == 0 || c.n == 1)
            PUpsertListItem(c, 3, QStringLiteral("Error Latching"),
                c.n == 0 ? QStringLiteral("Self Clear") : QStringLiteral("Latching"));
        break;
    }
}

// Alarm 1 (1000-1008) and alarm 2 (1010-1018): type, hysteresis, latching, silencing, sides, logic,
// source, low and high setting. A temperature-only chamber has one channel: both alarms use its
// divisor and unit.
void WF4AlarmSetup(Call &c)
{
    clsChamberCntrl &l = c.L();
    const bool oneChannel = c.Mode() == 1;
    const qint16 div1 = l.R1ScaleDiv();
    const qint16 div2 = oneChannel ? l.R1ScaleDiv() : l.R2ScaleDiv();
    if (oneChannel) {
        const QString tag = ListTag(c, 1);
        c.C().EditList(kLists, 2, [&](ListState &s) { s.tag = tag; });
    }
    const int offset = c.code < 1010 ? c.code - 1000 : c.code - 1010;
    if (c.code > 1018 || offset > 8)
        return;
    const int list = c.code < 1010 ? 1 : 2;
    const qint16 div = list == 1 ? div1 : div2;
    QString name, text;
    switch (offset) {
    case 0:
        name = QStringLiteral("Type");
        text = FGetWF4AlarmTypeMsg(c.value);
        break;
    case 1:
        name = QStringLiteral("Hysteresis");
        text = ScaledText(c, div, list);
        break;
    case 2:
        name = QStringLiteral("Latching");
        text = FGetAlarmLatchMsg(c.value);
        break;
    case 3:
        name = QStringLiteral("Silencing");
        text = FGetNoYesMsg(c.value);
        break;
    case 4:
        name = QStringLiteral("Sides");
        text = FGetAlarmSidesMsg(c.value);
        break;
    case 5:
        name = QStringLiteral("Logic");
        text = FGetAlarmOutputMsg(c.value);
        break;
    case 6:
        name = QStringLiteral("Source");
        text = FGetWF4InputSelMsg(c.value);
        break;
    case 7:
        name = QStringLiteral("Lo Setting");
        text = ScaledText(c, div, list);
        break;
    default:
        name = QStringLiteral("Hi Setting");
        text = ScaledText(c, div, list);
        break;
    }
    PUpsertListItem(c, list, name, text);
}
