#pragma once
// What a set-up page shows of one control, kept apart from the widget: the views render it and
// forward the operator's input to the page, so every rule of the pages runs and is tested without a
// widget. The pages name each member after its control.
#include <QString>

struct SetupControl {
    QString text; // the caption of a button or label, the text of a box or list
    int value = 0; // a check box: 1 ticked, 0 cleared; an option button: 1 chosen
    bool enabled = true;
    bool visible = true;
    bool bold = false;
    int left = -1; // twips within its frame where code moved it; -1 where it was laid out
};
