#pragma once
// The controller interface ids and communication method ids the chamber window tells apart, named
// once. The window's per-model behaviour keys on these names only.
#include <QtGlobal>

enum ChamberModel : qint32 {
    cmGeneral = 0,
    cmQY3 = 1, // Tavrel 3
    cmQY4 = 2, // Tavrel 4
    cmQY5 = 3, // Tavrel 5
    cmW942 = 4, // Watlow 942
    cmP1460 = 5, // Partlow MIC1460/1462
    cmY750 = 6, // Yokogawa Pro550/Pro750
    cmWF4 = 7, // Watlow F4
    cmT4800 = 8, // Thermotron 4800
};
constexpr qint32 kChamberModelCount = 9;

// The models whose reply values are separated by "," (the register-list models); the others use ";".
constexpr bool IsRegisterListModel(qint32 id)
{
    return id == cmQY4 || id == cmP1460 || id == cmY750 || id == cmWF4;
}

// The communication method of a direct TCP/IP port (the only one on which the Tavrel 5 loads a stored
// profile by name).
constexpr qint32 kMethodTcpip = 1;
