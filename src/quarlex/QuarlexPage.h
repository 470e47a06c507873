#pragma once
// The Quarlex page of a chamber window: the tab strip with its info, export-enable and sensor pages,
// the Communication Status page, the four lamps and the message log. It renders the control's
// QuarlexView and forwards the operator's input to the control; it decides nothing itself.
#include <QPointer>
#include <QWidget>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QTreeWidget;
class QuarlexControl;

class QuarlexPage : public QWidget
{
    Q_OBJECT
public:
    explicit QuarlexPage(QuarlexControl &control, QWidget *parent = nullptr);

    // Draws the control's view now (the control asks for it after each change).
    void Render();

    QTabBar *tbQuarlex() const { return m_tabs; }
    QLineEdit *txtTCPIP() const { return m_txtTCPIP; }
    QPushButton *cmdConnect(int index) const { return m_cmdConnect[size_t(index)]; }
    QPushButton *chkLogEnable(int index) const { return m_chkLogEnable[size_t(index)]; }
    QTreeWidget *lvwMessageLog() const { return m_log; }
    QLabel *lblLeds(int index) const { return m_lblLeds[size_t(index)]; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildInfo();
    QWidget *buildExport();
    QWidget *buildSensors();
    QWidget *buildStatus();
    void HandOnFocus(QWidget *before);

    QuarlexControl &m_control;
    QTabBar *m_tabs = nullptr;
    std::array<QWidget *, 4> m_fratabs {};
    std::array<QLabel *, 5> m_lblquarlex {};
    QLabel *m_lblCurRd = nullptr;
    QLabel *m_lblPrompt = nullptr;
    QLineEdit *m_txtTCPIP = nullptr;
    std::array<QPushButton *, 3> m_cmdConnect {};
    std::array<QLabel *, 4> m_shpLeds {};
    std::array<QLabel *, 4> m_lblLeds {};
    std::array<QPushButton *, 10> m_chkLogEnable {};
    std::array<QLabel *, 10> m_lblUnit {};
    QGroupBox *m_sensorFrame = nullptr;
    std::array<QLabel *, 16> m_lblSentype {};
    std::array<QLabel *, 16> m_lblSenVal {};
    std::array<QLabel *, 8> m_lblStsValue {};
    std::array<QPlainTextEdit *, 2> m_txtRawData {};
    QLabel *m_lblClick = nullptr;
    QTreeWidget *m_log = nullptr;
    bool m_rendering = false;
    // A pressed connection button gave up the focus before the one to take it was ready: where the
    // focus went meanwhile, given on when a button is ready unless the operator moved it.
    QPointer<QWidget> m_focusParked;
    bool m_focusPending = false;
};
