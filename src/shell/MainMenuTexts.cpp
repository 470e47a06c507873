#include "shell/MainMenuTexts.h"

#include "platform/TextRules.h"

namespace
{
const QString kCrLf = QStringLiteral("\r\n");
const QString kDisplayError = QStringLiteral("There was an error displaying this PDF document,");
} // namespace

QString FListItemCaption(int p, const QString &name)
{
    const QString number = p <= 8 ? QStringLiteral(" %1.").arg(p + 1) : QStringLiteral("%1.").arg(p + 1);
    return number + QString(4, u' ') + name + QString(34, u' ');
}

QString FPortItemName(const QString &commMethodId, const QString &methodName, const QString &groupName)
{
    // These methods name one device or address each: the group name alone says which.
    static const double ownAddress[] = { 1, 4, 5, 6, 11, 12 };
    const double method = Val(commMethodId);
    for (double m : ownAddress)
        if (method == m)
            return groupName.toUpper();
    return methodName.toUpper() + QStringLiteral(" - ") + groupName.toUpper();
}

QString FDocDisplayName(const QString &fileName)
{
    return FieldAt(fileName, u'.', 0).replace(u'&', QStringLiteral("&&"));
}

QString FSupportNumberField(int k)
{
    return k <= 8 ? QStringLiteral(" %1. ").arg(k + 1) : QStringLiteral("%1. ").arg(k + 1);
}

void SortArray(QStringList &inpArray)
{
    const qsizetype hi = inpArray.size() - 1;
    if (hi <= 0)
        return;
    for (qsizetype i = 0; i <= hi; ++i)
        for (qsizetype j = 0; j < hi; ++j)
            if (inpArray[j].compare(inpArray[j + 1], Qt::CaseInsensitive) > 0)
                inpArray.swapItemsAt(j, j + 1);
}

QString FManualNotFoundText(const DocumentTextContext &c)
{
    return QStringList {
        QStringLiteral(
            "The 'User Manual'can be found in the \\Support folder of the "
            "\u2018Application installation CD\u2019.  Updates to the User Manual can found at the ")
            + c.companyName + QStringLiteral(" website shown below.  "),
        QString(),
        QStringLiteral("Remove all old revisions of the User Manual from the "),
        c.appPath + QStringLiteral(" installation folder.  "),
        QStringLiteral("Then copy the new \u2018User Manual\u2019 PDF file to the ") + c.appPath
            + QStringLiteral(" installation folder"),
        QStringLiteral("so that the User Manual can be found by ") + c.programName + u'.',
        QStringLiteral("There should only be one (1) PDF file in ") + c.appPath
            + QStringLiteral(" installation folder. "),
        QStringLiteral("Please remove any old revisions. "),
        QStringLiteral("Restarting ") + c.programName
            + QStringLiteral(" will be required to update Menu list."),
    }
        .join(kCrLf);
}

QString FManualOpenFailedText(
    const DocumentTextContext &c, const QString &caption, const QString &sysErrorText)
{
    return QStringList {
        kDisplayError,
        caption + u'.',
        QString(),
        QStringLiteral("Please make sure only one PDF document is located in "),
        c.appPath,
        QStringLiteral(" folder and the it is the latest."),
        QString(),
        QStringLiteral(
            "Please make there is a PDF reader installed on system also, one can be downaloaded from ")
            + c.readerSite + QStringLiteral(" for free."),
        QString(),
        QStringLiteral("Actual error generated was "),
        QStringLiteral(">>> ") + sysErrorText + QStringLiteral(" <<<"),
    }
        .join(kCrLf);
}

QString FDocOpenFailedText(const DocumentTextContext &c, const QString &caption, const QString &sysErrorText)
{
    return QStringList {
        kDisplayError,
        caption + u'.',
        QString(),
        QStringLiteral("Please make sure PDF document is located in "),
        c.pdfFolder,
        QStringLiteral(" folder."),
        QString(),
        QStringLiteral("Actual error generated was "),
        QStringLiteral(">>> ") + sysErrorText + QStringLiteral(" <<<"),
    }
        .join(kCrLf);
}

QString FDocGoneText(const DocumentTextContext &c, const QString &caption)
{
    return QStringList {
        kDisplayError,
        caption + u'.',
        QString(),
        QStringLiteral("Please make sure PDF document is located in "),
        c.pdfFolder + QStringLiteral(" folder."),
        QString(),
        QStringLiteral("If pdf document was deleted,"),
        QStringLiteral("restart ") + c.programName + QStringLiteral(" to update pdf files list."),
    }
               .join(kCrLf)
        + kCrLf + kCrLf;
}

QString FNoDocsText(const DocumentTextContext &c)
{
    return QStringList {
        QStringLiteral("There were no PDF documents found for loading ...,"),
        QString(),
        QStringLiteral("Please copy any PDF documents to "),
        c.pdfFolder,
        QStringLiteral(" folder, for access from this menu. "),
    }
               .join(kCrLf)
        + kCrLf;
}
