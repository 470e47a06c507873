#pragma once
// The editor's file dialog answered from a queue the test fills: each dialog takes the next name, and
// one that finds the queue empty is cancelled.
#include <QString>

#include <deque>

#include "profiles/frmOpen.h"

inline void AnswerOpenDialogsFrom(std::deque<QString> &files)
{
    FOpenDialogSetHook([&files](bool) {
        if (files.empty())
            return QString();
        const QString f = files.front();
        files.pop_front();
        return f;
    });
}
