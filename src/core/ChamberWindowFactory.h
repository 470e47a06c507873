#pragma once
// Opening a chamber creates its chamber window, which lives in a library above this one. The
// configuration database object only knows this seam: the chamber library registers a factory as
// Parts().chamberWindow (core/ProgramParts.h), and FLoadChamber asks it for one window per chamber it
// opens.
#include <functional>
#include <memory>

#include "core/OpError.h"

class clsChamber;

// One chamber window while it is being opened.
class ChamberWindowLoader
{
public:
    // Destroying a loader whose Load did not succeed discards its window; after a successful Load the
    // window lives on its own (it closes itself) and the loader only lets go of it.
    virtual ~ChamberWindowLoader() = default;
    // Binds the window to its chamber. The window's controller link keeps this same record for the
    // window's life and writes single columns back through it. False with error filled on failure.
    virtual bool DBChamberSet(std::shared_ptr<clsChamber> record, OpError *error) = 0;
    // Runs the window's load: builds it, creates its link's data and shows it. False with error
    // filled on failure.
    virtual bool Load(OpError *error) = 0;
};
