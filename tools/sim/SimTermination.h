#pragma once
#include <QCoreApplication>

#include "platform/TerminationSignal.h"

// A simulator ended by a test or by the operator (SIGTERM, SIGINT, SIGHUP) stops serving and returns
// from main, freeing what it holds, instead of dying where it stands: the leak check of a sanitizer
// build runs at that return. Constructed first in main, beside the application.
class SimTermination : public TerminationSignal
{
public:
    explicit SimTermination(QCoreApplication &app)
    {
        connect(this, &TerminationSignal::terminationRequested, &app, &QCoreApplication::quit);
    }
};
