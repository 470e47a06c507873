#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/RuntimeErrors.h"
#include "platform/TextRules.h"

namespace
{

// Runs f and reports the error a handler of the old runtime would have seen.
template <typename F> RuntimeError Caught(F f)
{
    try {
        f();
    } catch (...) {
        return FCaughtRuntimeError();
    }
    return RuntimeError(0, QString());
}

} // namespace

TEST(RuntimeErrors, textsOfTheTable)
{
    EXPECT_EQ(FRuntimeErrorText(6), "Overflow");
    EXPECT_EQ(FRuntimeErrorText(11), "Division by zero");
    EXPECT_EQ(FRuntimeErrorText(13), "Type mismatch");
    EXPECT_EQ(FRuntimeErrorText(340, 324), "Control array element '324' doesn't exist");
    EXPECT_EQ(FRuntimeErrorText(12345), "Application-defined or object-defined error");
}

TEST(RuntimeErrors, handlersSeeTheRuntimesNumbers)
{
    // The conversions that stand in for the runtime's own raise numbered errors or standard
    // exceptions; a handler sees the same number either way.
    EXPECT_EQ(Caught([] { CheckedInt16(40000); }).Number(), 6);
    EXPECT_EQ(Caught([] { CheckedDivide(1, 0); }).Number(), 11);
    EXPECT_EQ(Caught([] { CheckedSingle(1e300); }).Number(), 6);
    EXPECT_EQ(Caught([] { RaiseRuntimeError(340, 812); }).Description(),
        "Control array element '812' doesn't exist");
    EXPECT_EQ(Caught([] { throw std::out_of_range("x"); }).Number(), 9);
    EXPECT_EQ(Caught([] { throw std::invalid_argument("x"); }).Number(), 13);
    EXPECT_EQ(Caught([] { throw 42; }).Number(), 51);
    EXPECT_DOUBLE_EQ(CheckedDivide(7, 2), 3.5);
    EXPECT_FLOAT_EQ(CheckedSingle(-40.5), -40.5f);
}
