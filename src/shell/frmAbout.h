#pragma once
// A small window of the main window with two faces: the About box (mode 0, Help > About) and an
// instruction box for a user manual or support document that is missing or does not open (modes 1
// and 2), with the maker's web address as a link. The mode and the instruction text are read when
// the window is first shown, so they are set before.
#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QTextEdit;
class clsHyperLink;

class frmAbout : public QWidget
{
    Q_OBJECT
public:
    // The one shared About box (created on first use, dropped when it closes).
    static frmAbout *SharedAbout(QWidget *mainWindow);
    static frmAbout *Shared();
    // A new window for one instruction text.
    static frmAbout *NewInstruction(QWidget *mainWindow);

    ~frmAbout() override;

    void PSetAboutMode(qint16 mode) { m_mode = mode; }
    void PSetPDFMessage(const QString &text) { m_instructions = text; }
    qint16 Mode() const { return m_mode; }
    // The instruction text and the company block as set (lines separated by CR LF).
    QString Instructions() const { return m_instructions; }
    QString CompanyText() const { return m_companyText; }

    // Controls, named as the window's controls are.
    QFrame *fraInfo1 = nullptr;
    QLabel *lblTitle1 = nullptr;
    QLabel *imgImage = nullptr;
    QLabel *lblVersion1 = nullptr;
    QLabel *lblBuildInfo1[3] = {};
    QPushButton *cmdAbout1 = nullptr;
    QFrame *fraPDF = nullptr;
    QLabel *lblManual = nullptr;
    QTextEdit *txtInstructions = nullptr;
    QLabel *lblCompany = nullptr;
    QLabel *lblWebSite = nullptr;
    QPushButton *cmdAbout3 = nullptr;
    clsHyperLink *HLink = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    explicit frmAbout(QWidget *mainWindow);
    void BuildInfoFrame();
    void BuildInstructionFrame();
    void Form_Load();
    void CentreOnMainWindow();
    void cmdAbout_Click(int index);
    void HLink_ClickErr(double ErrVal);

    QWidget *m_mainWindow;
    qint16 m_mode = 0;
    QString m_instructions;
    QString m_companyText;
    bool m_loaded = false;
    bool m_unloaded = false;
};
