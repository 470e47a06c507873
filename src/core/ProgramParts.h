#pragma once
// The one registry of the program's parts: what a library needs from a library above it (which it
// cannot link), registered once at start. The program's main() calls each library's
// Register<Library>Parts() function once, in the dependency order (link, chamber, compilers, ...,
// shell last). Readers take the part from Parts() when they need it; an empty part means "none
// registered" and each reader says what it does then (the main window, for one, falls back on a
// stand-in of its own).
//
// Adding a part:
//   1. forward-declare its interface below and add one member for it, with a comment saying who
//      registers it and who reads it (the interface itself lives in the lower library that uses it);
//   2. fill the member in the registering library's Register<Library>Parts() (make one in that
//      library's folder if it has none, and call it from src/shell/main.cpp);
//   3. read Parts().<member> where the part is used.
// Tests that replace a part keep a copy of Parts() and put it back when they end (ScopedParts).
#include <functional>
#include <map>
#include <memory>

// core/ChamberWindowFactory.h
class ChamberWindowLoader;
// coreui/MainWindowPeers.h
class ConfigWizards;
class ProfileEditorWindow;
class AlertServerClient;
// link/ProfileCompiler.h
class ProfileCompiler;
// link/PortForm.h: the port driver classes
class PortForm;
enum class PortDriverKind : int;

struct ProgramParts {
    // The chamber window opened for each chamber (read by clsDBMain::FLoadChamber, which refuses to
    // open a chamber without one). Registered by the chamber window's library (RegisterChamberParts).
    std::function<std::unique_ptr<ChamberWindowLoader>()> chamberWindow;

    // The parts the main window starts and stops (read by frmMain); the main window falls back on a
    // stand-in for each that is empty. Registered by the wizards, profiles and alert-server libraries.
    std::function<std::shared_ptr<ConfigWizards>()> wizards;
    std::function<std::unique_ptr<ProfileEditorWindow>()> profileEditor;
    std::function<std::unique_ptr<AlertServerClient>()> alertServer;

    // The profile compiler of every controller link that has no compiler of its own (read by
    // clsChamberCntrl). Registered by the compilers library; not owned.
    ProfileCompiler *profileCompiler = nullptr;

    // How the port drivers of each class are made (read by FLoadComPort). Registered by the link
    // library (RegisterLinkParts); a class without a maker gets no driver.
    std::map<PortDriverKind, std::function<PortForm *()>> portDrivers;
};

// The registry.
ProgramParts &Parts();

// Puts the registry back as it was when the object was made (tests that replace parts).
class ScopedParts
{
public:
    ScopedParts();
    ~ScopedParts();
    ScopedParts(const ScopedParts &) = delete;
    ScopedParts &operator=(const ScopedParts &) = delete;

private:
    std::unique_ptr<ProgramParts> m_saved;
};
