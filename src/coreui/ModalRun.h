#pragma once
// A dialog or menu that runs a modal loop of its own (exec), made on the heap with its parent and held
// here for that one run.
//
// While the loop runs, the program runs in it: its timers and device events, whatever they close. The
// parent of the dialog (and the window that asked) may then be deleted under the loop. An object on
// the caller's stack would be deleted by its parent as a child (a free of memory never allocated), and
// again when the caller's frame ends. Made on the heap, it goes with its parent; its loop ends, and
// Exec says so by answering nothing. The caller then takes the answer of a cancel and touches nothing
// that may have gone with the parent: the parent's controls, and the caller's own object when the
// parent is that object or one of its windows. (The system's request to end deletes no window under a
// loop: it closes the dialogs first and ends once they have returned, coreui/EndAfterLoops.h.)
//
//     ModalRun<QPrintDialog> dialog(new QPrintDialog(&printer, this));
//     const std::optional<int> answer = dialog.Exec();
//     if (!answer)
//         return; // the page went with its window: nothing of it is touched
//     if (*answer == QDialog::Accepted)
//         ...       // dialog-> reads the dialog's choice
//
// The object is deleted when the ModalRun goes, if it is still there.
#include <QPointer>

#include <optional>
#include <utility>

template <class T> class ModalRun
{
public:
    explicit ModalRun(T *object)
        : m_object(object)
    {
    }
    ~ModalRun() { delete m_object.data(); }
    ModalRun(const ModalRun &) = delete;
    ModalRun &operator=(const ModalRun &) = delete;

    T *operator->() const { return m_object.data(); }
    T *get() const { return m_object.data(); }
    // False once the object has gone (with its parent, or deleted by anyone else).
    bool Alive() const { return !m_object.isNull(); }

    // Runs the object's modal loop, exec(args...): its answer, or nothing when the object went while
    // the loop ran.
    template <class... Args>
    auto Exec(Args &&...args)
        -> std::optional<decltype(std::declval<T &>().exec(std::forward<Args>(args)...))>
    {
        auto answer = m_object->exec(std::forward<Args>(args)...);
        if (m_object.isNull())
            return std::nullopt;
        return answer;
    }

private:
    QPointer<T> m_object;
};
