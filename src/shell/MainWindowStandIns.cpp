#include "shell/MainWindowStandIns.h"

#include "core/AppGlobals.h"

void ConfigWizardsStandIn::ShowChamberWizard(qint16, const QString &)
{
    GI_intChamberOp = 0;
}

void ConfigWizardsStandIn::ShowPortWizard(qint16, const QString &)
{
    GI_intPortOp = 0;
}

void ConfigWizardsStandIn::ShowAutoLoadWizard(const QString &)
{
    GI_intChamberOp = 0;
}
