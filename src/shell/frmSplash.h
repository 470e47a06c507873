#pragma once
#include <QFrame>

class QCheckBox;
class QLabel;
class QTimer;

// The start-up splash: shown for 4.5 s while the program settles, then it opens the main window and
// unloads itself. Its check box is the "show this screen on start-up" option.
class frmSplash : public QFrame
{
    Q_OBJECT
public:
    // Creating the window runs its load: it centres itself on top of the other windows, shows itself
    // and starts its timer.
    explicit frmSplash(QWidget *parent = nullptr);
    ~frmSplash() override;

    // The program-wide reference while a splash exists, else null.
    static frmSplash *Instance();

    // Sets the check box and the option the main window will be given. Setting the box from code never
    // writes the option: only the operator's click does.
    void SetSplashScreen(bool blnNewValue);
    bool SplashOption() const { return m_blnSplashOption; }

    // Stops the timer and unloads the window.
    void PCloseSplash();

    // Controls, named as the window's controls are.
    QFrame *fraInfo[3] = {};
    QLabel *imgSplashImage = nullptr;
    QWidget *picBottom = nullptr;
    QLabel *lblCapt = nullptr;
    QCheckBox *chkShow = nullptr;
    QTimer *tmrSplash = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void chkShow_Click(bool checked);
    void tmrSplash_Timer();
    void placeOnScreen();

    bool m_blnSplashOption = false;
    bool m_unloaded = false;
};
