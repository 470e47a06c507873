// The Support menu: the user manual and the support documents found at start, opened through the
// desktop's viewer, and the instruction windows when a document is missing or does not open.
#include "MainWindowFixture.h"

#include <QDir>
#include <QFile>

#include "core/AppGlobals.h"
#include "shell/MainMenuTexts.h"
#include "core/texts/SysErrorTexts.h"

namespace
{

struct SupportDocsTest : MainWindowFixture {
    void Touch(const QString &relative)
    {
        QDir(home.path()).mkpath(QFileInfo(home.file(relative)).path());
        QFile f(home.file(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }
    // The instruction windows open now, newest last.
    QList<frmAbout *> Instructions() const
    {
        QList<frmAbout *> out;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *a = qobject_cast<frmAbout *>(w); a && a->isVisible())
                out << a;
        return out;
    }
    DocumentTextContext Context() const
    {
        return { GS_strAppPath, GS_strPDFFolder, QStringLiteral("Mervane32"),
            QStringLiteral("Dravik Environmental"), QStringLiteral("www.pdfreaders.org") };
    }
};

} // namespace

TEST_F(SupportDocsTest, oneManual_namedWithoutExtensionAndOpened)
{
    Touch(QStringLiteral("A&B Guide.old.pdf"));
    Touch(QStringLiteral("notes.txt"));
    Start();
    EXPECT_EQ(main->mnuAcrobatReader->text(), QStringLiteral("A&&B Guide"));
    main->mnuAcrobatReader->trigger();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(home.file(QStringLiteral("A&B Guide.old.pdf"))));
    EXPECT_EQ(Status(), QStringLiteral(" Loading \"A&&B Guide\", please wait ..."));
}

TEST_F(SupportDocsTest, noOrSeveralManuals_showTheManualInstructionOnce)
{
    struct Case {
        QStringList files;
        QString caption;
    } cases[] = {
        { {}, QStringLiteral("User Manual Not Found!") },
        { { QStringLiteral("a.pdf"), QStringLiteral("b.PDF") },
            QStringLiteral("Too Many PDFs files in folder.") },
        // Only regular files named *.pdf count: not a folder, not a file that merely contains ".pdf".
        { { QStringLiteral("dir.pdf/x"), QStringLiteral("setup.pdf.sh") },
            QStringLiteral("User Manual Not Found!") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        for (const QString &f : c.files)
            Touch(f);
        Start();
        EXPECT_EQ(main->mnuAcrobatReader->text(), c.caption);
        main->mnuAcrobatReader->trigger();
        main->mnuAcrobatReader->trigger();
        const QList<frmAbout *> shown = Instructions();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0]->Mode(), 1);
        EXPECT_EQ(shown[0]->lblManual->text(), QStringLiteral("User Manual Missing"));
        EXPECT_EQ(shown[0]->Instructions(), FManualNotFoundText(Context()));
        EXPECT_TRUE(opened.isEmpty());
        // After OK the next failure shows again.
        shown[0]->cmdAbout3->click();
        EXPECT_FALSE(GB_blnManualMsgShown);
        main->mnuAcrobatReader->trigger();
        EXPECT_EQ(Instructions().size(), 1);
        main.reset();
        PReleaseDBObjects();
        for (const QString &f : c.files)
            QFile::remove(home.file(f));
    }
}

TEST_F(SupportDocsTest, manualWithoutViewer_showsTheSystemError)
{
    Touch(QStringLiteral("Manual.pdf"));
    desktopTakes = false;
    Start();
    main->mnuAcrobatReader->trigger();
    const QList<frmAbout *> shown = Instructions();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0]->Mode(), 2);
    EXPECT_EQ(shown[0]->lblManual->text(), QStringLiteral("PDF File(s) Missing"));
    EXPECT_EQ(shown[0]->Instructions(),
        FManualOpenFailedText(Context(), QStringLiteral("Manual"), FGetSysErrorMsg(1155)));
}

TEST_F(SupportDocsTest, supportFolder_tenSortedAndNumbered)
{
    for (const char *name : { "k", "B", "a", "j", "c", "L", "d", "e", "f", "g", "h", "i" })
        Touch(QStringLiteral("pdf/%1.pdf").arg(QLatin1String(name)));
    Start();
    EXPECT_TRUE(main->mnuDSupList->menuAction()->isVisible());
    const QStringList captions = Captions(main->mnuDPDFlist);
    ASSERT_EQ(captions.size(), 10);
    EXPECT_EQ(captions[0], QStringLiteral(" 1. a"));
    EXPECT_EQ(captions[1], QStringLiteral(" 2. B"));
    EXPECT_EQ(captions[8], QStringLiteral(" 9. i"));
    EXPECT_EQ(captions[9], QStringLiteral("10. j"));

    main->mnuDPDFlist[1]->trigger();
    EXPECT_EQ(opened, QList<QUrl> { QUrl::fromLocalFile(home.file(QStringLiteral("pdf/B.pdf"))) });

    // Removed after the start: the document-gone instruction, once until OK.
    QFile::remove(home.file(QStringLiteral("pdf/c.pdf")));
    main->mnuDPDFlist[2]->trigger();
    main->mnuDPDFlist[2]->trigger();
    const QList<frmAbout *> shown = Instructions();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0]->Instructions(), FDocGoneText(Context(), QStringLiteral(" 3. c")));
}

TEST_F(SupportDocsTest, supportFolderEmptyOrAbsent)
{
    QDir(home.path()).mkdir(QStringLiteral("pdf"));
    Start();
    EXPECT_TRUE(main->mnuDSupList->menuAction()->isVisible());
    ASSERT_EQ(main->mnuDPDFlist.size(), 1);
    EXPECT_EQ(main->mnuDPDFlist[0]->text(), QStringLiteral("No PDF Documents Found!!"));
    main->mnuDPDFlist[0]->trigger();
    ASSERT_EQ(Instructions().size(), 1);
    EXPECT_EQ(Instructions()[0]->Instructions(), FNoDocsText(Context()));
    main.reset();
    PReleaseDBObjects();

    QDir(home.path()).rmdir(QStringLiteral("pdf"));
    Start();
    EXPECT_FALSE(main->mnuDSupList->menuAction()->isVisible());
}
