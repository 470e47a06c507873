#pragma once
// A chamber window's Quarlex box as the window drives it (chamber/ChamberServices.h QuarlexBox), with
// the window's answers to the control's events: the box address and the export enables stored in
// the chamber record (field codes 12 and 13), the chamber information list refreshed, and the
// connection's opening, closing and errors logged as chamber messages (5011, 5012, 5010). The box's
// 170 readings join the chamber's log rows and, for the exported units, its exports.
#include <QObject>
#include <QPointer>

#include <memory>

#include "chamber/ChamberServices.h"
#include "quarlex/QuarlexControl.h"
#include "quarlex/QuarlexLogColumns.h"
#include "quarlex/QuarlexPage.h"

class ChamberPages;
class ChamberWindowHost;

class QuarlexService : public QObject, public QuarlexBox
{
    Q_OBJECT
public:
    explicit QuarlexService(ChamberWindowHost &host);
    ~QuarlexService() override;

    QuarlexControl &Control() { return m_control; }
    QuarlexPage *PageWidget() const { return m_page; }

    // ----- QuarlexBox -----
    bool Quarlex_ConnectStatus() const override { return m_control.Quarlex_ConnectStatus(); }
    bool Quarlex_Connect() override { return m_control.Quarlex_Connect(); }
    void Quarlex_DisConnect() override { m_control.Quarlex_DisConnect(); }
    void setEnabled(bool on) override { m_control.setEnabled(on); }
    void QUARLEX_ChamberTempMode(bool celsius) override { m_control.QUARLEX_ChamberTempMode(celsius); }
    void Quarlex_SetIPAddr(const QString &addr) override { m_control.Quarlex_SetIPAddr(addr); }
    void Quarlex_SetLogEnables(const QString &enables) override { m_control.Quarlex_SetLogEnables(enables); }
    ServicePage Page() override;

    QuarlexLogColumns &LogColumns() { return m_columns; }

    // The window's handlers of the control's events.
    void OnQuarlexClrIPAddr(bool &blnClrOk, QString &strNotSaved);
    void OnQuarlexSaveIPAddr(const QString &strIPAddress, bool &blnSaveOk, QString &strNotSaved);
    void OnQuarlexSaveLogEnables(const QString &strLogEnables, bool &blnSaveOk, QString &strNotSaved);
    void OnQuarlexSocketClosed();
    void OnQuarlexSocketConnected();
    void OnQuarlexSocketError();

private:
    void PRefreshChamberInfo();

    ChamberWindowHost &m_host;
    std::shared_ptr<ChamberPages> m_pages;
    QuarlexControl m_control;
    QuarlexLogColumns m_columns { m_control };
    QPointer<QuarlexPage> m_page;
};
