// Small helpers of the window's pages: keyed list rows, the Partlow alarm-enable boxes and their
// highlight, the event frame of the model, and the sensor box's start state.
#include "chamber/ChamberWindowModel.h"

void ChamberWindowModel::PUpsertListItem(const QString &list, const QString &strKey, const QString &strText)
{
    m_controls.EditList(list, -1, [&](ListState &s) {
        auto it
            = std::find_if(s.rows.begin(), s.rows.end(), [&](const ListRow &r) { return r.text == strKey; });
        if (it == s.rows.end()) {
            ListRow r;
            r.text = strKey;
            s.rows.append(r);
            it = s.rows.end() - 1;
        }
        it->subItems = { strText };
        it->selected = false;
        if (s.selectedRow == int(it - s.rows.begin()))
            s.selectedRow = -1;
    });
}

void ChamberWindowModel::ChkAlmEnable_Click(int index)
{
    if (index != 4 && index != 5)
        return;
    const QString box = QStringLiteral("ChkAlmEnable");
    const bool on = m_controls.Get(box, index).value == 1;
    m_controls.SetCaption(
        box, index, QStringLiteral("Alarm %1 %2").arg(index - 3).arg(on ? u"Enabled" : u"Disabled"));
    m_controls.SetVisible(QStringLiteral("lblControl"), index, on);
    PCheckHighlight(box, index, on);
}

void ChamberWindowModel::PCheckHighlight(const QString &name, int index, bool blnOn)
{
    const QString upper = name.toUpper();
    if (upper == QLatin1String("CHKUUT") || upper == QLatin1String("CHKALMENABLE"))
        m_controls.SetBackColor(name, index, blnOn ? kOleGreen : kOleSysButtonFace);
}

void ChamberWindowModel::PShowEventFrame(int intCntrlr)
{
    const QString frame = QStringLiteral("fraEvents");
    for (int i : m_controls.Indexes(frame))
        m_controls.Set(frame, i, [&](ControlState &c) {
            c.visible = i == intCntrlr;
            c.left = i == intCntrlr ? 120 : 10000;
            if (i == intCntrlr)
                c.top = 240;
        });
    if (m_controls.Has(QStringLiteral("tbInfoDisp"), intCntrlr))
        tbInfoDisp_Click(intCntrlr, m_controls.Get(QStringLiteral("tbInfoDisp"), intCntrlr).value);
}

void ChamberWindowModel::PQuarlexSetup()
{
    QuarlexBox &box = *m_services.quarlex;
    box.Quarlex_SetIPAddr(m_cntrlr->QLX_IPAddress());
    box.QUARLEX_ChamberTempMode(m_cntrlr->TempMode() != 0);
    box.setEnabled(false);
}
