#pragma once
// The main window as the chamber windows see it in tests: an MDI area, shown, to open in.
#include <QMdiArea>

#include "coreui/MainWindowServices.h"

class MdiHost : public MainWindowServices
{
public:
    MdiHost()
    {
        area.resize(1000, 760);
        area.show();
    }
    void PShowStatusMsg(const QString &, bool) override { }
    QMdiArea *MdiArea() const override { return const_cast<QMdiArea *>(&area); }
    QMdiArea area;
};
