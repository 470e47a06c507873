/*
 * Declares the four set-up page views and the panels laid over the tab control. Each holds its
 * SetupFrame by reference, so the frame must outlive every view. Each widget pointer stays null
 * until the constructor builds that control. The operator's input travels from widget signals to
 * the frame's page objects, which hold all of the state; render() reads that state back onto the
 * widgets whenever the frame reports a change.
 */
#pragma once
// The widgets of the set-up pages and of the panels laid over the tab control. Each view builds its
// controls (member name = object name = the control's name), shows its page's state in render(), and
// hands the operator's input to the page; no rule of the pages lives here.
#include <QWidget>

#include <array>

class QProgressBar;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTreeView;
class SetupFrame;

// The Recipients tab: the contact list with New, Edit and Delete, and the email and fax recipient
// lists, each with its add and remove buttons and an enable check box.
class RecipientsView : public QWidget
{
    Q_OBJECT
public:
    RecipientsView(SetupFrame &frame, QWidget *parent = nullptr);
    void render();

    QWidget *Frame1 = nullptr;
    QGroupBox *fraContact = nullptr;
    QTreeView *lvwMainContacts = nullptr;
    QPushButton *cmdNew = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdAddEmailAdr = nullptr;
    QPushButton *cmdRemEmailAdr = nullptr;
    QPushButton *cmdAddFaxAdr = nullptr;
    QPushButton *cmdRemFaxAdr = nullptr;
    QGroupBox *fraEmail = nullptr;
    QCheckBox *chkEnableEmail = nullptr;
    QTreeView *lvwEmailContacts = nullptr;
    QGroupBox *fraFax = nullptr;
    QCheckBox *chkEnableFax = nullptr;
    QTreeView *lvwFaxContacts = nullptr;

private:
    SetupFrame &m_frame;
    bool m_rendering = false;
};

// The Comm Setup tab: the mail server and test message, the fax device search, and the test fax.
class CommSetupView : public QWidget
{
    Q_OBJECT
public:
    CommSetupView(SetupFrame &frame, QWidget *parent = nullptr);
    void render();

    QWidget *Frame1 = nullptr;
    QGroupBox *fraEmailSetup = nullptr;
    QLineEdit *txtMailServer = nullptr;
    QLineEdit *txtFrom = nullptr;
    QLineEdit *txtFromName = nullptr;
    QLineEdit *txtTestEMailTo = nullptr;
    QLineEdit *txtTestEMailSubject = nullptr;
    QLineEdit *txtTestEMailMessage = nullptr;
    QPushButton *cmdTestEmail = nullptr;
    QLineEdit *txtTestEmailProg = nullptr;
    QGroupBox *fraFaxSetup = nullptr;
    QLineEdit *txtFaxStation = nullptr;
    QLineEdit *txtFaxDevice = nullptr;
    QPushButton *cmdAdvSetup = nullptr;
    QPushButton *cmdFindDevice = nullptr;
    QPushButton *cmdCancelFax = nullptr;
    QProgressBar *prgFaxSearch = nullptr; // the device search under way: ports asked
    QLineEdit *txtTestRcpFName = nullptr;
    QLineEdit *txtTestFaxNumber = nullptr;
    QLineEdit *txtTestFaxMessage = nullptr;
    QPushButton *cmdTestFax = nullptr;
    QLineEdit *txtTestFaxProg = nullptr;
    // The change warning shares its line with the Detail button; hiding the warnings shows Detail
    // again.
    QLabel *lblDetail = nullptr;
    QPushButton *cmdStatus = nullptr;
    QLabel *lblChangeWarning = nullptr;
    QPushButton *cmdCancelCommSetup = nullptr;
    QPushButton *cmdAcceptCommSetup = nullptr;

private:
    SetupFrame &m_frame;
};

// The Alarm Setup tab: eight rows, one per alarm category. The same index in every array belongs
// to the same row: its caption, its Hi, Mid, Low and Ignore options, its queued-alarms label and
// its clear button.
class AlarmSetupView : public QWidget
{
    Q_OBJECT
public:
    AlarmSetupView(SetupFrame &frame, QWidget *parent = nullptr);
    void render();

    QWidget *Frame1 = nullptr;
    std::array<QLabel *, 8> lblErrCata {};
    std::array<QRadioButton *, 8> optHi {};
    std::array<QRadioButton *, 8> optMid {};
    std::array<QRadioButton *, 8> optLow {};
    std::array<QRadioButton *, 8> optIgnore {};
    std::array<QLabel *, 8> lblQueuedAlarms {};
    std::array<QPushButton *, 8> cmdClearAlmCat {};
    QPushButton *cmdClearAllAlmCat = nullptr;
    QPushButton *cmdCancelAlarmSetup = nullptr;
    QPushButton *cmdAcceptAlarmSetup = nullptr;
    QLabel *lblChangeWarning = nullptr;

private:
    SetupFrame &m_frame;
};

class AlarmPriorityView : public QWidget
{
    Q_OBJECT
public:
    AlarmPriorityView(SetupFrame &frame, QWidget *parent = nullptr);
    void render();

    // The controls of one priority definition; buildFrame(i) fills fra[i] for i from 0 to 2.
    struct Frame {
        QGroupBox *fraPriorityDef = nullptr;
        QCheckBox *chkImmediate = nullptr;
        QCheckBox *chkOnceEvery = nullptr;
        QRadioButton *optMinute = nullptr;
        QRadioButton *optHour = nullptr;
        QRadioButton *optDay = nullptr;
        QRadioButton *optWeek = nullptr;
        QLabel *lblSetTime = nullptr;
        QComboBox *cboHours = nullptr;
        QComboBox *cboMinutes = nullptr;
        QLabel *lblHM = nullptr;
        QLabel *lblMinutes = nullptr;
        QComboBox *cboWeekday = nullptr;
        QLabel *lblDay = nullptr;
        QGroupBox *fraOccur = nullptr;
        QCheckBox *chkFirstXTimes = nullptr;
        QComboBox *cboFirstXTimes = nullptr;
        QCheckBox *chkAfterXTimes = nullptr;
        QComboBox *cboAfterXTimes = nullptr;
        QComboBox *cboResetHours = nullptr;
        QComboBox *cboResetWeekday = nullptr;
    };
    QWidget *Frame1 = nullptr;
    std::array<Frame, 3> fra;
    QPushButton *cmdCancelPriority = nullptr;
    QPushButton *cmdAcceptPriority = nullptr;
    QLabel *lblChangeWarning = nullptr;
    QLabel *lblAppVersion = nullptr;
    QLabel *lblDumpStrFunctErr = nullptr;

private:
    void buildFrame(int i);
    SetupFrame &m_frame;
};

// The four panels laid over the tab control: the contact panel, the status report, the start-up modem
// notice and the Advanced Modem Setup panel. Each covers the tab control while it is shown.
class SetupPanels : public QObject
{
    Q_OBJECT
public:
    // The tab control is both the parent and the size of every panel. This object is also its
    // child, so the panels and this object go with it.
    SetupPanels(SetupFrame &frame, QWidget *tabControl);
    void render();
    // The panel shown on top, or none.
    QWidget *onTop() const;

    // Contact panel.
    QWidget *picContacts = nullptr;
    QLineEdit *txtContactsFName = nullptr;
    QLineEdit *txtContactsLName = nullptr;
    QLineEdit *txtContactsEmail = nullptr;
    QLineEdit *txtContactsFaxAC = nullptr;
    QLineEdit *txtContactsFax3D = nullptr;
    QLineEdit *txtContactsFax4D = nullptr;
    QPlainTextEdit *txtContactsNotes = nullptr;
    QPushButton *cmdContactsOK = nullptr;
    QPushButton *cmdContactsCancel = nullptr;
    QLabel *lblContactErr = nullptr;
    // Status report.
    QWidget *picStatus = nullptr;
    QListView *lstStatus = nullptr;
    QPushButton *cmdViewLogFile = nullptr;
    QPushButton *cmdStatusClear = nullptr;
    QPushButton *cmdStatusClose = nullptr;
    // Start-up modem notice.
    QWidget *picMsgBox = nullptr;
    QPushButton *cmdCloseMsgBox = nullptr;
    // Advanced Modem Setup.
    QWidget *picAdvModemSetup = nullptr;
    std::array<QRadioButton *, 4> optModemClass {};
    QLabel *lblCurrentClass = nullptr;
    QLineEdit *txtConStr = nullptr;
    QPushButton *cmdDefaultInitStr = nullptr;
    QCheckBox *chkDetailModemLogging = nullptr;
    QPushButton *cmdAcceptModemSetup = nullptr;
    QPushButton *cmdCancelModemSetup = nullptr;

protected:
    // Receives the tab control's resize events, through the filter the constructor installs.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *panel(const QString &name, const QString &title);
    void buildContacts();
    void buildStatus();
    void buildNotice();
    void buildModem();
    void cover();

    SetupFrame &m_frame;
    // The tab control: each panel's parent and the rectangle each panel covers.
    QWidget *m_tabs;
};
