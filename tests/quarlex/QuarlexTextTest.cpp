// The box's texts without a peer: the address check, numbers, conversion, list joins, the data line
// check and single sensor fields.
#include <gtest/gtest.h>

#include "quarlex/QuarlexText.h"

TEST(QuarlexText, addressCheckRefusesZeroAtTheEndsAnd255Anywhere)
{
    EXPECT_TRUE(FCheckIPAddr(QStringLiteral("192.168.1.10")));
    EXPECT_TRUE(FCheckIPAddr(QStringLiteral("10.0.0.1")));
    for (const char *bad : { "0.1.2.3", "10.0.0.0", "10.0.0.255", "10.255.0.1", "1.2.3", "1.2.3.4.5",
             "1..2.3", "1000.1.1.1", "", "a.b.c.d", "None" })
        EXPECT_FALSE(FCheckIPAddr(QLatin1String(bad))) << bad;
}

TEST(QuarlexText, numericTestAndConversion)
{
    EXPECT_TRUE(FNumericText(QStringLiteral(" -12.5")));
    EXPECT_TRUE(FNumericText(QString()));
    EXPECT_FALSE(FNumericText(QStringLiteral("1E5")));
    EXPECT_EQ(FConvertUnit(20, 2), QStringLiteral("68.0"));
    EXPECT_EQ(FConvertUnit(212, 1), QStringLiteral("100.0"));
    EXPECT_EQ(FConvertUnit(-40, 1), QStringLiteral("-40.0"));
    EXPECT_EQ(FConvertUnit(0.04f, 2), QStringLiteral("32.1"));
    EXPECT_EQ(FConvertUnit(20, 0), QString());
}

TEST(QuarlexText, joinPutsSeparatorsOnlyBetweenNonEmptyItems)
{
    const struct {
        QStringList items;
        const char *joined;
    } cases[] = {
        { { "1", "", "3" }, "1,3" },
        { { "1", "2", "" }, "1,2" },
        { { "", "", "" }, "" },
        { { "", "a" }, "a" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(FJoinList(c.items, QStringLiteral(",")), QLatin1String(c.joined)) << c.joined;
}

TEST(QuarlexText, dataLineCheck)
{
    const QString tail = QStringLiteral(",ID,C") + QStringLiteral(",T=1").repeated(17);
    const struct {
        QString line;
        DataLineCheck result;
        QString normal;
    } cases[] = {
        { QStringLiteral("\"LAB, ONE\"") + tail, DataLineCheck::Ok, QStringLiteral("\"LAB ONE\"") + tail },
        { u'"' + QString(30, u'X') + u'"' + tail, DataLineCheck::Ok, u'"' + QString(25, u'X') + u'"' + tail },
        { QStringLiteral("\"BOX\",ID,C,T=1"), DataLineCheck::BadFields, {} },
        { QStringLiteral("BOX\",ID,C") + QStringLiteral(",T=1").repeated(17), DataLineCheck::NotData, {} },
        { QStringLiteral("\"BOX,ID,C"), DataLineCheck::NotData, {} },
        { QStringLiteral("INVALID UNIT"), DataLineCheck::NotData, {} },
    };
    for (const auto &c : cases) {
        QString line = c.line;
        EXPECT_EQ(FCheckDataLine(line), c.result) << qPrintable(c.line);
        if (c.result == DataLineCheck::Ok)
            EXPECT_EQ(line, c.normal);
        else
            EXPECT_EQ(line, c.line) << "a refused line stays as it was";
    }
}

TEST(QuarlexText, sensorFieldKinds)
{
    using K = QuarlexSensorField;
    const struct {
        const char *field;
        K::Kind kind;
        const char *name;
        const char *value;
    } cases[] = {
        { "T1=20.5", K::Number, "T1", "20.5" },
        { " T 1 = - 2 0 . 5 ", K::Number, "T1", "-20.5" },
        { "OFF3=25.0", K::Off, "OFF3", "25.0" },
        { "T4=COMER", K::Comer, "T4", "COMER" },
        { "T5=OPEN", K::Open, "T5", "OPEN" },
        { "T6=XX", K::ValueError, "T6", "XX" },
        { "T7=1.2.3", K::ValueError, "T7", "1.2.3" },
        { "T8=+", K::ValueError, "T8", "+" },
        { "T9=", K::ValueError, "T9", "" },
        { "LONGSENSORNAME=1", K::Number, "LONGSENS", "1" },
        { "T10", K::Unsplit, "", "" },
        { "T11=1=2", K::Unsplit, "", "" },
    };
    for (const auto &c : cases) {
        const QuarlexSensorField f = FParseSensorField(QLatin1String(c.field));
        EXPECT_EQ(f.kind, c.kind) << c.field;
        EXPECT_EQ(f.name, QLatin1String(c.name)) << c.field;
        EXPECT_EQ(f.value, QLatin1String(c.value)) << c.field;
    }
}
