#pragma once
// What a simulated controller model knows of itself: the value it sends for each data code, what a
// write of each command key does, and the registers and commands of its profile download that are
// not command rows. The words and registers that carry the data codes come from the shipped command
// rows (SimRows); this is the controller's side of the same data codes, written from the meaning of
// each code, independently of the program's decoders.
#include <QString>
#include <QStringList>

#include <cmath>
#include <memory>

#include "SimChamber.h"

struct SimRows;

class SimModel
{
public:
    explicit SimModel(SimChamber &chamber)
        : m(chamber)
    {
    }
    virtual ~SimModel() = default;

    virtual int controllerId() const = 0;
    // The separator of the values of one ASCII answer.
    virtual QChar separator() const { return u';'; }
    // The text the controller sends for a data code; false for a code it does not have.
    virtual bool value(int code, QString *text) const = 0;
    // A write of a command key; value is the text that stood for "#" (empty for a fixed write).
    // False when the key means nothing to the controller.
    virtual bool write(int key, const QString &value) = 0;
    // Registers outside the command rows (profile areas and the like).
    virtual bool readExtra(int, qint16 *) { return false; }
    virtual bool writeExtra(int, qint16) { return false; }
    // Commands outside the command rows (the step commands of a profile download): true when taken.
    virtual bool command(const QString &) { return false; }
    // Called when the download's prefix or suffix command (from the profile options) arrives.
    virtual void profileBegins(const QString &) { m.beginProfile(); }
    virtual void profileEnds(const QString &) { m.profileComplete = true; }

    // How it answers ASCII writes that the driver marks WRITE: Always, Never, or only where the
    // line is the controller's alone and the driver waits for an answer (direct TCP/IP, GPIB).
    enum class WriteAck { Always, Never, DirectLineOnly };
    virtual WriteAck writeAck() const { return WriteAck::DirectLineOnly; }
    // Profile commands with their own tag (the Tavrel 5's) are answered "OK" everywhere.
    virtual bool answersProfileCommands() const { return false; }

    static std::unique_ptr<SimModel> Make(int controllerId, SimChamber &chamber, const SimRows &rows);

protected:
    // Readings and set points in the controller's display unit.
    double pv(int c) const { return m.toDisplay(c, m.ch[c].pv); }
    double sp(int c) const { return m.toDisplay(c, m.ch[c].sp); }
    double low(int c) const { return m.toDisplay(c, m.ch[c].low); }
    double high(int c) const { return m.toDisplay(c, m.ch[c].high); }
    void setLow(int c, double display) { m.ch[c].low = m.fromDisplay(c, display); }
    void setHigh(int c, double display) { m.ch[c].high = m.fromDisplay(c, display); }

    // The "= STP <fields>" step command of the ASCII step controllers: the step is kept as it came,
    // numbered in arrival order; its fields follow the compiled step template, which the simulator
    // does not interpret, so the step keeps the set points and runs for the default step time.
    bool takeStepCommand(const QString &command)
    {
        if (!command.startsWith(QLatin1String("= STP")))
            return false;
        m.receive(command);
        SimStep s;
        s.number = int(m.steps.size()) + 1;
        s.text = command.mid(5).trimmed();
        m.steps.append(s);
        return true;
    }

    static QString Int(double v) { return QString::number(qRound(v)); }
    static QString Scaled(double v, double factor) { return QString::number(qRound(v * factor)); }
    static QString Dec1(double v) { return QString::number(v, 'f', 1); }
    static QString Flag(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }
    static double Number(const QString &text, bool *ok = nullptr) { return text.trimmed().toDouble(ok); }

    SimChamber &m;
};

// The models, one file each.
std::unique_ptr<SimModel> MakeSimQY3(SimChamber &c);
std::unique_ptr<SimModel> MakeSimQY4(SimChamber &c);
std::unique_ptr<SimModel> MakeSimQY5(SimChamber &c);
std::unique_ptr<SimModel> MakeSimW942(SimChamber &c);
std::unique_ptr<SimModel> MakeSimP1460(SimChamber &c, int profileNum);
std::unique_ptr<SimModel> MakeSimY750(SimChamber &c);
std::unique_ptr<SimModel> MakeSimWF4(SimChamber &c);
std::unique_ptr<SimModel> MakeSimT4800(SimChamber &c);
