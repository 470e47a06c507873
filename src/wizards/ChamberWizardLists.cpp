#include "wizards/ChamberWizardLists.h"

#include "core/AppGlobals.h"
#include "core/ControllerModels.h"
#include "core/JoinedRows.h"
#include "platform/TextRules.h"

namespace
{

QStringList Records(const QString &text)
{
    return text.split(u'\r');
}

// Field i of a split record, empty when the record has fewer.
QString F(const QStringList &fields, int i)
{
    return fields.value(i);
}

WizRow Placeholder(
    const QString &text, int subItems, const QString &subText, const QString &toolTip = QString())
{
    WizRow r;
    r.cells << text;
    for (int i = 0; i < subItems; ++i)
        r.cells << subText;
    r.tag = -1;
    r.toolTip = toolTip;
    return r;
}

// A real row: its text is its 1-based position.
WizRow Numbered(
    const WizList &list, const QVariant &tag, const QStringList &subItems, const QString &toolTip = {})
{
    WizRow r;
    r.cells << QString::number(list.rows.size() + 1) << subItems;
    r.tag = tag;
    r.toolTip = toolTip;
    return r;
}

bool IsMethod(qint32 id, std::initializer_list<CommMethod> set)
{
    for (CommMethod m : set)
        if (id == ToId(m))
            return true;
    return false;
}

const std::initializer_list<CommMethod> kTcp
    = { CommMethod::TcpIp, CommMethod::TcpIpConverter, CommMethod::ModbusTcp, CommMethod::SharedTcpIp };
const std::initializer_list<CommMethod> kGpibDevice = { CommMethod::GpibDevice, CommMethod::GpibConverter };
const std::initializer_list<CommMethod> kSerial
    = { CommMethod::Rs232, CommMethod::Rs232Converter, CommMethod::SharedRs232 };

} // namespace

void PFillChamberRows(WizList &list, const QString &chamberList)
{
    list.Clear();
    if (chamberList.toUpper().contains(QStringLiteral("*****NO"))) {
        list.Add(Placeholder(
            QStringLiteral("None"), 4, QStringLiteral("None"), QStringLiteral("No Data Available...")));
    } else {
        for (const QStringList &f : FSplitRecords(chamberList, kChamberListFields)) {
            list.Add(Numbered(list, F(f, 0), { F(f, 1), F(f, 2), F(f, 3), F(f, 4) },
                QStringLiteral("Chamber Description: ") + F(f, 2) + u'\t'
                    + QStringLiteral("Controller Name: ") + F(f, 3) + QStringLiteral("\r\n")));
        }
    }
    list.SetColumns({ { QStringLiteral("Index") }, { QStringLiteral("Name"), WizColumn::OfRest, 0.75 },
        { QStringLiteral("Description"), WizColumn::Hidden },
        { QStringLiteral("Controller"), WizColumn::Hidden },
        { QStringLiteral("Status"), WizColumn::OfRest, 0.25 } });
    list.ClearSelection();
}

bool FFillControllerRows(WizList &list, const QString &controllerList)
{
    list.Clear();
    const QStringList chunks = Records(controllerList);
    if (controllerList.isEmpty() || chunks.isEmpty()) {
        list.Add(Placeholder(QStringLiteral("Index"), 6, QStringLiteral("None")));
        return false;
    }
    // The last chunk is what follows the final carriage return.
    for (int i = 0; i + 1 < chunks.size(); ++i) {
        if (chunks.at(i).isEmpty())
            continue;
        const QStringList f = chunks.at(i).split(u':');
        list.Add(Numbered(list, F(f, 0), { F(f, 1), F(f, 2), F(f, 3), F(f, 4), F(f, 5), F(f, 6) }));
    }
    list.SetColumns({ { QStringLiteral("Index") },
        { QStringLiteral("Controller Name"), WizColumn::OfRest, 1.0 },
        { QStringLiteral("Type"), WizColumn::Hidden }, { QStringLiteral("Configuration"), WizColumn::Hidden },
        { QStringLiteral("TCP Port"), WizColumn::Hidden }, { QStringLiteral("MODELIST"), WizColumn::Hidden },
        { QStringLiteral("METHODLIST"), WizColumn::Hidden } });
    list.ClearSelection();
    return true;
}

bool FFillModeRows(WizList &list, const QString &modes)
{
    list.Clear();
    const QStringList chunks = modes.split(u'#');
    if (modes.isEmpty() || chunks.isEmpty()) {
        list.Add(Placeholder(QStringLiteral("None"), 1, QStringLiteral("None")));
        return false;
    }
    for (int i = 0; i + 1 < chunks.size(); ++i) {
        if (chunks.at(i).isEmpty())
            continue;
        const QStringList f = chunks.at(i).split(u',');
        list.Add(Numbered(list, F(f, 0), { F(f, 1) }));
    }
    list.SetColumns({ { QStringLiteral("Index") }, { QStringLiteral("Mode Name"), WizColumn::OfRest, 1.0 } });
    list.ClearSelection();
    return true;
}

bool FFillCommMethodRows(WizList &list, const QString &methods)
{
    list.Clear();
    if (methods.isEmpty())
        return false;
    if (methods.toUpper().contains(QStringLiteral("*****NO"))) {
        list.Add(Placeholder(QStringLiteral("None"), 2, QStringLiteral("None")));
        return false;
    }
    for (const QString &chunk : methods.split(u'*')) {
        if (chunk.isEmpty())
            continue;
        const QStringList f = chunk.split(u';');
        list.Add(Numbered(list, F(f, 0), { FMethodListName(ValLong(F(f, 0)), F(f, 1)), F(f, 2) }));
    }
    list.SetColumns({ { QStringLiteral("Index") }, { QStringLiteral("Method Name"), WizColumn::OfRest, 1.0 },
        { QStringLiteral("Method Type"), WizColumn::Hidden } });
    list.ClearSelection();
    return true;
}

qint32 FFillDefinedPortRows(WizList &list, qint32 methodId, qint32 filterId, const QString &portList)
{
    list.Clear();
    if (portList.isEmpty()) {
        list.Add(Placeholder(QStringLiteral("No Defined Ports List Available"), 2, QStringLiteral("Error")));
        return 1008;
    }
    if (portList.toUpper().contains(QStringLiteral("*****NO"))) {
        list.Add(Placeholder(QStringLiteral("None"), 3, QStringLiteral("None"), QStringLiteral("None")));
        return 1008;
    }
    for (const QStringList &f : FSplitRecords(portList, kDefinedPortFields)) {
        if (ValLong(F(f, 5)) != filterId)
            continue;
        list.Add(Numbered(list, F(f, 0),
            { F(f, 1), FMethodListName(ValLong(F(f, 5)), F(f, 2)), F(f, 3) + u';' + F(f, 4) }));
    }
    qint32 result = 0;
    if (list.rows.isEmpty()) {
        list.Add(Placeholder(QStringLiteral("None"), 3, QStringLiteral("None")));
        result = 1008;
    }
    // The three data columns share the free width: the set-up (address and port) must stay in view.
    const double share = 1.0 / 3;
    Q_UNUSED(methodId);
    list.SetColumns({ { QStringLiteral(" ") }, { QStringLiteral("Port Name"), WizColumn::OfRest, share },
        { QStringLiteral("Method Name"), WizColumn::OfRest, share },
        { QStringLiteral("Port Setup"), WizColumn::OfRest, share } });
    list.ClearSelection();
    return result;
}

QString FMethodListName(qint32 methodId, const QString &catalogueName)
{
    if (IsMethod(
            methodId, { CommMethod::TcpIpConverter, CommMethod::GpibConverter, CommMethod::Rs232Converter }))
        return catalogueName + QStringLiteral(" (converter)");
    return catalogueName;
}

QString FFlowText(const QString &field)
{
    switch (ValLong(field)) {
    case 0:
        return QStringLiteral("None");
    case 1:
        return QStringLiteral("Xon/Xoff");
    case 2:
        return QStringLiteral("RTS");
    case 3:
        return QStringLiteral("RTS/Xon/Xoff");
    default:
        return QStringLiteral("N/A");
    }
}

QString FProtocolText(const QString &field)
{
    switch (ValLong(field)) {
    case 0:
        return QStringLiteral("None");
    case 1:
        return QStringLiteral("Modbus");
    default:
        return QStringLiteral("N/A");
    }
}

bool PShowPortSettings(WizList &list, qint32 methodId, const QString &portSetup, QString &caption)
{
    list.Clear();
    list.SetColumns({});
    const QStringList f = portSetup.split(u';');
    const QStringList parts = F(f, 1).split(u',');
    const Qt::Alignment L = Qt::AlignLeft, C = Qt::AlignHCenter;
    WizRow row;
    if (IsMethod(methodId, kTcp)) {
        list.SetColumns({ { QStringLiteral("IP Port"), WizColumn::OfAll, 0.5, L },
            { QStringLiteral("IP Address"), WizColumn::OfAll, 0.5, C } });
        row.cells = QStringList { F(f, 0), F(f, 1) };
        caption = QStringLiteral("TCP/IP Port Settings");
    } else if (IsMethod(methodId, kGpibDevice)) {
        list.SetColumns({ { QStringLiteral("Port"), WizColumn::OfAll, 1.0 / 3, L },
            { QStringLiteral("Address"), WizColumn::OfAll, 1.0 / 3, C },
            { QStringLiteral("#Devices In Use"), WizColumn::OfAll, 1.0 / 3, C } });
        const qint32 board = ValLong(F(f, 1));
        const QString inUse = board == 0 || board == 1 ? QString::number(GI_intGPIBCount[board]) : QString();
        row.cells = QStringList { F(f, 0), F(f, 1), inUse };
        caption = QStringLiteral("GPIB PC Card Settings");
    } else if (methodId == ToId(CommMethod::SharedGpib)) {
        list.SetColumns({ { QStringLiteral("GPIB PC Card"), WizColumn::OfAll, 1.0 / 3, L },
            { QStringLiteral("Address"), WizColumn::OfAll, 1.0 / 3, C },
            { QStringLiteral("Device Address"), WizColumn::OfAll, 1.0 / 3, C } });
        row.cells = QStringList { F(f, 0), F(f, 1), F(f, 2) };
        caption = QStringLiteral("GPIB Device Settings");
    } else if (IsMethod(methodId, kSerial) || methodId == ToId(CommMethod::Rs485)) {
        list.SetColumns({ { QStringLiteral("Com"), WizColumn::OfAll, 1.0 / 10, L },
            { QStringLiteral("Baud"), WizColumn::OfAll, 1.0 / 7, C },
            { QStringLiteral("Data"), WizColumn::OfAll, 1.0 / 7, C },
            { QStringLiteral("Parity"), WizColumn::OfAll, 1.0 / 7, C },
            { QStringLiteral("Stop"), WizColumn::OfAll, 1.0 / 7, C },
            { QStringLiteral("Flow"), WizColumn::OfAll, 1.0 / 6, L },
            { QStringLiteral("Protocol"), WizColumn::OfAll, 1.0 / 6, L } });
        row.cells = QStringList { F(f, 0), F(parts, 0), F(parts, 2), F(parts, 1), F(parts, 3),
            FFlowText(F(f, 2)), FProtocolText(F(f, 3)) };
        caption = methodId == ToId(CommMethod::Rs485) ? QStringLiteral("RS485 Port Settings")
                                                      : QStringLiteral("RS232 Port Settings");
    } else {
        return false;
    }
    list.Add(row);
    return true;
}

void PFillReviewRows(WizList &list, const ChamberReview &review, qint32 methodId, const QString &portSetup,
    const QString &methodName)
{
    list.Clear();
    auto add = [&](const char *item, const QString &value) {
        WizRow r;
        r.cells = QStringList { QString::fromLatin1(item), value };
        list.Add(r);
    };
    add("Name", review.name);
    add("Description", review.description);
    add("Chamber Address", review.station);
    add("Controller Type", review.controllerName);
    add("Controller Mode", review.modeText);
    add("Port Name", review.portName);
    const QStringList f = portSetup.split(u';');
    const QStringList parts = F(f, 1).split(u',');
    if (IsMethod(methodId, kTcp)) {
        add("Method Name", methodName);
        add("IP Address", F(f, 1));
    } else if (IsMethod(methodId, kGpibDevice)) {
        add("Method Name", methodName);
        add("Port", F(f, 0));
        add("Address", F(f, 1));
    } else if (methodId == ToId(CommMethod::SharedGpib)) {
        add("Method Name", methodName);
        add("GPIB PC CARD", F(f, 0));
        add("Address", F(f, 1));
        add("Device Address", F(f, 2));
    } else if (IsMethod(methodId, kSerial) || methodId == ToId(CommMethod::Rs485)) {
        add("Method Name", methodName);
        add("Port", F(f, 0));
        add("Baud", F(parts, 0));
        add("Parity", F(parts, 1));
        add("Data", F(parts, 2));
        add("Stop", F(parts, 3));
        add("Flow", FFlowText(F(f, 2)));
        add("Protocol", FProtocolText(F(f, 3)));
    }
    list.SetColumns({ { QStringLiteral("Item"), WizColumn::OfAll, 0.5 },
        { QStringLiteral("Value"), WizColumn::OfAll, 0.5 } });
}

qint32 FPortFilterOf(qint32 methodId)
{
    if (IsMethod(methodId, kGpibDevice))
        return ToId(CommMethod::GpibCard);
    const CommMethodInfo *m = FindCommMethod(methodId);
    if (!m || m->id == CommMethod::GpibCard)
        return 0;
    return methodId;
}

bool FAddressRange(qint32 methodId, QString &minValue, QString &maxValue)
{
    const CommMethodInfo *m = FindCommMethod(methodId);
    if (!m || m->id == CommMethod::GpibCard)
        return false;
    minValue = QStringLiteral("1");
    // A TCP/IP socket and an RS-485 line carry one controller; the others address up to 30.
    const bool single = IsMethod(methodId,
        { CommMethod::TcpIp, CommMethod::TcpIpConverter, CommMethod::ModbusTcp, CommMethod::Rs485 });
    maxValue = single ? QStringLiteral("1") : QStringLiteral("30");
    return true;
}
