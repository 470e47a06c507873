#pragma once
// The export choice of the units under test of a Tavrel 5: whether the controller scans units at all,
// which of its eight modules are installed, and per installed module whether its eight sensor columns
// go into the exported log. The decoder feeds the scanning and installed states; the operator switches
// a module's export with its button. Nothing is stored: a new connection starts with every export off.
#include <QWidget>

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;

class LogUUTCTL : public QWidget
{
    Q_OBJECT
public:
    explicit LogUUTCTL(QWidget *parent = nullptr);

    // 1 while scanning is enabled, else 0.
    qint16 UUT_SCANMODE() const { return m_blnScanEnabled ? 1 : 0; }
    // 0 disables scanning (every module ends not installed), 1 enables it; other values do nothing.
    void SET_UUT_SCANMODE(qint16 intMode);
    // 1 installs module intUUTDev (an installed one keeps its export choice), 0 removes it; only
    // while scanning is enabled and for modules 1 to 8.
    void SET_UUT_ENABLE(qint16 intUUTDev, qint16 intMode);
    bool UUT_DEV_INSTALLED(qint16 intUUTDev) const;
    bool UUT_EXPORT_ENABLED(qint16 intUUTDev) const;

    QPushButton *chkUUT(int n) const { return m_buttons[static_cast<size_t>(n - 1)]; }
    QLabel *lbluut(int n) const { return m_labels[static_cast<size_t>(n - 1)]; }
    QGroupBox *fraUUTStatus() const { return m_frame; }

private:
    static bool inRange(qint16 n) { return n >= 1 && n <= 8; }
    void onToggled(int n, bool checked);
    void PResetUUTButtons();
    void PUpdateUUTLabel(int n);
    void PSetUUTButtonColor(QPushButton *button, bool flag);
    void removeModule(int n);

    QGroupBox *m_frame = nullptr;
    std::array<QPushButton *, 8> m_buttons {};
    std::array<QLabel *, 8> m_labels {};
    bool m_blnScanEnabled = false;
};
