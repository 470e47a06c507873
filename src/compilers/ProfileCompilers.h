#pragma once
// The program's profile compiler: it picks the model compiler by the chamber's controller model,
// clears the chamber's earlier rows, runs the compile frame, and reads the compiled tables back for
// the chamber window through the model's display view.
#include "link/ProfileCompiler.h"

class ModelProfileCompiler : public ProfileCompiler
{
public:
    ProfileCompileResult FSaveProfile(const ProfileCompileInput &input, ProfileRowStore &rows) override;
    QString FGetProfileDisplay(
        const ProfileChamber &chamber, const QString &ProfileTitle, ProfileRowStore &rows) override;
    QString FGetProfileDisplaySteps(const ProfileChamber &chamber, const QString &columns,
        const QString &stepNum, ProfileRowStore &rows) override;
    QString FGetProfileDownloadData(const ProfileChamber &chamber, ProfileRowStore &rows) override;
};

// Registers one ModelProfileCompiler as the default compiler of every link.
void RegisterCompilersParts();
