// Test main: a QApplication under the offscreen platform, except when only listing tests (test
// discovery runs the program for that, and needs no display and no application object).
#include <QApplication>

#include <gmock/gmock.h>

#include <cstring>

#include "coreui/ControlNames.h"

int main(int argc, char **argv)
{
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            listing = true;
    testing::InitGoogleMock(&argc, argv);
    if (listing)
        return RUN_ALL_TESTS();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ReadComboBoxesByCaption(); // as the programs' mains do
    ReadTabRowsByPageInFront();
    return RUN_ALL_TESTS();
}
