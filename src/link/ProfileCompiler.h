#pragma once
// The profile compilers as the controller link sees them. A compiler turns a profile (the editor's
// ProfileStepData) into the command rows of one controller model and stores them in the support
// database through the row store; the link then downloads those rows. The read-backs show the stored
// rows. A compiler gets what it needs and nothing more: the steps, the controller's profile options,
// the chamber's values, and the row store. It answers its message and step count; the link keeps them
// as ProfileMsg and ProfileTTLSteps.
//
// The compilers live above the link (one per controller model, src/compilers/<tag>/, a pure function
// from steps and options to rows and a message, the store writing the rows). The program registers one
// object that dispatches by InterfaceID as the default compiler of every link (core/ProgramParts.h);
// a chamber window may hand its link another one.
#include <QString>

#include <optional>

#include "link/ProfileOptions.h"
#include "link/ProfileRowStore.h"

// What the read-backs answer when nothing was found or the query failed.
inline constexpr const char *kNoProfileSteps = "*****No Profile Steps - Compile Failure";

// The chamber's values a compiler and the read-backs use, under the link's property names.
struct ProfileChamber {
    qint32 InterfaceID = 0; // the controller model (InterfaceId of core/ControllerModels.h)
    qint32 ChamberID = 0;
    qint32 ControllerID = 0;
    qint32 ChamberMode = -1;
    int TempMode = -1; // -1 degrees C, 0 degrees F
    int TimeBase = -1; // 0 hours and minutes, 1 minutes and seconds, -1 not yet read
    float R1L = -1, R1H = -1, R2L = -1, R2H = -1;
    qint16 R1ScaleDiv = -1, R2ScaleDiv = -1;
    QString Y750_SP1, Y750_SP2;
    int ProfileOneExists = 0; // WF4: whether profile one exists on the controller (-2 not yet read)
};

struct ProfileCompileInput {
    // ProfileStepData: lines ended by CR, each "StepNum,StepType,Args 0..22" (25 fields).
    QString ProfileStepData;
    // ProfileName: the file's base name ("No Filename" when there was no path).
    QString ProfileName;
    const ProfileOptions *options = nullptr; // the controller's profile options; never null
    ProfileChamber chamber;
};

struct ProfileCompileResult {
    // True: compiled and stored (the rows carry CMDSENT 0); the link then prepares the download.
    bool compiled = false;
    // ProfileMsg and ProfileTTLSteps as the compiler sets them; a value left empty keeps the link's.
    // A compile that fails sets both, so that "Profile Transferred ...." never stands for a profile
    // that was not compiled.
    std::optional<QString> ProfileMsg;
    std::optional<int> ProfileTTLSteps;
};

class ProfileCompiler
{
public:
    virtual ~ProfileCompiler() = default;

    // Compiles the steps for the chamber's model into the model's profile input table (and, for the
    // register models, tblZModBusAddressList), after removing the chamber's earlier rows.
    virtual ProfileCompileResult FSaveProfile(const ProfileCompileInput &input, ProfileRowStore &rows) = 0;

    // All compiled steps of the chamber, columns ProfileTitle, as ProfileDisplayRows.
    virtual QString FGetProfileDisplay(
        const ProfileChamber &chamber, const QString &ProfileTitle, ProfileRowStore &rows)
        = 0;
    // The given columns of one compiled step, as ProfileDisplayRows.
    virtual QString FGetProfileDisplaySteps(
        const ProfileChamber &chamber, const QString &columns, const QString &stepNum, ProfileRowStore &rows)
        = 0;
    // The compiled command texts of the QY3 and QY4 as one list.
    virtual QString FGetProfileDownloadData(const ProfileChamber &chamber, ProfileRowStore &rows) = 0;
};
