#pragma once
// The command rows and profile options of one controller model, read from the configuration database
// the program ships (a file made by mervane32-initdb), so that the simulated controller answers
// exactly the words and registers the program polls and writes. Only the row texts are taken from
// there: what a data code means is the simulated controller's own knowledge (SimModel).
#include <QList>
#include <QString>
#include <QStringList>

// One read of the rows: ASCII "<command>" with n values, or n Modbus registers from reg; its values go
// to the data codes tag .. tag + n - 1.
struct SimRead {
    QString command; // ASCII: the command text (trimmed); empty for a Modbus read
    int reg = -1; // Modbus: the first register; -1 for an ASCII read
    int count = 0;
    int tag = 0;
};

// One write of the rows. ASCII: the command with "#" where the value goes; Modbus: the register and
// either "#" or a literal value.
struct SimWrite {
    int key = 0;
    QString command; // ASCII command text, may hold "#"
    int reg = -1; // Modbus register, -1 for an ASCII write
    QString value; // Modbus value text: "#" or a literal
    bool answered = false; // the row's tag is not WRITE: the driver reads an answer
};

struct SimRows {
    int controllerId = 0;
    QList<SimRead> asciiReads, modbusReads;
    QList<SimWrite> asciiWrites, modbusWrites;
    // The options' prefix and suffix commands, every alternative, each as sent (without station).
    QStringList prefix, suffix;
    int profileNum = 1;

    // Reads the rows of a model from a database file. withKeptRows: also the rows kept out of the
    // loaded command set (TH 0), as a unit that has everything the table describes.
    static bool Load(
        const QString &dbPath, int controllerId, bool withKeptRows, SimRows *rows, QString *error);
};

// Splits a command tail ":<a>:<b>:<c>" or ":<a>:<b>:<c>:<d>" into its fields, without the empty first
// one; empty when the text does not begin with ":".
QStringList SimTailFields(const QString &tail);
