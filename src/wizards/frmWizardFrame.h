#pragma once
// The window shell of the three configuration wizards: a fixed-size MDI child of the main window
// (7635 x 5820 twips, no close, minimise or maximise box, Arial 8.25 bold) with the step pages on top
// and the bottom panel picStatus holding the navigation strip picNav (cmdNav 0 to 3), two separator
// lines, the caption " Status Messages" and the status line lblMessage.
//
// A step wizard hands it its WizardFrame: the shell then renders the frame's pages, buttons, status
// line, lists and focus requests after every event it forwards. It previews the keyboard (every key
// reaches Form_KeyPress before the focused control), presses the Cancel button on Esc, colours a
// control's companion frame while the control has the focus, and runs Form_Unload once when the window
// closes, however it closes.
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>

class QGroupBox;
class QLabel;
class QPushButton;
class QFrame;
class WizListView;
class WizardFrame;

class frmWizardFrame : public QWidget
{
    Q_OBJECT
public:
    // frame: the step machine to render (nullptr for the auto-load wizard, which drives the shell
    // itself). navCaptions: the captions of cmdNav 0, 1, ... ; cancelIndex: the button Esc presses.
    // A wizard window usually owns its frame as a member, which does not exist yet while this
    // constructor runs and no longer exists when this destructor runs: so the shell does not touch
    // the frame here. The wizard's constructor calls AttachFrame once the frame exists, and its
    // destructor calls DetachFrame before the frame goes.
    frmWizardFrame(const QString &formName, WizardFrame *frame, const QStringList &navCaptions,
        int cancelIndex, QWidget *parent = nullptr);
    ~frmWizardFrame() override;

    // Sets the caption; the first call also loads the wizard (the opener sets its mode before).
    void setCaption(const QString &caption);

    // ----- the frame's controls, named as on the window -----
    std::map<int, QGroupBox *> fraStep;
    QWidget *picStatus = nullptr;
    QWidget *picNav = nullptr;
    std::map<int, QPushButton *> cmdNav;
    std::map<int, QFrame *> Line1;
    QLabel *lblDisplay = nullptr;
    QLabel *lblMessage = nullptr;

    // Adds step page index with its bold caption; its content goes into the returned box.
    QGroupBox *AddStepPage(int index, const QString &caption);
    // Lengthens the window when a page's content needs more room than the designed page (a font
    // taller than the design's): the page area and its pages grow, the status strip moves down.
    void FitPagesToContents();
    // The area above picStatus that the pages fill (the chamber wizard's key pad page covers it too).
    QWidget *PageArea() const { return m_pageArea; }
    // Creates a list view mirroring the frame's list of that name.
    WizListView *AddList(
        const QString &name, const QStringList &headers, QWidget *parent, bool checkBoxes = false);
    WizListView *ListView(const QString &name) const;

    // While control has the focus, companion gets the green background; afterwards the button face.
    void SetFocusCompanion(QWidget *control, QWidget *companion);
    // The companion colouring itself (PHighlightFocus), also for the wizard's own uses.
    static void PHighlightFocus(QWidget *companion, bool gained);

    // Status line as the auto-load wizard writes it: one blank and the text, design colours.
    void PShowMessage(const QString &text);
    // Puts text on the status line. A text longer than the designed line (a reason told after a
    // code's text) lengthens the window below the pages until all of it shows; a shorter one gives the
    // room back.
    void SetStatusText(const QString &text);

    // Runs an operator's action on the wizard, then closes the window when the wizard asked for it, or
    // renders the new state.
    void Act(const std::function<void()> &action);
    // Renders the frame's state into the controls; wizards extend it with their own.
    virtual void Render();

    // Previews the keyboard of every control created so far (call after building the controls).
    void InstallKeyPreview();
    // Shows the window as an MDI child of the main window at (0, 0), or on its own without a main
    // window.
    void ShowWizard();
    // Closes the window (its MDI sub-window when it has one).
    void CloseWizard();

protected:
    // The wizard's load, run once when the window first gets its caption.
    virtual void Form_Load() = 0;
    // A typed character, before the focused control sees it; true swallows it.
    virtual bool Form_KeyPress(int) { return false; }
    // Runs once when the window goes (the operation code goes back to 0 here).
    virtual void Form_Unload() { }
    // cmdNav(index) was clicked.
    virtual void NavClicked(int index);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Runs Form_Unload unless it ran; a wizard's destructor calls it, for a window deleted unclosed.
    void RunUnload();
    // Hooks the shell to the frame (call at the end of the wizard's constructor).
    void AttachFrame();
    // Runs the unload if it has not run and lets go of the frame (call first in the wizard's
    // destructor).
    void DetachFrame();

    WizardFrame *m_frame;

private:
    bool m_loaded = false;
    void RenderStatus();

    QWidget *m_pageArea = nullptr;
    int m_cancelIndex;
    bool m_unloaded = false;
    std::map<QString, WizListView *> m_lists;
    std::map<QObject *, QPointer<QWidget>> m_companions;
};
