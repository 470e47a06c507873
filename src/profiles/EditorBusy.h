#pragma once
// Marks an editor as waiting for the operator (a question, a file dialog, a drag of a step) for the
// life of the object. An Unload() that arrives meanwhile is carried out when the last wait has
// returned, so no code of the editor runs on a deleted window.
class frmProfile;

class BusyScope
{
public:
    explicit BusyScope(frmProfile &editor);
    ~BusyScope();
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    frmProfile &m_editor;
};
