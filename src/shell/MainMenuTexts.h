#pragma once
// The texts the main window builds for its menus and its support-document instructions, as plain
// functions so that they can be checked without a window.
#include <QString>
#include <QStringList>

// A Chambers or Ports list item: the number field (" 1." to " 9.", then "10.", "11.", ...), four
// blanks, the name and 34 blanks. p is the record's 0-based position in the list.
QString FListItemCaption(int p, const QString &name);

// The name of a port in the Ports list: the group name alone for ports that have an address of their
// own (TCP/IP, GPIB device, Modbus TCP, shared TCP/IP, shared GPIB device), else the method name,
// " - " and the group name; upper-cased.
QString FPortItemName(const QString &commMethodId, const QString &methodName, const QString &groupName);

// A document's name in the Support menu: the file name up to its first ".", each "&" doubled so the
// menu shows it as an ampersand.
QString FDocDisplayName(const QString &fileName);

// The number field of support document k (0-based): " 1. " to " 9. ", then "10. ".
QString FSupportNumberField(int k);

// Sorts ascending without regard to case; equal names keep their order.
void SortArray(QStringList &inpArray);

// The instruction texts of the About window when a document cannot be found or opened. Lines are
// separated by CR LF.
struct DocumentTextContext {
    QString appPath; // program folder
    QString pdfFolder; // support-document folder
    QString programName; // the executable's name without extension
    QString companyName; // the maker's company name
    QString readerSite; // where a free PDF reader can be had
};
// The user manual is missing or not alone in the program folder.
QString FManualNotFoundText(const DocumentTextContext &c);
// The user manual could not be opened; sysErrorText is the system error's text.
QString FManualOpenFailedText(
    const DocumentTextContext &c, const QString &caption, const QString &sysErrorText);
// A support document could not be opened.
QString FDocOpenFailedText(const DocumentTextContext &c, const QString &caption, const QString &sysErrorText);
// A support document listed at start is no longer there.
QString FDocGoneText(const DocumentTextContext &c, const QString &caption);
// There are no support documents.
QString FNoDocsText(const DocumentTextContext &c);
