// The About window's instruction face and its web link.
#include "MainWindowFixture.h"

#include <QTextEdit>

#include "core/AppGlobals.h"
#include "shell/clsHyperLink.h"

namespace
{
struct AboutTest : MainWindowFixture {
    frmAbout *Instruction(int mode, const QString &text)
    {
        frmAbout *a = frmAbout::NewInstruction(main.get());
        a->PSetAboutMode(qint16(mode));
        a->PSetPDFMessage(text);
        a->show();
        return a;
    }
};
} // namespace

TEST_F(AboutTest, instructionFace_titleTextAndCompanyBlock)
{
    Start();
    const QString text = QStringLiteral("line one\r\n\r\nline three");
    frmAbout *a = Instruction(1, text);
    EXPECT_EQ(a->lblManual->text(), QStringLiteral("User Manual Missing"));
    EXPECT_EQ(a->Instructions(), text);
    EXPECT_EQ(a->txtInstructions->toPlainText(), QStringLiteral("line one\n\nline three"));
    EXPECT_EQ(a->CompanyText(),
        QStringLiteral("Dravik Environmental\r\n\r\nEnvironmental Test Chambers and Laboratory Controls\r\n"
                       "Temperature, Humidity, Altitude and Vibration Test Systems\r\n"
                       "Laboratory Automation Award Winner\r\n"));
    EXPECT_EQ(a->lblWebSite->text(), QStringLiteral("https://www.dravik-environmental.example"));
    EXPECT_EQ(a->size(), QSize(7005 / 15, 5760 / 15));
    EXPECT_TRUE(a->fraPDF->isVisible());
    EXPECT_FALSE(a->fraInfo1->isVisible());
}

TEST_F(AboutTest, webLink_opensOnlyWebAddressesAndTurnsRedWhenOpened)
{
    Start();
    frmAbout *a = Instruction(2, QStringLiteral("x"));
    ASSERT_NE(a->HLink, nullptr);
    const auto colour = [a] { return a->lblWebSite->palette().color(QPalette::WindowText); };
    EXPECT_EQ(colour(), QColor(Qt::blue));
    EXPECT_TRUE(a->lblWebSite->font().underline());

    // A browser that does not take the address: the colour stays, the status line says so.
    desktopTakes = false;
    a->HLink->Click();
    EXPECT_EQ(colour(), QColor(Qt::blue));
    EXPECT_EQ(Status(), QStringLiteral(" URL unavailable at this time."));

    desktopTakes = true;
    a->HLink->Click();
    EXPECT_EQ(colour(), QColor(Qt::red));
    a->HLink->Click();
    EXPECT_EQ(opened.size(), 3);
    EXPECT_EQ(opened.last(), QUrl(QStringLiteral("https://www.dravik-environmental.example")));

    // Anything but an http or https address is never handed over.
    opened.clear();
    for (const char *address :
        { "file:///etc/passwd", "javascript:alert(1)", "ftp://host/x", "/usr/bin/xterm" }) {
        SCOPED_TRACE(address);
        main->PShowStatusMsg(QString());
        a->lblWebSite->setText(QLatin1String(address));
        a->HLink->Click();
        EXPECT_EQ(Status(), QStringLiteral(" URL unavailable at this time."));
    }
    EXPECT_TRUE(opened.isEmpty());
}
