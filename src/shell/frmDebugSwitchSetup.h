#pragma once
#include <QWidget>

class QGroupBox;
class QLabel;
class QMdiArea;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// Developer window that switches the debug bits on and off from the list of switches stored in the
// configuration database and shows the resulting mask in binary, hexadecimal and decimal. Changes act
// at once and last for the run only. Reached only from the hidden debug menu of the main window.
class frmDebugSwitchSetup : public QWidget
{
    Q_OBJECT
public:
    // Opens the one window (or returns the open one) inside the main window's MDI area; without an area
    // it opens as a top-level window.
    static frmDebugSwitchSetup *PShowForm(QWidget *mainWindow);
    static frmDebugSwitchSetup *Instance();

    ~frmDebugSwitchSetup() override;

    // The status line: " " + text (keep is not used).
    void PShowStatusMsg(const QString &text, bool keep = false);

    // The value of a binary text, its last character being bit 0.
    static double FBinaryStrToDec(const QString &StrBin);
    // Eight upper-case hexadecimal digits of a 32-character binary text, else "ERROR".
    static QString FBinaryStrToHex(const QString &StrBin);

    // Controls, named as the window's controls are.
    QGroupBox *fraDebugSwitchList = nullptr;
    QTreeWidget *lvwDebugCodeList = nullptr;
    QLabel *lblCheckInputs = nullptr;
    QWidget *picStatus = nullptr;
    QWidget *picNav = nullptr;
    QPushButton *cmdNav[2] = {};
    QLabel *lblHexValue = nullptr;
    QLabel *lblDecValue = nullptr;
    QLabel *lblMessage = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    explicit frmDebugSwitchSetup(QWidget *mainWindow);
    void buildControls();
    void PLoadSwitchList();
    void SetCheckInputs(const QString &text);
    void lblCheckInputs_Change();
    void lvwDebugCodeList_ItemCheck(QTreeWidgetItem *item);
    void PClearSelection();
    void cmdNav_Click(int index);
    QString joinedBits() const;

    QWidget *m_mainWindow;
    QString m_strDebugBits[32];
    bool m_blnUserChange = false;
    bool m_unloaded = false;
};
