// The unit-under-test display and the logging selection of the Tavrel 5 panel.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "logging/DisplayUUT.h"
#include "logging/LogUUTCTL.h"

namespace
{

TEST(DisplayUUTTest, valuesAreClassedByTheTwoLimits)
{
    DisplayUUT d;
    d.SetVals(QStringLiteral("399,398.9,-500,-499.99,abc,1000,-600,0"));
    const char *status[] = { "OPN", "NOR", "BAD", "NOR", "NOR", "OPN", "BAD", "NOR" };
    for (int i = 1; i <= 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.lblSTS(i)->text(), QLatin1String(status[i - 1]));
    }
    EXPECT_EQ(d.lblUUT(5)->text(), QStringLiteral("abc"));
    EXPECT_EQ(d.lblSTS(1)->palette().color(QPalette::Window), QColor(255, 128, 128));
    EXPECT_EQ(d.lblSTS(3)->palette().color(QPalette::Window), QColor(128, 255, 128));
}

TEST(DisplayUUTTest, onlyEightFieldsAreAccepted)
{
    DisplayUUT d;
    EXPECT_EQ(d.SensorCSVString(), QString());
    d.SetVals(QStringLiteral("1,2,3,4,5,6,7,8"));
    for (const char *bad : { "1,2,3,4,5,6,7", "1,2,3,4,5,6,7,8,9", "" }) {
        d.SetVals(QLatin1String(bad));
        EXPECT_EQ(d.SensorCSVString(), QStringLiteral("1,2,3,4,5,6,7,8"));
        EXPECT_EQ(d.lblUUT(1)->text(), QStringLiteral("1"));
    }
    d.SetVals(QStringLiteral(",,,,,,,"));
    EXPECT_EQ(d.SensorCSVString(), QStringLiteral(",,,,,,,"));
    EXPECT_EQ(d.lblUUT(1)->text(), QString());
    EXPECT_EQ(d.lblSTS(8)->text(), QStringLiteral("NOR"));
}

TEST(DisplayUUTTest, limitsAreRoundedHalfToEvenAndApplyFromTheNextValues)
{
    DisplayUUT d;
    d.SetVals(QStringLiteral("101,0,0,0,0,0,0,0"));
    d.setUOpen_Sensor_Limit(100.5f);
    EXPECT_EQ(d.uOpen_Sensor_Limit(), 100);
    EXPECT_EQ(d.lblSTS(1)->text(), QStringLiteral("NOR"));
    d.setUOpen_Sensor_Limit(101.5f);
    EXPECT_EQ(d.uOpen_Sensor_Limit(), 102);
    d.setUOpen_Sensor_Limit(100.5f);
    d.SetVals(QStringLiteral("101,0,0,0,0,0,0,0"));
    EXPECT_EQ(d.lblSTS(1)->text(), QStringLiteral("OPN"));
}

TEST(LogUUTCTLTest, modulesInstallOnlyWhileScanningAndKeepTheirExportChoice)
{
    LogUUTCTL c;
    c.SET_UUT_ENABLE(3, 1);
    EXPECT_FALSE(c.UUT_DEV_INSTALLED(3));
    EXPECT_EQ(c.fraUUTStatus()->title(), QStringLiteral("UUT SCANNING DISABLED"));

    c.SET_UUT_SCANMODE(1);
    EXPECT_EQ(c.UUT_SCANMODE(), 1);
    c.SET_UUT_ENABLE(3, 1);
    EXPECT_TRUE(c.UUT_DEV_INSTALLED(3));
    EXPECT_FALSE(c.UUT_EXPORT_ENABLED(3));
    EXPECT_EQ(c.lbluut(3)->text(), QStringLiteral("Export OFF"));

    c.chkUUT(3)->click(); // the operator
    EXPECT_TRUE(c.UUT_EXPORT_ENABLED(3));
    EXPECT_EQ(c.lbluut(3)->text(), QStringLiteral("Export ON"));
    EXPECT_EQ(c.chkUUT(3)->palette().color(QPalette::Button), QColor(0, 255, 0));
    c.SET_UUT_ENABLE(3, 1);
    EXPECT_TRUE(c.UUT_EXPORT_ENABLED(3));

    c.SET_UUT_ENABLE(3, 5); // no change
    EXPECT_TRUE(c.UUT_EXPORT_ENABLED(3));
    c.SET_UUT_SCANMODE(2);
    EXPECT_EQ(c.UUT_SCANMODE(), 1);

    c.SET_UUT_ENABLE(3, 0);
    EXPECT_FALSE(c.UUT_DEV_INSTALLED(3));
    EXPECT_FALSE(c.UUT_EXPORT_ENABLED(3));
    EXPECT_EQ(c.lbluut(3)->text(), QStringLiteral("Not Installed"));
    EXPECT_EQ(c.chkUUT(3)->property("Tag").toString(), QStringLiteral("0"));
    EXPECT_FALSE(c.UUT_DEV_INSTALLED(0));
    EXPECT_FALSE(c.UUT_DEV_INSTALLED(9));
}

TEST(LogUUTCTLTest, disablingScanningForgetsEveryModuleAndChoice)
{
    LogUUTCTL c;
    c.SET_UUT_SCANMODE(1);
    for (qint16 n = 1; n <= 8; ++n)
        c.SET_UUT_ENABLE(n, 1);
    c.chkUUT(2)->click();
    c.SET_UUT_SCANMODE(0);
    EXPECT_EQ(c.UUT_SCANMODE(), 0);
    EXPECT_EQ(c.fraUUTStatus()->title(), QStringLiteral("UUT SCANNING DISABLED"));
    for (qint16 n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(c.UUT_DEV_INSTALLED(n));
        EXPECT_FALSE(c.UUT_EXPORT_ENABLED(n));
        EXPECT_EQ(c.lbluut(n)->text(), QStringLiteral("Not Installed"));
        EXPECT_FALSE(c.chkUUT(n)->isChecked());
    }
    // Scanning again does not bring the modules back: each must be installed anew.
    c.SET_UUT_SCANMODE(1);
    EXPECT_FALSE(c.UUT_DEV_INSTALLED(2));
}

} // namespace
