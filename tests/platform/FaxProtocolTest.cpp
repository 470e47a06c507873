// The fax layer's pure rules: dial strings, modem answers, page shielding and the image file.
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/fax/FaxErrors.h"
#include "platform/fax/FaxImage.h"
#include "platform/fax/FaxProtocol.h"

TEST(FaxProtocol, dialDigits_keepDiallingCharactersAndRefuseTheRest)
{
    const struct {
        const char *number;
        const char *digits; // "" = refused
    } cases[] = {
        { "5550100", "5550100" },
        { "(555) 010-0100", "5550100100" },
        { "+44 20.7946/0958", "+442079460958" },
        { "9,,w1555*70#", "9,,w1555*70#" },
        { "T1555P2", "T1555P2" },
        { "5550100\r\nATH", "" },
        { "5550100;H", "" },
        { "555A0100", "" },
        { "555\x01"
          "0100",
            "" },
        { "", "" },
        { " - ", "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(FaxDialDigits(QString::fromLatin1(c.number)), QString::fromLatin1(c.digits));
    }
}

TEST(FaxProtocol, commandText_controlCharactersBecomeBlanks)
{
    EXPECT_EQ(
        FaxCommandText(QString::fromLatin1("AT&F\r\nATD911;\0x", 15)), QStringLiteral("AT&F  ATD911; x"));
}

TEST(FaxProtocol, classList_readsListsAndRanges)
{
    const struct {
        const char *answer;
        bool c1, c2, c20;
    } cases[] = {
        { "0,1,2,2.0", true, true, true },
        { "(0-2,2.0)", true, true, true },
        { "0,1,1.0", true, false, false },
        { "0,2.0", false, false, true },
        { "0", false, false, false },
        { "0,1,2,2.0,2.1", true, true, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        const FaxClasses k = ParseFaxClasses(QString::fromLatin1(c.answer));
        EXPECT_EQ(k.class1, c.c1);
        EXPECT_EQ(k.class2, c.c2);
        EXPECT_EQ(k.class20, c.c20);
    }
}

TEST(FaxProtocol, results_finalCodesAndInformationLines)
{
    EXPECT_EQ(FaxResultOf(QStringLiteral("OK")), FaxResult::Ok);
    EXPECT_EQ(FaxResultOf(QStringLiteral("CONNECT 14400")), FaxResult::Connect);
    EXPECT_EQ(FaxResultOf(QStringLiteral("NO DIAL TONE")), FaxResult::NoDialTone);
    EXPECT_EQ(FaxResultOf(QStringLiteral("+FHS:00")), FaxResult::None);
    const FaxInfoLine info = ParseFaxInfoLine(QStringLiteral("+FCI: \" 555 0100 \""));
    EXPECT_EQ(info.tag, QStringLiteral("FCI"));
    EXPECT_EQ(FaxUnquote(info.value), QStringLiteral("555 0100"));
    EXPECT_TRUE(ParseFaxInfoLine(QStringLiteral("RING")).tag.isEmpty());
}

TEST(FaxProtocol, sessionParams_speedResolutionAndMinimumLine)
{
    const FaxSessionParams p = ParseFaxSessionParams(QStringLiteral("1,3,0,2,0,0,0,4"));
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.speed(), 9600);
    EXPECT_EQ(p.linesPerInch(), 196);
    EXPECT_EQ(p.minScanMs(), 10); // code 4 is 20 ms at normal, 10 ms at fine resolution
    EXPECT_EQ(FaxMinLineBytes(9600, 10), 12);
    EXPECT_EQ(FaxMinLineBytes(14400, 5), 9); // 9 bytes exactly
    EXPECT_EQ(FaxMinLineBytes(2400, 0), 0);
    EXPECT_FALSE(ParseFaxSessionParams(QStringLiteral("1,3,0")).ok);
}

// A value beyond what a modem can mean is a bad reply like a malformed one, before any sum on it.
TEST(FaxProtocol, sessionParams_valuesOutOfRangeAreABadReply)
{
    const struct {
        const char *values;
        int speed; // 0: a bad reply
    } cases[] = {
        { "0,5,0,0,0,0,0,5", 14400 },
        { "1,D,0,2,0,0,0,7", 33600 }, // Class 2.0's fastest (V.34)
        { "0,E,0,0,0,0,0,5", 0 },
        { "0,22222,0,0,0,0,0,5", 0 }, // a speed whose minimum line would overflow
        { "0,2022211,0,0,0,0,0,0", 0 }, // a speed beyond an int
        { "0,-2,0,0,0,0,0,5", 0 },
        { "-1,3,0,0,0,0,0,5", 0 },
        { "0,3,0,0,0,0,0,-7", 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.values);
        const FaxSessionParams p = ParseFaxSessionParams(QString::fromLatin1(c.values));
        EXPECT_EQ(p.ok, c.speed != 0);
        if (p.ok) {
            EXPECT_EQ(p.speed(), c.speed);
            EXPECT_GT(FaxMinLineBytes(p.speed(), p.minScanMs()), 0);
        }
    }
}

TEST(FaxProtocol, shielding_doublesEveryDleAndEndsWithDleEtx)
{
    const QByteArray in("\x10\x03\x11\x10", 4);
    EXPECT_EQ(FaxShieldPageData(in), QByteArray("\x10\x10\x03\x11\x10\x10\x10\x03", 8));
    EXPECT_EQ(FaxReverseBits(QByteArray("\x01\x80\x10", 3)), QByteArray("\x80\x01\x08", 3));
    EXPECT_EQ(FaxPadLine(QByteArray("ab"), 4), QByteArray("ab\0\0", 4));
    EXPECT_EQ(FaxPadLine(QByteArray("abcde"), 4), QByteArray("abcde"));
}

TEST(FaxProtocol, errorCodes_positiveWithTextsAndNoneAHundredFold)
{
    for (int code = 1; code <= faxBadClass; ++code) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(FaxErrorText(code).isEmpty());
        EXPECT_NE(code % 100, 0);
    }
    EXPECT_TRUE(FaxErrorText(0).isEmpty());
}

// The image file: text drawn onto 1728-pixel pages, coded as T.4 by libtiff, read back both as
// coded lines (what is sent) and as pixels (what the receiver prints).
class FaxImageTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("FaxImage.fmf")); }
};

TEST_F(FaxImageTest, text_roundTripsThroughTheCodecAsInkOnTheRightRows)
{
    const QList<FaxBitmap> drawn = FaxRenderText(
        { QStringLiteral("To: Ada Lovelace"), QString(), QStringLiteral("Chamber 3 over temperature") });
    ASSERT_EQ(drawn.size(), 1);
    ASSERT_TRUE(FaxWriteImage(path(), drawn).isEmpty());

    QString error;
    const QList<FaxBitmap> back = FaxReadImageBitmaps(path(), &error);
    ASSERT_EQ(back.size(), 1) << error.toStdString();
    ASSERT_EQ(back[0].rows.size(), kFaxPageRows);
    EXPECT_EQ(back[0].rows, drawn[0].rows);

    // Ink on the first text line, none in the empty second line, ink again on the third, and the
    // lower page blank.
    auto inked = [&](int from, int to) {
        for (int r = from; r < to; ++r)
            if (back[0].rows[r].count('\0') != back[0].rows[r].size())
                return true;
        return false;
    };
    EXPECT_FALSE(inked(0, 40));
    EXPECT_TRUE(inked(48, 62));
    EXPECT_TRUE(inked(78, 92));
    EXPECT_FALSE(inked(200, kFaxPageRows));

    const QList<QList<QByteArray>> lines = FaxReadImageLines(path(), &error);
    ASSERT_EQ(lines.size(), 1);
    ASSERT_EQ(lines[0].size(), kFaxPageRows);
    // Every coded line starts with its end-of-line code, byte aligned.
    for (const QByteArray &line : lines[0])
        ASSERT_TRUE(line.startsWith(QByteArray("\x00\x01", 2)));
}

TEST_F(FaxImageTest, longText_wrapsAndFillsFurtherPages)
{
    QStringList text;
    for (int i = 0; i < 150; ++i)
        text << QStringLiteral("Line %1 ").arg(i) + QString(150, u'x');
    const QList<FaxBitmap> pages = FaxRenderText(text);
    EXPECT_GE(pages.size(), 4); // 300 wrapped lines at about 70 a page
    ASSERT_TRUE(FaxWriteImage(path(), pages).isEmpty());
    QString error;
    EXPECT_EQ(FaxReadImageLines(path(), &error).size(), pages.size());
    EXPECT_EQ(FaxRenderText({}).size(), 1);
}

TEST_F(FaxImageTest, textFile_missingOrForeignFilesAreErrors)
{
    QString error;
    EXPECT_EQ(
        FaxTextFileToImage(dir.filePath(QStringLiteral("none.txt")), path(), &error), faxTextUnreadable);
    EXPECT_TRUE(FaxReadImageLines(dir.filePath(QStringLiteral("none.fmf")), &error).isEmpty());
    QFile junk(path());
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not an image");
    junk.close();
    EXPECT_TRUE(FaxReadImageLines(path(), &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}
