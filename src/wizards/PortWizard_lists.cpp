// The port wizard's lists (defined ports, communication methods, defined GPIB cards, a card's
// settings, the review) and the load of a stored port back into the wizard for editing.
#include "wizards/PortWizard.h"

#include "core/AppGlobals.h"
#include "core/JoinedRows.h"
#include "core/clsDBMain.h"
#include "platform/TextRules.h"
#include "wizards/ChamberWizardLists.h"
#include "wizards/PortWizardGroups.h"

namespace
{

// The list's one row when a source holds nothing.
WizRow Placeholder(int columns)
{
    // Every cell reads "None" and the tag is -1. IsPlaceholder in the checks relies on both.
    WizRow r;
    for (int i = 0; i < columns; ++i)
        r.cells << QStringLiteral("None");
    r.tag = qint16(-1);
    return r;
}

bool HoldsNone(const QString &text)
{
    // A source reports that it is empty with this marker text anywhere in it, in any case.
    return text.toUpper().contains(QLatin1String("*****NO"));
}

// Adds one row per CR-ended record: tag field 0, text the row's position, cells the other fields.
void AddRecords(WizList &list, const QString &text, int fields)
{
    // The first cell is a 1-based running position: the first record added to an empty list shows
    // "1". A record with too few fields gets empty cells through value().
    for (const QStringList &f : FSplitRecords(text, fields)) {
        WizRow r;
        r.tag = f.value(0);
        r.cells << QString::number(list.rows.size() + 1);
        for (int i = 1; i < fields; ++i)
            r.cells << f.value(i);
        list.Add(r);
    }
}

} // namespace

void PortWizard::PLoadDefinedPorts(qint32 portId)
{
    WizList &l = List(kPwPortList);
    // The list is always rebuilt from scratch. Empty text or the none marker gives one placeholder
    // row of six cells, one for each of the six columns.
    l.Clear();
    const QString text = GO_objDBMain ? GO_objDBMain->FGetDefinedCommPortsNew() : QString();
    if (!text.isEmpty() && !HoldsNone(text))
        AddRecords(l, text, kCommPortFields);
    else
        l.Add(Placeholder(6));
    l.SetColumns({ { QStringLiteral("Index"), WizColumn::Design, 0 },
        { QStringLiteral("Port Name"), WizColumn::OfRest, 0.5 },
        { QStringLiteral("Method Name"), WizColumn::OfRest, 0.5 },
        { QStringLiteral("Port"), WizColumn::Hidden, 0 },
        { QStringLiteral("Settings"), WizColumn::Hidden, 0 },
        { QStringLiteral("Port ID"), WizColumn::Hidden, 0 } });
    l.ClearSelection();
    // After a save in define or edit mode, the row with that id is scrolled into view. No row is
    // ever selected here.
    if ((m_controlMode == wmDefine || m_controlMode == wmEdit) && portId != 0) {
        for (int i = 0; i < l.rows.size(); ++i) {
            if (ValLong(l.rows.at(i).tag.toString()) == portId) {
                // The saved port is brought into view, and no entry stays chosen.
                l.scrollTo = i;
                break;
            }
        }
    }
}

bool PortWizard::FLoadCommMethods()
{
    WizList &l = List(kPwMethods);
    l.Clear();
    const QString text = GO_objDBMain ? GO_objDBMain->GetCommMethodList() : QString();
    // The columns are set before the checks, so even a list left empty has its headings.
    l.SetColumns({ { QStringLiteral("Index"), WizColumn::Design, 0 },
        { QStringLiteral("Method Name"), WizColumn::OfRest, 1.0 },
        { QStringLiteral("ID"), WizColumn::Hidden, 0 }, { QStringLiteral("TCP Port"), WizColumn::Hidden, 0 },
        { QStringLiteral("Catalogue Name"), WizColumn::Hidden, 0 } });
    // Empty text leaves the list empty, while the none marker adds a placeholder. Both return
    // false.
    if (text.isEmpty())
        return false;
    if (HoldsNone(text)) {
        l.Add(Placeholder(4));
        return false;
    }
    AddRecords(l, text, 4);
    // Two methods share each catalogue name: the list tells them apart, the port keeps the catalogue's.
    for (WizRow &r : l.rows) {
        // The source name is appended as the fifth cell before cell 1 is replaced, so the name
        // FMethodListName turns into the list name survives under "Catalogue Name".
        r.cells << r.Cell(1);
        r.cells[1] = FMethodListName(ValLong(r.tag.toString()), r.Cell(1));
    }
    l.ClearSelection();
    return true;
}

qint16 PortWizard::FLoadDefinedGPIBCards()
{
    WizList &l = List(kPwDefGpibCards);
    QString text;
    // If the read fails, the old rows stay in place with nothing selected, and 1036 is returned.
    if (!GO_objDBMain || !GO_objDBMain->FGetDefGPIBPorts(text)) {
        l.ClearSelection();
        return 1036;
    }
    l.Clear();
    if (text.isEmpty()) {
        WizRow r;
        r.cells << QStringLiteral("No Defined Ports List Available") << QStringLiteral("Error");
        r.tag = qint16(-1);
        r.toolTip = QStringLiteral("Error");
        l.Add(r);
    } else if (HoldsNone(text)) {
        WizRow r = Placeholder(5);
        r.toolTip = QStringLiteral("None");
        l.Add(r);
    } else {
        // Columns are set only when real records were loaded. The error and placeholder rows keep
        // whatever columns the list had before.
        AddRecords(l, text, kGpibCardFields);
        l.SetColumns({ { QString(), WizColumn::Design, 0 },
            { QStringLiteral("Port Name"), WizColumn::OfRest, 1.0 / 3 },
            { QStringLiteral("Method Name"), WizColumn::OfRest, 1.0 / 3 },
            { QStringLiteral("PortSetup"), WizColumn::OfRest, 1.0 / 3 },
            { QStringLiteral("CommMethodID"), WizColumn::Hidden, 0 } });
    }
    l.ClearSelection();
    return 0;
}

void PortWizard::PShowGPIBCardSettings(const QString &cardSetup)
{
    // Field 1 of the card set-up is read as the board number. The device count is shown only for
    // boards 0 and 1, the two entries of GI_intGPIBCount used here: "X;1" shows
    // GI_intGPIBCount[1], while "X;5" shows an empty count.
    const QStringList f = cardSetup.split(u';');
    WizList &l = List(kPwPortSettings);
    l.Clear();
    l.SetColumns({ { QStringLiteral("Port"), WizColumn::OfAll, 1.0 / 3, Qt::AlignLeft },
        { QStringLiteral("Address"), WizColumn::OfAll, 1.0 / 3, Qt::AlignCenter },
        { QStringLiteral("#Devices In Use"), WizColumn::OfAll, 1.0 / 3, Qt::AlignCenter } });
    const qint32 board = ValLong(f.value(1));
    const QString count = board == 0 || board == 1 ? QString::number(GI_intGPIBCount[board]) : QString();
    WizRow r;
    r.cells << f.value(0) << f.value(1) << count;
    l.Add(r);
}

void PortWizard::PFillReviewList(qint32 methodId, const QString &portSetup, const QString &methodName)
{
    // Fields are split on ";" and the second field again on ",". value() makes a missing field an
    // empty string, so a short set-up gives blank review rows instead of failing.
    const QStringList parts = portSetup.split(u';');
    const QStringList serial = parts.value(1).split(u',');
    WizList &l = List(kPwReview);
    l.Clear();
    l.SetColumns({ { QStringLiteral("Item"), WizColumn::OfAll, 0.5 },
        { QStringLiteral("Value"), WizColumn::OfAll, 0.5 } });
    auto add = [&l](const char *item, const QString &value) {
        WizRow r;
        r.cells << QString::fromLatin1(item) << value;
        l.Add(r);
    };
    add("Port Name", m_labels.lblGroupName);
    // Turns a stored number back into its button caption, for example flow "0" into "None". A
    // number no button offers shows empty.
    auto caption = [](int group, const QString &field) {
        for (const OptionButton &b : FOptionButtons(group))
            if (QString::number(b.index) == field.trimmed())
                return QString::fromLatin1(b.caption).trimmed();
        return QString();
    };
    switch (FGroupOf(methodId)) {
    case PortGroup::TcpIp:
        add("Method Name", methodName);
        // For TCP/IP, the review shows only field 1, the address. Field 0, the port number, is
        // left out.
        add("IP Address", parts.value(1));
        break;
    case PortGroup::Rs232:
    case PortGroup::Rs485: {
        add("Method Name", methodName);
        add("Port", parts.value(0));
        add("Baud", serial.value(0));
        add("Data", serial.value(2));
        const QString p = serial.value(1);
        // Parity is stored as its letter, and only the first character decides the word shown.
        add("Parity",
            p.startsWith(u'E')       ? QStringLiteral("Even")
                : p.startsWith(u'N') ? QStringLiteral("None")
                : p.startsWith(u'O') ? QStringLiteral("Odd")
                                     : QString());
        add("Stop", serial.value(3));
        add("Flow", caption(optFlowCntrl, parts.value(2)));
        add("Protocol", caption(optProtocol, parts.value(3)));
        break;
    }
    case PortGroup::GpibCard:
        add("Method Name", methodName);
        add("GPIB Interface", parts.value(0));
        add("Address", parts.value(1));
        break;
    case PortGroup::SharedGpib:
        add("Method Name", methodName);
        add("GPIB Interface", parts.value(0));
        add("Address", parts.value(1));
        add("Device Address", parts.value(2));
        break;
    default:
        break;
    }
    m_reviewHighlighted = true;
}

qint32 PortWizard::FLoadPortForEdit()
{
    // The checks run inside a lambda, so that every return passes through the m_blnPortLoaded
    // assignment below.
    const qint32 result = [this]() -> qint32 {
        WizList &methods = List(kPwMethods);
        if (m_controlMode != wmEdit || methods.rows.isEmpty())
            return 1022;
        for (const QString &name : { kPwDefGpibCards, kPwComPorts, kPwMethods, kPwGpibCards })
            List(name).gate = true;

        bool matched = false;
        for (int i = 0; i < methods.rows.size(); ++i) {
            if (ValLong(methods.rows.at(i).tag.toString()) == m_objPort->CommMethodID()) {
                PChooseRow(kPwMethods, i);
                // A port's method cannot be changed by editing.
                methods.enabled = false;
                matched = true;
                break;
            }
        }
        if (!matched)
            methods.enabled = true;

        const QStringList f = m_objPort->PortSetup().split(u';');
        const PortGroup group = FGroupOf(m_lngCommMethodID);
        // Ports whose method the port wizard does not complete cannot be edited here.
        if (group == PortGroup::None || group == PortGroup::GpibDevice)
            return 1021;
        if (FIsSerialGroup(group)) {
            if (f.size() != 4 || !matched)
                return 1018;
            WizList &coms = List(kPwComPorts);
            if (coms.rows.isEmpty())
                return 1017;
            int row = -1;
            // The COM row is found by comparing its tag with field 0 as numbers.
            for (int i = 0; i < coms.rows.size() && row < 0; ++i)
                if (Val(coms.rows.at(i).tag.toString()) == Val(f[0]))
                    row = i;
            if (row < 0)
                return 1016;
            PChooseRow(kPwComPorts, row);
            const QStringList line = f[1].split(u',');
            if (line.size() != 4)
                return 1015;
            // The values are indexed by group number, so their order follows the group constants.
            // Baud is the rate divided by 100, parity is the character code of its letter, and the
            // rest are rounded numbers. For example, "9600,E,8,1" with flow "0" gives 96, the code
            // of 'E', 8, 1 and 0.
            const int values[kPortOptionGroups] = { int(Val(line[0])) / 100,
                line[1].isEmpty() ? -1 : int(line[1].at(0).unicode()), int(qRound(Val(line[2]))),
                int(qRound(Val(line[3]))), int(qRound(Val(f[2]))), int(qRound(Val(f[3]))) };
            const int order[kPortOptionGroups]
                = { optBaud, optParity, optDatabits, optStopbits, optFlowCntrl, optProtocol };
            // A stored value that no button offers cannot be edited here: refused as unreadable.
            for (int g : order) {
                bool offered = false;
                for (const OptionButton &b : FOptionButtons(g))
                    offered = offered || b.index == values[g];
                if (!offered)
                    return 1015;
            }
            // A baud rate between two buttons would be changed by the load.
            for (const OptionButton &b : FOptionButtons(optBaud))
                if (b.index == values[optBaud] && Val(QString::fromLatin1(b.caption)) != Val(line[0]))
                    return 1015;
            // Each click rebuilds the set-up string, so the last click leaves it complete.
            for (int g : order)
                OptionClick(g, values[g]);
            m_labels.lblPortName = m_objPort->GroupName();
            return 0;
        }
        if (group == PortGroup::GpibCard) {
            if (f.size() != 2 || !matched)
                return 1018;
            WizList &cards = List(kPwGpibCards);
            if (cards.rows.isEmpty())
                return 1020;
            for (int i = 0; i < cards.rows.size(); ++i) {
                // The card row is found by comparing its tag with the set-up's address field.
                if (Val(cards.rows.at(i).tag.toString()) == Val(f[1])) {
                    PChooseRow(kPwGpibCards, i);
                    m_labels.lblPortName = m_objPort->GroupName();
                    return 0;
                }
            }
            return 1019;
        }
        if (group == PortGroup::SharedGpib) {
            if (f.size() != 3 || !matched)
                return 1018;
            WizList &cards = List(kPwDefGpibCards);
            if (cards.rows.isEmpty())
                return 1020;
            for (int i = 0; i < cards.rows.size(); ++i) {
                // Cell 3 holds a defined card's own set-up. Its first field, the interface, is
                // compared with field 0 of the port, ignoring case.
                const QString own = cards.rows.at(i).Cell(3).split(u';').first();
                if (own.toUpper() == f[0].toUpper()) {
                    cards.selected = i;
                    m_labels.lblGPIBDevAddr = f[2];
                    PChooseRow(kPwDefGpibCards, i);
                    return 0;
                }
            }
            return 1019;
        }
        // TCP/IP.
        if (f.size() != 2 || !matched)
            return 1018;
        // The port box is set directly. The address goes through TextChanged, which rebuilds the
        // name and string.
        m_txtTCPIP[1] = f[0];
        TextChanged(2, f[1]);
        m_labels.lblPortSetup = m_objPort->PortSetup();
        m_labels.lblGroupName = m_objPort->GroupName();
        return 0;
    }();
    m_blnPortLoaded = result == 0;
    return result;
}
