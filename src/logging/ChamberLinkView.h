#pragma once
// What the trend chart and the logging page use of their chamber's controller link: the chamber's
// identity and model, the link's state, the logging flags the link keeps for the window, and the
// store of the chamber's log set-up. LinkViewOver serves it from a real link; tests give a fake.
#include <QDateTime>
#include <QString>

#include "core/DbFailure.h"

class clsChamberCntrl;

class ChamberLinkView
{
public:
    virtual ~ChamberLinkView() = default;

    virtual qint32 ChamberID() const = 0;
    // The controller interface id (InterfaceId of core/ControllerModels.h).
    virtual qint32 InterfaceID() const = 0;
    // " " and the chamber's name, or "Chamber ID: " and the id.
    virtual QString ChamberName() const = 0;
    virtual QString ChamberDesc() const = 0;
    virtual QString ControllerName() const = 0;
    // The time of the window's latest status tick.
    virtual QDateTime CurrentTime() const = 0;
    virtual bool PortOpen() const = 0;
    // The chamber is communicating.
    virtual bool ConStatus() const = 0;
    // The controller's unit of measurement is settled.
    virtual bool ScaleSet() const = 0;
    // True: degrees C.
    virtual bool TempModeCelsius() const = 0;

    virtual bool LogEnable() const = 0;
    virtual void setLogEnable(bool v) = 0;
    virtual bool LogTimerStopped() const = 0;
    virtual void setLogTimerStopped(bool v) = 0;
    virtual bool LogSetupFlag() const = 0;
    virtual void setLogSetupFlag(bool v) = 0;
    virtual bool ExportFolderSetup() const = 0;
    virtual void setExportFolderSetup(bool v) = 0;

    // The chamber record's log set-up, and its store (chamber field 8). The set-up is in force once
    // given, stored or not; the store answers the database's refusal (number 0: none).
    virtual QString LogSetup() const = 0;
    virtual DbFailure SaveLogSetup(const QString &text) = 0;
};

// The view of a real controller link.
class LinkViewOver : public ChamberLinkView
{
public:
    explicit LinkViewOver(clsChamberCntrl &link)
        : m_link(link)
    {
    }
    qint32 ChamberID() const override;
    qint32 InterfaceID() const override;
    QString ChamberName() const override;
    QString ChamberDesc() const override;
    QString ControllerName() const override;
    QDateTime CurrentTime() const override;
    bool PortOpen() const override;
    bool ConStatus() const override;
    bool ScaleSet() const override;
    bool TempModeCelsius() const override;
    bool LogEnable() const override;
    void setLogEnable(bool v) override;
    bool LogTimerStopped() const override;
    void setLogTimerStopped(bool v) override;
    bool LogSetupFlag() const override;
    void setLogSetupFlag(bool v) override;
    bool ExportFolderSetup() const override;
    void setExportFolderSetup(bool v) override;
    QString LogSetup() const override;
    DbFailure SaveLogSetup(const QString &text) override;

private:
    clsChamberCntrl &m_link;
};
