#pragma once
#include <QString>

// The program's string resources, compiled in. An id without a row gives an empty text.
QString LoadResString(int id);
