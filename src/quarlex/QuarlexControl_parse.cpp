// Replies of the box: data lines and keywords, the seventeen sensors of a unit, the unit table and
// the sensor page.
#include "platform/TextRules.h"
#include "quarlex/QuarlexControl.h"
#include "quarlex/QuarlexText.h"

namespace
{
// Turns each reply ending in a prompt into state for the current unit and the view. PProcessData
// splits the reply into a data line and a prompt line. A valid data line goes through
// PStoreDataLine into PParseSensors, which fills the seventeen sensor slots of
// m_units[m_intCurUnit] and decides whether that unit may be exported; keyword replies instead
// clear units or report errors. PInitUnits, PClearUnits and PCountSlaves keep the unit records and
// their enable boxes in step, and PShowUnitPage draws the unit named by m_intPageUnit. All of this
// relies on m_intCurUnit still pointing at the unit the last command asked.
const QString kNoReading = QStringLiteral("-10000");

// Sensor 16 is named Amb, and the others are named T00 to T15.
QString DefaultSensorName(int s)
{
    return s == 16 ? QStringLiteral("Amb") : QStringLiteral("T%1").arg(s, 2, 10, QLatin1Char('0'));
}

// 1 gives °C and 2 gives °F; any other value gives an empty suffix.
QString Degrees(int chamberUnit)
{
    if (chamberUnit == 1)
        return QChar(176) + QStringLiteral("C");
    if (chamberUnit == 2)
        return QChar(176) + QStringLiteral("F");
    return QString();
}
} // namespace

// The prompt background lights only when the trimmed, upper-cased text is exactly QUARLEX>.
// Anything else, such as a whole reply that did not split, shows as button face.
void QuarlexControl::PShowPrompt(const QString &strText)
{
    m_view.promptBack
        = TrimBlanks(strText).toUpper() == u"QUARLEX>" ? QuarlexColor::Lit : QuarlexColor::ButtonFace;
    PChanged();
}

// A data reply must split on newline into exactly two lines: the data line ending in CR, and the
// prompt line. Any other count is only passed to PShowPrompt, so a bare prompt stores nothing.
void QuarlexControl::PProcessData(const QString &varReply)
{
    PSetLed(1, QuarlexColor::Dark);
    PSetLed(2, QuarlexColor::Lit);
    if (varReply.isEmpty())
        return;
    PStatusUpdate(7, varReply);
    PStatusUpdate(8, QString());
    const QStringList lines = varReply.split(u'\n');
    if (lines.size() != 2) {
        PShowPrompt(varReply);
        return;
    }
    QString first = QString(lines[0]).remove(u'\r').toUpper();
    // NUL characters are removed from the prompt line before it is compared.
    const QString second = QString(lines[1]).remove(QChar(0)).toUpper();
    const DataLineCheck check = FCheckDataLine(first);
    if (check == DataLineCheck::Ok) {
        PStoreDataLine(first);
        PShowPrompt(second);
        return;
    }
    // A line that fails the field check is still tried as a keyword below; BadFields only adds a
    // status report.
    if (check == DataLineCheck::BadFields)
        PStatusUpdate(4, QString());
    // Clears the current unit and every unit above it, and turns the sweep downward so that the
    // units above are not asked next. The >= 0 test guards the reset value -1.
    if (first == u"INVALID UNIT") {
        if (m_intCurUnit >= 0)
            PClearUnits(m_intCurUnit);
        PCountSlaves();
        m_blnSweepDown = true;
    } else if (first == u"INVALID COMMAND") {
        PStatusUpdate(5, QString());
    } else if (first == u"EXIT SUCCESSFUL") {
    } else {
        m_blnCommError = true;
        PLogMessage(QStringLiteral("Process Data"), QStringLiteral("Bad Command Packet, parse error ..."));
        PStatusUpdate(3, QString());
    }
}

// Field 2 sets the unit's mode only when it reads C or F, fields 3 to 19 are the seventeen
// sensors, and field 1 is shown only for unit 0, the M unit.
void QuarlexControl::PStoreDataLine(const QString &line)
{
    // A data line before any command has no unit to belong to.
    if (m_intCurUnit < 0 || m_intCurUnit > 9)
        return;
    const int u = m_intCurUnit;
    QuarlexUnit &unit = m_units[size_t(u)];
    const QStringList fields = line.split(u',');
    m_blnDataValid = true;
    const QString mode = TrimBlanks(fields[2]);
    if (mode == u"C") {
        m_view.lblquarlex[2] = Degrees(1);
        unit.intUnitMode = 1;
    } else if (mode == u"F") {
        m_view.lblquarlex[2] = Degrees(2);
        unit.intUnitMode = 2;
    }
    QStringList sensors;
    for (int i = 3; i < 20; ++i)
        sensors << TrimBlanks(fields[i]);
    m_view.lblquarlex[0] = fields[0];
    if (u == 0)
        m_view.lblquarlex[1] = fields[1];
    // The unit is marked active before parsing, because PParseSensors returns at once for an
    // inactive unit.
    unit.blnActive = true;
    PParseSensors(sensors);
    PChanged();
}

// Counts the OFF, COMER, OPEN and VALER sensors. Any COMER, or all seventeen being OFF, OPEN or
// VALER, disables the unit's enable box. For example, 16 OPEN sensors and one reading leave the
// box enabled.
void QuarlexControl::PParseSensors(const QStringList &fields)
{
    const int u = m_intCurUnit;
    QuarlexUnit &unit = m_units[size_t(u)];
    if (!unit.blnActive)
        return;
    int off = 0, comer = 0, open = 0, valer = 0;
    for (int s = 0; s < 17; ++s) {
        const size_t i = size_t(s);
        const QuarlexSensorField f = FParseSensorField(fields.value(s));
        // An unsplit field leaves the slot's previous name, display and value in place, but its
        // export column is still worked out again below.
        if (f.kind != QuarlexSensorField::Unsplit) {
            unit.strSensorName[i] = f.name;
            switch (f.kind) {
            case QuarlexSensorField::Off:
                unit.strDisplay[i] = QStringLiteral("OFF");
                unit.strValue[i] = kNoReading;
                ++off;
                break;
            case QuarlexSensorField::Comer:
                unit.strDisplay[i] = f.value;
                unit.strValue[i] = kNoReading;
                ++comer;
                break;
            case QuarlexSensorField::Open:
                unit.strDisplay[i] = f.value;
                unit.strValue[i] = kNoReading;
                ++open;
                break;
            case QuarlexSensorField::ValueError:
                unit.strDisplay[i] = QStringLiteral("VALER");
                unit.strValue[i] = kNoReading;
                ++valer;
                break;
            default:
                // A unit that has not said yet whether it reads C or F is logged as it reads: guessing
                // the other unit would log every sensor wrongly converted.
                if (m_intChamberUnit == unit.intUnitMode || unit.intUnitMode == -1) {
                    m_view.lblquarlexBack[3] = QuarlexColor::White;
                    unit.strDisplay[i] = f.value;
                    unit.strValue[i] = f.value;
                } else {
                    m_view.lblquarlexBack[3] = QuarlexColor::Yellow;
                    // If m_intChamberUnit is outside 1 and 2, a reading in the other unit leaves
                    // the slot unchanged, though the background still turns yellow.
                    if (m_intChamberUnit == 1 || m_intChamberUnit == 2) {
                        unit.strValue[i] = FConvertUnit(float(f.number), m_intChamberUnit);
                        unit.strDisplay[i] = unit.strValue[i];
                    }
                }
                break;
            }
        }
        // Only slots with a reading other than kNoReading get an export column and title. For
        // example, slave 3 sensor 5 gets the title S03-T05.
        if (Val(unit.strValue[i]) != -10000) {
            unit.strExportCol[i] = unit.strUUTField[i];
            unit.strExportTitle[i] = unit.strLabel + unit.strSensorName[i];
        } else {
            unit.strExportCol[i].clear();
            unit.strExportTitle[i].clear();
        }
    }
    m_view.chkEnabled[size_t(u)] = comer == 0 && open < 17 && off < 17 && valer < 17;
    if (m_view.chkEnabled[size_t(u)]) {
        // An enabled box still at 0 gets its Export OFF label here, because PInitUnits and
        // PClearUnits leave DISabled on it.
        if (m_view.chkValue[size_t(u)] == 0) {
            m_view.lblUnit[size_t(u)] = QStringLiteral("Export OFF");
            m_view.lblUnitBack[size_t(u)] = QuarlexColor::ButtonFace;
        }
    } else {
        // Goes through PSetLogEnableValue, so the click handler runs and the changed enables are
        // saved.
        PSetLogEnableValue(u, 0);
    }
    if (u == m_intPageUnit)
        PShowUnitPage(u);
}

// UUT numbers run on from one unit to the next: unit 0 gets UUT001 to UUT017, unit 1 gets UUT018
// to UUT034, and unit 9's last sensor gets UUT170. Labels are M00- for unit 0 and S01- to S09- for
// the others.
void QuarlexControl::PInitUnits()
{
    int n = 1;
    for (int u = 0; u < 10; ++u) {
        QuarlexUnit &unit = m_units[size_t(u)];
        unit.strLabel = (u == 0 ? QStringLiteral("M") : QStringLiteral("S"))
            + QStringLiteral("%1-").arg(u, 2, 10, QLatin1Char('0'));
        unit.strQuery = QuarlexQueryWord(u);
        unit.blnActive = false;
        unit.intUnitMode = -1;
        m_view.chkEnabled[size_t(u)] = false;
        m_view.lblUnit[size_t(u)] = QStringLiteral("DISabled");
        for (int s = 0; s < 17; ++s, ++n) {
            const size_t i = size_t(s);
            unit.strSensorName[i] = DefaultSensorName(s);
            unit.strValue[i] = kNoReading;
            unit.strUUTField[i] = QStringLiteral("UUT%1").arg(n, 3, 10, QLatin1Char('0'));
            unit.strDisplay[i].clear();
            unit.strExportCol[i].clear();
            unit.strExportTitle[i].clear();
        }
    }
    PChanged();
}

// Unlike PInitUnits, this keeps the labels, queries, UUT fields and unit modes, but turns export
// off through PSetLogEnableValue. A negative start is raised to 0.
void QuarlexControl::PClearUnits(int intFirst)
{
    for (int u = qMax(0, intFirst); u < 10; ++u) {
        QuarlexUnit &unit = m_units[size_t(u)];
        unit.blnActive = false;
        unit.blnExport = false;
        m_view.chkEnabled[size_t(u)] = false;
        PSetLogEnableValue(u, 0);
        m_view.lblUnit[size_t(u)] = QStringLiteral("DISabled");
        m_view.lblUnitBack[size_t(u)] = QuarlexColor::ButtonFace;
        for (int s = 0; s < 17; ++s) {
            const size_t i = size_t(s);
            unit.strSensorName[i] = DefaultSensorName(s);
            unit.strValue[i] = kNoReading;
            unit.strDisplay[i].clear();
            unit.strExportCol[i].clear();
            unit.strExportTitle[i].clear();
        }
        if (u == m_intPageUnit)
            PShowSensorLabels(false);
    }
    PChanged();
}

// Only units 1 to 9 are counted, not unit 0. While m_blnHoldEnables is set, inactive units keep
// their enables, so the stored set lasts until the sweep has seen every unit once.
void QuarlexControl::PCountSlaves()
{
    int count = 0;
    for (int u = 1; u < 10; ++u) {
        if (m_units[size_t(u)].blnActive) {
            ++count;
        } else if (!m_blnHoldEnables) {
            m_view.chkEnabled[size_t(u)] = false;
            PSetLogEnableValue(u, 0);
        }
    }
    PStatusSet(1, count);
    m_view.lblquarlex[4] = u' ' + QString::number(count);
    PChanged();
}

void QuarlexControl::PShowSensorLabels(bool blnVisible)
{
    m_view.sensorLabelsVisible = blnVisible;
    if (!blnVisible)
        m_view.sensorCaption.clear();
    PChanged();
}

// COMER and VALER get the error colours and OPEN and OFF get yellow. Only readings get the degree
// suffix. The caption ends with slot 16's name and value, which is Amb by default.
void QuarlexControl::PShowUnitPage(int intUnit)
{
    const QuarlexUnit &unit = m_units[size_t(intUnit)];
    if (!unit.blnActive) {
        PShowSensorLabels(false);
        return;
    }
    PShowSensorLabels(true);
    m_view.sensorCaption = QStringLiteral("Unit ") + m_units[size_t(m_intPageUnit)].strQuery;
    for (int i = 0; i < 17; ++i) {
        const size_t k = size_t(i);
        const QString display = unit.strDisplay[k];
        const QString upper = display.toUpper();
        m_view.lblSentype[k] = unit.strSensorName[k];
        m_view.lblSenVal[k] = display;
        if (upper == u"COMER" || upper == u"VALER") {
            m_view.senValBack[k] = QuarlexColor::SensorError;
            m_view.senValFore[k] = QuarlexColor::WindowBackground;
        } else if (upper == u"OPEN" || upper == u"OFF") {
            m_view.senValBack[k] = QuarlexColor::Yellow;
            m_view.senValFore[k] = QuarlexColor::Black;
        } else {
            if (m_intChamberUnit == 1 || m_intChamberUnit == 2)
                m_view.lblSenVal[k] = display + u' ' + Degrees(m_intChamberUnit);
            m_view.senValBack[k] = QuarlexColor::WindowBackground;
            m_view.senValFore[k] = QuarlexColor::Black;
        }
    }
    m_view.sensorCaption
        += QStringLiteral(", ") + m_view.lblSentype[16] + QStringLiteral(" = ") + m_view.lblSenVal[16];
    PChanged();
}
