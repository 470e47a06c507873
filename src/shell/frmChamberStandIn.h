#pragma once
// The chamber window the program opens until the chamber library registers its own: an MDI child
// named "frmChamber" that shows the chamber's definition, stays disconnected, follows the chamber
// window's close rules and marks the chamber not loaded when it closes. It makes the whole path from
// the Chambers menu and auto-load through FLoadChamber to an open window real.
#include <QWidget>

#include <memory>

#include "coreui/ChamberWindowView.h"

class QLabel;
class clsChamber;

class frmChamberStandIn : public QWidget, public ChamberWindowView
{
    Q_OBJECT
public:
    frmChamberStandIn();
    ~frmChamberStandIn() override;

    // Keeps the chamber record for the window's life.
    void DBChamberSet(std::shared_ptr<clsChamber> record);
    // Gives the window the program icon, opens it in the main window's MDI area and shows it. False
    // when there is no main window to open in.
    bool Form_Load();

    qint32 ChamberID() const override;
    QString ChamberName() const override;
    QString ChamberStatus() override;
    bool ChamberStatusChange() const override { return false; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Unload();

    std::shared_ptr<clsChamber> m_record;
    QLabel *m_details = nullptr;
    bool m_unloaded = false;
};

// Registers the stand-in as the chamber window when no chamber window has been registered (the
// shell's parts, RegisterShellParts).
void PRegisterChamberStandIn();
