// The link's events (connection, parameter changes, profile download) and the display reset.
#include "chamber/ChamberWindowModel.h"
#include "core/ControllerModels.h"
#include "core/texts/NumberTexts.h"
#include "platform/TextRules.h"

namespace
{

// Clock-hour boundaries from one time to another (10:59 to 11:01 counts one).
float HourBoundaries(const QDateTime &from, const QDateTime &to)
{
    auto hourIndex = [](const QDateTime &t) { return t.date().toJulianDay() * 24 + t.time().hour(); };
    return float(hourIndex(to) - hourIndex(from));
}

const QString kDegree = QStringLiteral("\u00B0");

} // namespace

void ChamberWindowModel::cntrlr_PortConnected()
{
    clsChamberCntrl &l = *m_cntrlr;
    l.setCurrentStartTime(QDateTime::currentDateTime());
    m_services.alarms->cFPCHamberConfig(l.TempMode(), l.DualChannel(), l.ChamberMode());
    m_services.alarms->setEnabled(true);
    // The link's time is still the last tick of an earlier connection, or the load: a mark below zero
    // makes the first status tick log the hourly summary.
    m_state.hourMark = HourBoundaries(l.CurrentStartTime(), l.CurrentTime());
    PShowDefaultRanges();
    m_services.logging->PEnableLogSelect(true);
    m_controls.SetEnabled(QStringLiteral("fraGMenu"), -1, true);
    m_outage = false;
    PLogChamberMsg(5008, QStringLiteral("Port Connected Procedure"),
        QStringLiteral("Chamber Connected and Communicating...."), 5008);
    if (IsModel(InterfaceID(), InterfaceId::Y750)) {
        m_controls.SetEnabled(QStringLiteral("fraPanel"), 6, true);
        m_controls.SetEnabled(QStringLiteral("fraPTNInfo"), -1, true);
    }
    QuarlexBox &box = *m_services.quarlex;
    box.QUARLEX_ChamberTempMode(l.TempMode() != 0);
    box.Quarlex_SetIPAddr(l.QLX_IPAddress());
    box.Quarlex_SetLogEnables(l.QLX_LogEnables());
    box.setEnabled(true);
    const QString addr = l.QLX_IPAddress();
    if (!addr.isEmpty() && addr.toUpper() != QLatin1String("NONE") && !box.Quarlex_Connect())
        PLogChamberMsg(5010, QStringLiteral("Port Connection Status"),
            QStringLiteral("See 'Quarlex' page for Error description ...."), 5010);
}

void ChamberWindowModel::cntrlr_ChamberParmChange(int intWhatChanged)
{
    clsChamberCntrl &l = *m_cntrlr;
    QString msg;
    if (intWhatChanged == 1) {
        m_services.alarms->cFPCHamberConfig(l.TempMode(), l.DualChannel(), l.ChamberMode());
        msg = FTempModeChangeMsg();
    } else if (intWhatChanged >= 2 && intWhatChanged <= 5) {
        if (IsModel(InterfaceID(), InterfaceId::P1460)) {
            // The Partlow's unit of measurement must be committed again for the new range.
            m_controls.SetTag(QStringLiteral("lblInputCode"), -1, QString());
            l.setScaleSet(false);
        }
        msg = FRangeChangeMsg(intWhatChanged);
    } else if (intWhatChanged == 6) {
        msg = FTimeBaseChangeMsg();
    }
    PLogChamberMsg(5009, QStringLiteral("Chamber Parameter Change"), msg, 5009);
}

QString ChamberWindowModel::FRangeChangeMsg(int intWhatChanged)
{
    const int mode = m_cntrlr->ChamberMode();
    // On a Tavrel 3 measuring humidity or pressure on channel 2, that channel's range does not touch
    // the profile.
    const bool keepsProfile = IsModel(InterfaceID(), InterfaceId::QY3) && (mode == 5 || mode == 6)
        && (intWhatChanged == 4 || intWhatChanged == 5);
    if (!keepsProfile)
        PCancelProfile();
    switch (intWhatChanged) {
    case 2:
        return QStringLiteral("Chamber Range 1 Low Change ...");
    case 3:
        return QStringLiteral("Chamber Range 1 High Change ...");
    case 4:
        return QStringLiteral("Chamber Range 2 Low Change ...");
    case 5:
        return QStringLiteral("Chamber Range 2 High Change ...");
    default:
        return QString();
    }
}

QString ChamberWindowModel::FTimeBaseChangeMsg()
{
    PCancelProfile();
    return QStringLiteral("Chamber Time Base Change ...");
}

QString ChamberWindowModel::FTempModeChangeMsg()
{
    clsChamberCntrl &l = *m_cntrlr;
    PCancelProfile();
    if (IsModel(InterfaceID(), InterfaceId::T4800) && l.DefaultRangeEnabled()
        && (l.TempMode() == 0 || l.TempMode() == -1)) {
        const bool toF = l.TempMode() == 0;
        const QString unit = toF ? QStringLiteral("F") : QStringLiteral("C");
        auto convert = [toF](double v) { return toF ? v * 9 / 5 + 32 : (v - 32) * 5 / 9; };
        const int mode = l.ChamberMode();
        const bool chan1 = mode == 1 || mode == 4 || (mode >= 5 && mode <= 8);
        const bool chan2 = mode == 4;
        // Each setter announces its own change while connected, so the range messages come first.
        if (chan1) {
            l.setR1L(float(convert(l.R1L())));
            l.setR1H(float(convert(l.R1H())));
        }
        if (chan2) {
            l.setR2L(float(convert(l.R2L())));
            l.setR2H(float(convert(l.R2H())));
        }
        auto shown = [&](float v) { return FFormatByScale(10, v) + u' ' + kDegree + unit; };
        if (chan1) {
            m_points.SetDisp(842, QString::number(l.R1ScaleDiv()));
            m_points.SetDisp(843, shown(l.R1L()));
            m_points.SetDisp(844, shown(l.R1H()));
        }
        if (chan2) {
            m_points.SetDisp(845, QString::number(l.R2ScaleDiv()));
            m_points.SetDisp(846, shown(l.R2L()));
            m_points.SetDisp(847, shown(l.R2H()));
        }
    }
    m_services.quarlex->QUARLEX_ChamberTempMode(l.TempMode() != 0);
    return QStringLiteral("Chamber Temperature Mode Change ...");
}

void ChamberWindowModel::PResetDataDisplays()
{
    for (const auto &[name, index] : m_controls.All()) {
        const QString upper = name.toUpper();
        if (upper == QLatin1String("LBLDATA")) {
            m_controls.SetCaption(name, index, QStringLiteral("0"));
        } else if (upper == QLatin1String("LBLDISPDATA") || upper == QLatin1String("LBLDIPSW")
            || upper == QLatin1String("LBLDIPSWTITLE") || upper == QLatin1String("LBLLOGINP")
            || upper == QLatin1String("LBLLOGINP1")) {
            m_controls.Set(name, index, [](ControlState &c) {
                c.caption.clear();
                c.backColor = kOleSysCaptionText;
            });
        }
    }
    const int id = InterfaceID();
    if (m_controls.Has(QStringLiteral("fraChan1"), id))
        m_controls.SetCaption(QStringLiteral("fraChan1"), id, m_state.mstrChan1Caption);
    if (m_controls.Has(QStringLiteral("fraChan2"), id))
        m_controls.SetCaption(QStringLiteral("fraChan2"), id, m_state.mstrChan2Caption);
    for (const char *key : { "Status", "Chamber", "Program" })
        if (m_controls.HasPanel(QStringLiteral("stsChamber"), id, QLatin1String(key)))
            m_controls.SetPanelText(QStringLiteral("stsChamber"), id, QLatin1String(key), QString());
    for (const char *key : { "Chan1", "Chan2" })
        m_controls.SetPanelText(QStringLiteral("stsCStatus"), -1, QLatin1String(key), QString());
}

void ChamberWindowModel::PShowDefaultRanges()
{
    clsChamberCntrl &l = *m_cntrlr;
    if (!IsModel(InterfaceID(), InterfaceId::T4800) || !l.DefaultRangeEnabled())
        return;
    if (!l.FGetDefaultRangeLimits(l.ControllerID(), l.RExtended(), l.ModeAbbrev().trimmed())) {
        // The operator sees the limits the chamber works with, as they stand.
        PShowStatusMsg(QStringLiteral("Controller default ranges not available"), false);
        m_points.SetDisp(842, QString::number(l.R1ScaleDiv()));
        m_points.SetDisp(843, NumberText(double(l.R1L()), 7));
        m_points.SetDisp(844, NumberText(double(l.R1H()), 7));
        m_points.SetDisp(845, QString::number(l.R2ScaleDiv()));
        m_points.SetDisp(846, NumberText(double(l.R2L()), 7));
        m_points.SetDisp(847, NumberText(double(l.R2H()), 7));
        return;
    }
    const int tempMode = l.TempMode();
    if (tempMode != 0 && tempMode != -1)
        return;
    const int mode = l.ChamberMode();
    const bool bothTemperatures = mode == 4;
    const bool secondInPercent = mode == 5 || mode == 7 || mode == 8;
    if (mode != 1 && !bothTemperatures && !secondInPercent)
        return;
    // The defaults are stored in degrees C; a chamber in F works with them converted, through the
    // link's setters so that the change is announced like any other range change.
    if (tempMode == 0) {
        auto toF = [](float v) { return float(double(v) * 9 / 5 + 32); };
        l.setR1L(toF(l.R1L()));
        l.setR1H(toF(l.R1H()));
        if (bothTemperatures) {
            l.setR2L(toF(l.R2L()));
            l.setR2H(toF(l.R2H()));
        }
    }
    const QString degrees = u' ' + kDegree + (tempMode == 0 ? QStringLiteral("F") : QStringLiteral("C"));
    auto shown = [](float v, const QString &unit) { return FFormatByScale(10, v) + unit; };
    m_points.SetDisp(842, QString::number(l.R1ScaleDiv()));
    m_points.SetDisp(843, shown(l.R1L(), degrees));
    m_points.SetDisp(844, shown(l.R1H(), degrees));
    if (bothTemperatures || secondInPercent) {
        const QString unit = bothTemperatures ? degrees : QStringLiteral(" %");
        m_points.SetDisp(845, QString::number(l.R2ScaleDiv()));
        m_points.SetDisp(846, shown(l.R2L(), unit));
        m_points.SetDisp(847, shown(l.R2H(), unit));
    }
}
