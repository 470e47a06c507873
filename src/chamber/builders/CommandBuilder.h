#pragma once
// The frame every model's command builder shares. A builder turns a CmdButtonIndex into a write queued
// on the controller link, a key-pad request, or a refusal on the message line; its model's cases are a
// switch over the index (builders/<model>/Sub<model>Cmds.cpp) whose every case is one of the kinds
// below. The window runs a builder through FRunCommandBuilder, which traps the run-time errors a case
// raises (a missing button, an overflow) and reports them as the builder's category 5002 message.
#include <QString>

class ChamberWindowHost;

class CommandBuilder
{
public:
    CommandBuilder(ChamberWindowHost &w, int index, int value, bool buildList);

    int Index() const { return m_index; }
    // The caller's value (Partlow and Yokogawa run control; -1 from a Yokogawa button).
    int Value() const { return m_value; }
    bool BuildList() const { return m_buildList; }
    ChamberWindowHost &Window() { return m_w; }

    // ----- the kinds of case -----
    // T: the button holds until its point is read again; the toggle value is written.
    void HeldToggle() { HeldWrite(ToggleValue()); }
    // A held write of a computed value: the button's Enabled := not VerifyButton; written when disabled.
    void HeldWrite(double value);
    // t: the toggle value, the button untouched.
    void Toggle() { Fixed(ToggleValue()); }
    // F: a fixed value (to another key when key is given), when the command set has the key.
    void Fixed(double value, const QString &fileName = QString(), int key = -1);
    // K: a key-pad request of kind mode for the index (or for another command key).
    void KeyPad(int mode, const QString &tab = QString(), int key = -1);
    // KH: held key pad: the button's Enabled := not VerifyButton; the request when it is now disabled.
    void HeldKeyPad(int mode, const QString &tab = QString());
    // The key-pad request itself, with the texts of its two labels.
    void OpenKeyPad(int mode, int key, const QString &title, const QString &valueText, const QString &tab);
    // A refusal on the message line: nothing is sent.
    void Refuse(const QString &message);
    // Only the request mode: an index the table does not list.
    void Nothing();

    // ----- what the cases read -----
    bool Verify(int key) const;
    // The raw value of the point (lblData read as a number).
    double Raw() const;
    // 1 when the raw value is 0, otherwise 0.
    double ToggleValue() const { return Raw() == 0 ? 1 : 0; }

private:
    void Write(int key, double value, const QString &fileName);

    ChamberWindowHost &m_w;
    int m_index;
    int m_value;
    bool m_buildList;
};

// Runs the builder of the index's range (100-199 Tavrel 3 ... 800-899 Thermotron 4800; any other
// index: nothing). A run-time error inside it becomes a category 5002 chamber message with the
// builder's name as its source. Then shows the key pad when a request is open.
void FRunCommandBuilder(ChamberWindowHost &w, int index, int value, bool buildList);

// The model builders, each a switch over its indexes.
void SubQY3Cmds(CommandBuilder &b);
void SubQY4Cmds(CommandBuilder &b);
void SubQY5Cmds(CommandBuilder &b);
void SubQY942Cmds(CommandBuilder &b);
void SuBP1460Cmds(CommandBuilder &b);
void SubY750Cmds(CommandBuilder &b);
void SubWF4Cmds(CommandBuilder &b);
void SUBT4800Cmds(CommandBuilder &b);
