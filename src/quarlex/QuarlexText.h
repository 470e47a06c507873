#pragma once
// The Quarlex box's texts without any I/O: the address check, the command word, the data line check,
// one sensor field, the temperature conversion and the joining of column lists. The client control
// and the tests use these directly.
#include <QString>
#include <QStringList>

// A dotted address of four parts, each numeric and at most three characters; the first and last
// 1..254, the middle two 0..254.
bool FCheckIPAddr(const QString &strText);

// Every character a blank, "+", "-", "." or a digit; an empty text passes.
bool FNumericText(const QString &strText);

// A reading converted into the chamber's unit (1 into C, 2 into F), formatted "#0.0"; any other mode
// gives an empty text.
QString FConvertUnit(float sngValue, int intMode);

// The non-empty items joined, a separator only between two of them.
QString FJoinList(const QStringList &strItems, const QString &strSep);

// "QUARLEXM" and the unit number in two digits (0 the master, 1..9 the slaves).
QString QuarlexQueryWord(int unit);

enum class DataLineCheck {
    NotData, // no opening quote at the start, or no closing quote
    BadFields, // a quoted name, but not twenty fields
    Ok, // the line was normalised in place
};
// The name's commas and quotes removed and the name cut to 25 characters, then twenty fields.
DataLineCheck FCheckDataLine(QString &strLine);

// One sensor field "NAME=VALUE", blanks removed, read as the box means it.
struct QuarlexSensorField {
    enum Kind {
        Unsplit, // not exactly one "=": the sensor keeps its earlier entries
        Off, // the name begins with "OFF"
        Comer, // communication error of the sensor
        Open, // open sensor
        ValueError, // not a number
        Number, // a reading: value holds it as received
    };
    Kind kind = Unsplit;
    QString name; // at most 8 characters
    QString value; // as received (blanks removed)
    double number = 0; // for Number
};
QuarlexSensorField FParseSensorField(const QString &field);
