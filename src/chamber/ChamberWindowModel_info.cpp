// The "Chamber Information" page: what the chamber is and how it is reached.
#include "chamber/ChamberWindowModel.h"
#include "platform/TextRules.h"

namespace
{

// The height of one list row, in the list's twips.
constexpr int kRowTwips = 255;

QString FlowText(int flow)
{
    switch (flow) {
    case 0:
        return QStringLiteral("None");
    case 1:
        return QStringLiteral("Xon/Xoff");
    case 2:
        return QStringLiteral("RTS");
    case 3:
        return QStringLiteral("RTS & Xon/Xoff");
    default:
        return QStringLiteral("N/A");
    }
}

} // namespace

void ChamberWindowModel::PFillChamberInfo(
    int intPortKind, const QString &strPortSetup, const QString &strMethodName, const QString &list)
{
    const clsChamberCntrl &l = *m_cntrlr;
    QVector<QPair<QString, QString>> rows {
        { QStringLiteral("Name"), l.ChamberName() },
        { QStringLiteral("Description"), l.ChamberDesc() },
        { QStringLiteral("Chamber Address"), QString::number(l.StationID()) },
        { QStringLiteral("Controller Name"), l.ControllerName() },
        { QStringLiteral("Controller Mode"), l.ChamberModeStr() },
        { QStringLiteral("Group/Port Name"), l.GroupName() },
        { QStringLiteral("Quarlex IP Address"), l.QLX_IPAddress() },
    };
    // Missing fields of a short set-up text list as empty values.
    const QStringList p = strPortSetup.split(u';');
    const QStringList settings = p.value(1).split(u',');
    auto field = [](const QStringList &f, int i) { return f.value(i); };
    const QString method = QStringLiteral("Method Name");
    switch (intPortKind) {
    case 1:
    case 5:
    case 6:
    case 11:
        rows += { { method, strMethodName }, { QStringLiteral("IP Address"), field(p, 1) } };
        break;
    case 4:
    case 7:
        rows += { { method, strMethodName }, { QStringLiteral("Port"), field(p, 0) },
            { QStringLiteral("Address"), field(p, 1) } };
        break;
    case 12:
        rows += { { method, strMethodName }, { QStringLiteral("GPIB PC Card"), field(p, 0) },
            { QStringLiteral("Address"), field(p, 1) }, { QStringLiteral("Device Address"), field(p, 2) } };
        break;
    case 2:
    case 3:
    case 8:
    case 10: {
        const int protocol = CheckedInt32(Val(field(p, 3)));
        rows += { { method, strMethodName }, { QStringLiteral("Port"), field(p, 0) },
            { QStringLiteral("Baud"), field(settings, 0) }, { QStringLiteral("Parity"), field(settings, 1) },
            { QStringLiteral("Data"), field(settings, 2) }, { QStringLiteral("Stop"), field(settings, 3) },
            { QStringLiteral("Flow"), FlowText(CheckedInt32(Val(field(p, 2)))) },
            { QStringLiteral("Protocol"),
                protocol == 0 ? QStringLiteral("None")
                              : (protocol == 1 ? QStringLiteral("Modbus") : QStringLiteral("N/A")) } };
        break;
    }
    default:
        break;
    }
    m_controls.EditList(list, -1, [&rows](ListState &s) {
        s.rows.clear();
        s.selectedRow = -1;
        if (s.columns.isEmpty())
            s.columns = { { QStringLiteral("Item"), 0 }, { QStringLiteral("Setting"), 0 } };
        for (const auto &[caption, value] : rows) {
            ListRow r;
            r.text = caption;
            r.subItems = { value };
            s.rows.append(r);
        }
        const int h = kRowTwips * (int(s.rows.size()) + 2);
        if (s.height < h)
            s.height = h;
        for (ListColumn &c : s.columns)
            c.width = s.width / int(s.columns.size());
    });
}
