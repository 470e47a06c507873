#pragma once
// The profile compilers as the controller link sees them: the compile entry that turns the link's
// ProfileStepData into the command rows of the chamber's controller model, and the read-backs of those
// rows for display. The compilers live above the link; they register one object program-wide
// (clsChamberCntrl::SetDefaultProfileCompiler), or a chamber window hands its own to its link.
#include <QString>

class clsChamberCntrl;

// What the read-backs answer when nothing was found or the query failed.
inline constexpr const char *kNoProfileSteps = "*****No Profile Steps - Compile Failure";

class ProfileCompiler
{
public:
    virtual ~ProfileCompiler() = default;

    // Compiles link.ProfileStepData() into the model's profile input table of the support database
    // (rows with CMDSENT 0). True: compiled and stored, link.ProfileMsg and ProfileTTLSteps set by the
    // compiler. False: not compiled; the compiler has set ProfileMsg to its reason, except for models
    // without a compiler and database errors, where ProfileMsg is left alone.
    virtual bool FSaveProfile(clsChamberCntrl &link) = 0;

    // All compiled steps, columns link.ProfileTitle(), as ProfileDisplayRows.
    virtual QString FGetProfileDisplay(clsChamberCntrl &link) = 0;

    // The given columns of one compiled step, as ProfileDisplayRows.
    virtual QString FGetProfileDisplaySteps(
        clsChamberCntrl &link, const QString &columns, const QString &stepNum)
        = 0;

    // The compiled command texts of the Tavrel 3 and Tavrel 4 as one list.
    virtual QString FGetProfileDownloadData(clsChamberCntrl &link) = 0;
};
