#pragma once
// The key pad's keys as a frame (fraKeyPad): the readout lblNReadout (black on yellow), the twelve
// keys cmdNumber 0 to 11 in rows 7 8 9 / 4 5 6 / 1 2 3 / +/- 0 ., and the four control keys in one
// column beside them (Back space, Clear entry, Cancel, OK from the top). The chamber wizard's copy
// hides "+/-" and "." and names its control keys cmdNCntrl; the port wizard's copy shows every key,
// names them cmdCntrl and captions them short. The frame only reports clicks; NumericKeyPad decides.
#include <QGroupBox>

#include <map>

class QLabel;
class QPushButton;

class KeyPadPanel : public QGroupBox
{
    Q_OBJECT
public:
    enum Variant { ChamberPad, PortPad };
    KeyPadPanel(Variant variant, const QString &caption, QWidget *parent = nullptr);

    QLabel *lblNReadout = nullptr;
    std::map<int, QPushButton *> cmdNumber;
    // cmdNCntrl (chamber) or cmdCntrl (port), by KeyPadControl index.
    std::map<int, QPushButton *> cmdCntrl;

    void ShowReadout(const QString &text);

signals:
    void numberClicked(int index);
    void controlClicked(int index);
};
