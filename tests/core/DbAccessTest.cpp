// The strict cell conversions: what a stored value of each kind reads as, and which values fail.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "core/DbAccess.h"

using namespace DbAccess;

TEST(DbAccessCells, numbersThatAreNotFiniteFailLikeAnyNonNumber)
{
    const QVariant cells[] = { QVariant(QStringLiteral("NaN")), QVariant(QStringLiteral("inf")),
        QVariant(QStringLiteral("-INF")), QVariant(std::numeric_limits<double>::infinity()),
        QVariant(std::numeric_limits<double>::quiet_NaN()), QVariant(QStringLiteral("12 apples")) };
    for (const QVariant &v : cells) {
        SCOPED_TRACE(v.toString().toStdString());
        for (auto read : { +[](const QVariant &c) { ToLong(c, QStringLiteral("c")); },
                 +[](const QVariant &c) { ToInt16(c, QStringLiteral("c")); },
                 +[](const QVariant &c) { ToBool(c, QStringLiteral("c")); } }) {
            try {
                read(v);
                ADD_FAILURE() << "converted";
            } catch (const OpException &e) {
                EXPECT_EQ(e.Error().number, 13);
            }
        }
    }
}

TEST(DbAccessCells, rangeNullAndTextRules)
{
    EXPECT_EQ(ToLong(QVariant(QStringLiteral(" 2.5 ")), QStringLiteral("c")), 2);
    EXPECT_EQ(ToInt16(QVariant(-32768.4), QStringLiteral("c")), -32768);
    try {
        ToInt16(QVariant(40000), QStringLiteral("c"));
        ADD_FAILURE() << "no overflow";
    } catch (const OpException &e) {
        EXPECT_EQ(e.Error().number, 6);
    }
    try {
        ToLong(QVariant(), QStringLiteral("c"));
        ADD_FAILURE() << "Null converted";
    } catch (const OpException &e) {
        EXPECT_EQ(e.Error().number, 94);
    }
    EXPECT_EQ(ToText(QVariant(), QStringLiteral("c")), QString());
    EXPECT_FALSE(NotNullText(QString()).isNull());
    EXPECT_EQ(NotNullText(QStringLiteral("a")), QStringLiteral("a"));
}

TEST(ErrorOfException, keepsTheErrorsOwnNumberAndSource)
{
    struct Case {
        std::exception_ptr error;
        qint32 number;
        const char *source;
    } cases[] = {
        { std::make_exception_ptr(OpException(3021, QStringLiteral("QSQLITE"), QStringLiteral("x"))), 3021,
            "QSQLITE" },
        { std::make_exception_ptr(std::overflow_error("Overflow")), 6, "Mervane32" },
        { std::make_exception_ptr(std::invalid_argument("Type mismatch")), 13, "Mervane32" },
        { std::make_exception_ptr(std::runtime_error("other")), 5, "Mervane32" },
    };
    for (const Case &c : cases) {
        try {
            std::rethrow_exception(c.error);
        } catch (const std::exception &e) {
            const OpError err = ErrorOfException(e, QStringLiteral("Mervane32"));
            EXPECT_EQ(err.number, c.number) << e.what();
            EXPECT_EQ(err.source, QLatin1String(c.source)) << e.what();
        }
    }
}
