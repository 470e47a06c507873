#pragma once
// The editor's fixed texts that more than one of its files uses.
#include <QString>

namespace ProfileTexts
{
inline const QString kWarning = QStringLiteral("Warning");
inline const QString kOpenUnsaved = QStringLiteral("There is an open file.  Opening a new file will cause "
                                                   "any unsaved changes to be lost.  Do you want to Open a "
                                                   "new file?");
inline const QString kNewUnsaved = QStringLiteral("There is an open file.  Creating a new file will cause "
                                                  "any unsaved changes to be lost.  Do you want to create "
                                                  "a new file?");
inline const QString kCloseUnsaved
    = QStringLiteral("There is an open file.  Closing this window will cause any unsaved changes to be lost. "
                     " Do you want to save the "
                     "profile first?");
inline const QString kLoadError = QStringLiteral("There was an error loading the saved file");
inline const QString kSaveError = QStringLiteral("There was an error Saving file");
inline const QString kOverwrite = QStringLiteral("The file already exists.  Would you like to overwrite it?");
inline const QString kFileExists = QStringLiteral("File Exists");
inline const QString kFullList = QStringLiteral("The profile already holds 1000 steps");
} // namespace ProfileTexts

// Twips, the unit the window's layout rules are written in, and pixels.
inline int Px(int twips)
{
    return twips / 15;
}
inline int Twips(int pixels)
{
    return pixels * 15;
}
