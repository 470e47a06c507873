#include "chamber/PointStore.h"

#include "platform/TextRules.h"

double PointStore::DataValue(int code) const
{
    return Val(Data(code));
}
