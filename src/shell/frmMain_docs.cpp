// The Support menu: the user manual (the one PDF file in the program folder) and up to ten support
// documents (the PDF files of the pdf sub-folder), opened with the desktop's viewer. When a document
// cannot be found or opened, an About window in one of its instruction modes says what to do; while
// one such window of a kind is showing, further failures of that kind show nothing.
#include "shell/frmMain.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "core/AppGlobals.h"
#include "shell/MainMenuTexts.h"
#include "platform/ProgramFolder.h"
#include "shell/ShellOpen.h"
#include "platform/StringResources.h"
#include "core/texts/SysErrorTexts.h"
#include "shell/frmAbout.h"

namespace
{

// Where a free PDF reader can be had; named in the instruction when the manual does not open.
const QString kReaderSite = QStringLiteral("www.pdfreaders.org");

// The PDF files of a folder, by name without regard to case: only regular files whose name ends in
// ".pdf" count.
QStringList PdfFiles(const QString &folder)
{
    QStringList names;
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &f : entries)
        if (f.isFile() && f.fileName().endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            names << f.fileName();
    return names;
}

// Whether at least one PDF file matches a path; the path's file name may hold wildcards.
bool AnyPdfMatches(const QString &path)
{
    const QFileInfo info(path);
    if (!info.fileName().contains(u'*') && !info.fileName().contains(u'?'))
        return info.isFile() && !info.isSymLink()
            && info.fileName().endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    const QFileInfoList entries
        = info.dir().entryInfoList({ info.fileName() }, QDir::Files | QDir::NoSymLinks | QDir::Hidden);
    for (const QFileInfo &f : entries)
        if (f.isFile() && f.fileName().endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            return true;
    return false;
}

QString ItemTag(const QAction *a)
{
    return a->data().toString();
}

DocumentTextContext TextContext()
{
    return { GS_strAppPath, GS_strPDFFolder, ProgramName(), LoadResString(1001), kReaderSite };
}

} // namespace

void frmMain::PBuildPDFMenus()
{
    mnuAcrobatReader->setData(GS_strPDFPattern);
    const QStringList manuals = PdfFiles(GS_strAppPath);
    for (int i = 0; i < manuals.size(); ++i) {
        if (i == 0) {
            mnuAcrobatReader->setText(FDocDisplayName(manuals[i]));
            mnuAcrobatReader->setData(QDir(GS_strAppPath).filePath(manuals[i]));
        } else {
            mnuAcrobatReader->setText(QStringLiteral("Too Many PDFs files in folder."));
            mnuAcrobatReader->setData(QString());
        }
    }

    if (!QFileInfo(GS_strPDFFolder).isDir()) {
        mnuDSupList->menuAction()->setEnabled(false);
        mnuDSupList->menuAction()->setVisible(false);
        return;
    }
    mnuDSupList->menuAction()->setEnabled(true);
    mnuDSupList->menuAction()->setVisible(true);
    QStringList names = PdfFiles(GS_strPDFFolder).mid(0, 10);
    if (names.isEmpty())
        return;
    SortArray(names);
    for (int k = 0; k < names.size(); ++k) {
        if (k > 0)
            AddListItem(mnuDSupList, nullptr, QStringLiteral("mnuDPDFlist"), mnuDPDFlist,
                &frmMain::mnuDPDFlist_Click);
        QAction *item = mnuDPDFlist[k];
        item->setText(FSupportNumberField(k) + FDocDisplayName(names[k]));
        item->setData(QDir(GS_strPDFFolder).filePath(names[k]));
        item->setEnabled(true);
        item->setVisible(true);
    }
}

void frmMain::PShowDocumentProblem(int mode, const QString &text)
{
    auto *about = frmAbout::NewInstruction(this);
    about->PSetAboutMode(qint16(mode));
    about->PSetPDFMessage(text);
    about->show();
}

void frmMain::mnuAcrobatReader_Click()
{
    const QString t = ItemTag(mnuAcrobatReader);
    if (!t.isEmpty() && AnyPdfMatches(t)) {
        const qint32 error = FOpenDocument(t.trimmed());
        if (error == 0) {
            PShowStatusMsg(QStringLiteral("Loading \"") + mnuAcrobatReader->text()
                    + QStringLiteral("\", please wait ..."),
                false);
            return;
        }
        if (GB_blnManualMsgShown)
            return;
        GB_blnManualMsgShown = true;
        PShowDocumentProblem(
            2, FManualOpenFailedText(TextContext(), mnuAcrobatReader->text(), FGetSysErrorMsg(error)));
        return;
    }
    if (GB_blnManualMsgShown)
        return;
    GB_blnManualMsgShown = true;
    PShowDocumentProblem(1, FManualNotFoundText(TextContext()));
}

void frmMain::mnuDPDFlist_Click(int index)
{
    if (index < 0 || index >= mnuDPDFlist.size())
        return;
    QAction *item = mnuDPDFlist[index];
    const QString t = ItemTag(item);
    if (!t.isEmpty() && AnyPdfMatches(t)) {
        const qint32 error = FOpenDocument(t.trimmed());
        if (error == 0) {
            PShowStatusMsg(
                QStringLiteral("Loading \"") + item->text() + QStringLiteral("\", please wait ..."), false);
            return;
        }
        if (GB_blnPDFMsgShown)
            return;
        GB_blnPDFMsgShown = true;
        PShowDocumentProblem(2, FDocOpenFailedText(TextContext(), item->text(), FGetSysErrorMsg(error)));
        return;
    }
    if (GB_blnPDFMsgShown)
        return;
    GB_blnPDFMsgShown = true;
    PShowDocumentProblem(
        2, t.isEmpty() ? FNoDocsText(TextContext()) : FDocGoneText(TextContext(), item->text()));
}
