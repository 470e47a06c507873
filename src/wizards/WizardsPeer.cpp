/*
 * Opens the three configuration wizards as new windows and keeps a pointer to the last window of
 * each kind in a function-local static, which the F...Window accessors read. Each pointer is a
 * QPointer, so it reads null once its window is destroyed. The port wizard is not created here
 * directly: it goes through a replaceable opener. RegisterWizardsParts installs the opener that
 * builds frmAddPortWiz; with no opener set, ShowPortWizard only resets GI_intPortOp to 0.
 */
#include "wizards/WizardsPeer.h"

#include <QPointer>

#include "core/AppGlobals.h"
#include "core/ProgramParts.h"
#include "wizards/frmAddChamberWiz.h"
#include "wizards/frmAddPortWiz.h"
#include "wizards/frmAutoLoadWiz.h"

namespace
{

// A function-local static is built on first call, so the opener exists whatever order other
// statics are initialised in.
PortWizardOpener &portOpener()
{
    static PortWizardOpener opener;
    return opener;
}

QPointer<frmAddChamberWiz> &chamberWindow()
{
    static QPointer<frmAddChamberWiz> w;
    return w;
}

QPointer<frmAddPortWiz> &portWindow()
{
    static QPointer<frmAddPortWiz> w;
    return w;
}

QPointer<frmAutoLoadWiz> &autoLoadWindow()
{
    static QPointer<frmAutoLoadWiz> w;
    return w;
}

} // namespace

void SetPortWizardOpener(PortWizardOpener opener)
{
    portOpener() = std::move(opener);
}

void ConfigWizardWindows::ShowChamberWizard(qint16 controlMode, const QString &caption)
{
    // Assigning the new window replaces the stored pointer to any earlier chamber window.
    auto *w = new frmAddChamberWiz;
    chamberWindow() = w;
    // The mode goes in before setCaption, which loads the window with it.
    w->setControlMode(controlMode);
    w->setCaption(caption);
    w->ShowWizard();
}

void ConfigWizardWindows::ShowPortWizard(qint16 controlMode, const QString &caption)
{
    // An empty std::function tests false; GI_intPortOp is then put back to 0 at once, as a closing
    // wizard would.
    if (portOpener())
        portOpener()(controlMode, caption);
    else
        GI_intPortOp = 0;
}

void ConfigWizardWindows::ShowAutoLoadWizard(const QString &caption)
{
    auto *w = new frmAutoLoadWiz;
    autoLoadWindow() = w;
    w->setCaption(caption);
    w->ShowWizard();
}

frmAddChamberWiz *FChamberWizardWindow()
{
    return chamberWindow().data();
}

frmAddPortWiz *FPortWizardWindow()
{
    return portWindow().data();
}

frmAutoLoadWiz *FAutoLoadWizardWindow()
{
    return autoLoadWindow().data();
}

void RegisterWizardsParts()
{
    Parts().wizards = [] { return std::make_shared<ConfigWizardWindows>(); };
    // The port window is stored by this lambda, so FPortWizardWindow stays null until an opener of
    // this kind has run.
    SetPortWizardOpener([](qint16 controlMode, const QString &caption) {
        auto *w = new frmAddPortWiz;
        portWindow() = w;
        w->setControlMode(controlMode);
        w->setCaption(caption);
        w->ShowWizard();
    });
}
