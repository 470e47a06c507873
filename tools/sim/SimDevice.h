#pragma once
// One simulated controller of a model, playing the model's shipped command rows: it answers every
// read of the rows (ASCII words, converter "R? reg,n" reads, Modbus and PC-LINK register reads) with
// the values its model gives the data codes, applies every write of the rows, takes a profile
// download (the options' prefix and suffix commands, "= STP" steps, profile registers) and keeps its
// chamber moving. A command or register the rows and the model do not know gets no answer (ASCII) or
// an exception (registers), as a real unit rejects it.
#include <QHash>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

#include "SimChamber.h"
#include "SimModel.h"
#include "SimRows.h"

class SimDevice
{
public:
    // How the controller is reached, which decides whether it answers writes (SimModel::WriteAck).
    enum class Line { Tcp, Serial, Gpib };

    SimDevice(const SimRows &rows, std::unique_ptr<SimModel> model, std::unique_ptr<SimChamber> chamber);
    static std::unique_ptr<SimDevice> Make(const SimRows &rows, const SimChamber &settings);

    int controllerId() const { return m_rows.controllerId; }
    SimChamber &chamber() { return *m_chamber; }
    const SimChamber &chamber() const { return *m_chamber; }

    // One ASCII command (frame removed). framed: it came through a shared port's frame. True with the
    // answer to send; false: no answer.
    bool ascii(const QString &command, bool framed, Line line, QString *reply);
    // Register reads and writes (Modbus holding registers, PC-LINK D registers, converter R?/W).
    bool readRegisters(int reg, int count, QVector<qint16> *values);
    bool writeRegister(int reg, qint16 value);

    // Called for every write the device applied, with the command key and value (for the trace).
    std::function<void(int key, const QString &value)> onWrite;

private:
    bool readCode(int code, QString *text) const;
    bool applyWrite(int key, const QString &value);
    bool acknowledges(bool framed, Line line) const;
    bool matchWrite(const QString &command, int *key, QString *value, bool *answered) const;

    SimRows m_rows;
    std::unique_ptr<SimChamber> m_chamber;
    std::unique_ptr<SimModel> m_model;
    QHash<int, int> m_codeOfRegister; // register -> data code, from the register reads of the rows
    QHash<int, int> m_keyOfRegister; // register -> command key of a "#" write
    QMap<QPair<int, int>, int> m_keyOfLiteral; // (register, value) -> key of a fixed-value write
};
