#include "decoders/QY3/SubQY3Words.h"

#include <cmath>

#include "chamber/ChamberServices.h"
#include "chamber/ChamberWindowState.h"
#include "chamber/ControlStore.h"
#include "chamber/PointStore.h"
#include "core/texts/BitTexts.h"
#include "link/clsChamberCntrl.h"
#include "platform/RuntimeErrors.h"
#include "platform/TextRules.h"

namespace
{

// Switch k's meaning when on and when off; 4 and 5 together name the start mode.
constexpr const char *kSwitchOn[] = { "Extended Range", "Not Used", "EVents InActive", "L Values Unlocked",
    "-", "-", "Self Test", "SPCLFUNC Unlocked" };
constexpr const char *kSwitchOff[] = { "Normal Range", "Not Used", "EVents Active", "L Values Locked", "-",
    "-", "Normal Operation", "SPCLFUNC Locked" };

const QString kDipSw = QStringLiteral("lblDipSW");
const QString kDipSwTitle = QStringLiteral("lblDipSWTitle");

// Element i of a split word; a word too short for it fails as the old array access did.
const QString &Element(const QStringList &list, int i)
{
    if (i < 0 || i >= list.size())
        RaiseRuntimeError(rteSubscript);
    return list[i];
}

QString StartMode(const QString &sw4, const QString &sw5)
{
    const bool on4 = sw4 == QLatin1String("ON"), on5 = sw5 == QLatin1String("ON");
    if (on4 && on5)
        return QStringLiteral("PROTECTED START");
    if (on4)
        return QStringLiteral("COLD START 1");
    if (on5)
        return QStringLiteral("COLD START 2");
    return QStringLiteral("WARM START");
}

// Channel 2 of a temperature/humidity or temperature/pressure chamber measures what the controller
// says: everything titled for channel 2 follows, and the change is reported while connected.
void SwitchChannel2(Call &c, int mode)
{
    clsChamberCntrl &l = c.L();
    ChamberWindowState &s = c.w.State();
    QString message;
    if (mode == 5 || mode == 6) {
        const bool humidity = mode == 5;
        c.C().SetPanelText(QStringLiteral("stsCStatus"), -1, QStringLiteral("ChamberName"),
            QStringLiteral("Chamber ") + QString::number(l.ChamberID())
                + (humidity ? QStringLiteral(" : Temp - Humidity") : QStringLiteral(" : Temp - Pressure")));
        s.mstrChan2Caption
            = humidity ? QStringLiteral("Chan. 2, Humd. %RH ") : QStringLiteral("Chan. 2, Press. (Torr) ");
        c.SetFrameCaption(QStringLiteral("fraChan2"), c.Id(), s.mstrChan2Caption);
        const QString second = humidity ? QStringLiteral("DeHumidify") : QStringLiteral("InDirect");
        const QString first = humidity ? QStringLiteral("Humidify") : QStringLiteral("Direct");
        c.P().SetCaption(s.channels.ch2DeHum, second);
        c.P().SetCaption(s.channels.ch2Hum, first);
        ChamberServices &services = c.w.Services();
        if (services.logging) {
            services.logging->SetLogFieldCaption(7, first);
            services.logging->SetLogFieldCaption(8, second);
        }
        if (services.trendChart) {
            services.trendChart->SetChannelTitle(
                3, humidity ? QStringLiteral("Humid ") : QStringLiteral("Press"));
            services.trendChart->SetChannelTitle(
                4, humidity ? QStringLiteral("HumidSP") : QStringLiteral("PressSP"));
        }
        message = humidity ? QStringLiteral("Chamber Mode switching to TEMPERATURE / HUMDITY.")
                           : QStringLiteral("Chamber Mode switching to TEMPERATURE / PRESSURE.");
        l.setQY3Ch2Unit(humidity ? QStringLiteral(" %") : QStringLiteral(" T"));
    }
    if (l.ConStatus())
        c.w.PLogChamberMsg(5009, QStringLiteral("SUBQY3"), message, 5009);
    l.setQY3Ch2Mode(CheckedInt16(Val(c.C().Caption(QStringLiteral("lblQY3Ch2Mode")))));
}

} // namespace

void QY3DipSwitchWord(Call &c)
{
    clsChamberCntrl &l = c.L();
    c.P().SetData(122, NumberText(c.n));
    const QStringList bits = FDecToBinaryStr(c.n, true).split(u',');
    // The last element is bit 0 whatever the word's length: the extended range.
    const bool extended = bits.last() == QLatin1String("1");
    c.P().SetData(131, extended ? QStringLiteral("0") : QStringLiteral("1"));
    l.setRExtended(extended);
    const double power = std::pow(10.0, c.RawOf(131));
    l.setR1ScaleDiv(CheckedInt16(power));
    l.setR2ScaleDiv(c.Mode() == 4 ? CheckedInt16(power) : qint16(10));
    c.P().SetDisp(131, NumberText(power));
    if (bits.size() != 8) {
        c.bad = true;
        return;
    }
    // Switches 4 and 5 (bits 3 and 2) are titled with the start mode they name together, and with no
    // other title on the way: a screen reader is told of each change of a title.
    const auto state = [&](int k) {
        return bits[7 - k] == QLatin1String("1") ? QStringLiteral("ON") : QStringLiteral("OFF");
    };
    const QString start = QStringLiteral(" ") + StartMode(state(4), state(5));
    for (int k = 0; k < 8; ++k) {
        const bool on = state(k) == QLatin1String("ON");
        c.C().SetCaption(kDipSw, k, state(k));
        c.C().SetCaption(kDipSwTitle, k,
            k == 4 || k == 5 ? start
                             : QStringLiteral(" ") + QString::fromLatin1(on ? kSwitchOn[k] : kSwitchOff[k]));
    }
}

void QY3InputWord(Call &c)
{
    const QStringList bits = FDecToBinaryStrOrd(c.n, 0, true).split(u',');
    const int mode = c.Mode();
    if (mode == 5 || mode == 6) {
        const bool bit5 = Element(bits, 5) == QLatin1String("1");
        const bool bit7 = Element(bits, 7) == QLatin1String("1");
        const int derived = !bit5 ? 6 : bit7 ? -1 : 5;
        const QString label = QStringLiteral("lblQY3Ch2Mode");
        c.C().SetCaption(label, -1, QString::number(derived));
        if (Val(c.C().Caption(label)) != c.L().QY3Ch2Mode())
            SwitchChannel2(c, derived);
    }
    if (bits.size() != 8) {
        c.bad = true;
        return;
    }
    for (int k = 0; k < 8; ++k)
        c.C().SetCaption(QStringLiteral("lblLogInp"), k,
            bits[k] == QLatin1String("0") ? QStringLiteral(" CLOSED") : QStringLiteral(" OPEN"));
}

void QY3SecondInputWord(Call &c)
{
    const QStringList bits = FDecToBinaryStr(c.n, true).split(u',');
    if (bits.size() != 8) {
        c.bad = true;
        return;
    }
    for (int k = 0; k < 8; ++k) {
        const bool set = bits[7 - k] == QLatin1String("1");
        QString text;
        if (k == 4)
            text = set ? QStringLiteral(" No Comms") : QStringLiteral(" Comms");
        else if (k == 5)
            text = set ? QStringLiteral(" -0XXX") : QStringLiteral(" -1XXX");
        else
            text = set ? QStringLiteral(" OPEN") : QStringLiteral(" CLOSED");
        c.C().SetCaption(QStringLiteral("lblLogInp1"), k, text);
    }
}

void QY3ProfileStatus(Call &c)
{
    clsChamberCntrl &l = c.L();
    if (!l.ProfileStart())
        return;
    const QStringList f = c.value.split(u' ');
    if (c.code == 146) {
        if (f.size() == 2)
            c.GridCell(c.GridCols() - 1, f[1] + QStringLiteral(" / ") + f[0]);
        return;
    }
    if (f.size() < 2)
        return;
    c.w.PSelectRunProfileStep(f[1]);
    const double layout = Val(Element(f, 2));
    const char *headings = layout == 0 ? "TIME REM,HRs,MINs,SECs,JMPS REM"
        : layout == 2                  ? "TIME REM,HRs,MINs,JMPS REM"
        : layout == 3                  ? "TIME REM,AS DAY,AS HR,AS MIN,JMPS REM"
                                       : nullptr;
    if (headings) {
        const QStringList heads = QString::fromLatin1(headings).split(u',');
        const int cols = int(heads.size());
        c.C().EditGrid(QStringLiteral("msFGRunParm6"), [&](GridState &g) {
            const int width = int(RoundHalfEvenToInt(double(g.width) / cols));
            g.cols = cols;
            while (g.cells.size() < 2)
                g.cells.append(QStringList());
            for (QStringList &row : g.cells) {
                while (row.size() < cols)
                    row.append(QString());
                row = row.mid(0, cols);
            }
            g.colWidths = QVector<int>(cols, width);
            g.colAlignment = QVector<int>(cols, 4);
            g.cells[0] = heads;
        });
        c.GridCell(0, QStringLiteral("Step ") + f[1]);
        static const int kFields[3][3] = { { 5, 6, 7 }, { 8, 9, -1 }, { 6, 7, 8 } };
        const int *fields = kFields[layout == 0 ? 0 : layout == 2 ? 1 : 2];
        for (int col = 1; col <= 3 && fields[col - 1] >= 0; ++col)
            c.GridCell(col, Element(f, fields[col - 1]));
    }
    // A hold report after the last step is the controller's end of the run.
    if (!l.QY3RunMode() && layout == 4) {
        l.setProfileStart(false);
        c.w.FResetRunControl();
    }
}
