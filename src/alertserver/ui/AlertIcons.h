#pragma once
#include <QIcon>

// The server's three icons, one symbol in black (nothing to report), green (messages were sent) and
// red (a send failed for good): index 1, 2 and 3.
QIcon AlertIcon(int index);
