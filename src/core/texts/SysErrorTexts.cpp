#include "core/texts/SysErrorTexts.h"

#include <cerrno>

#include "core/texts/CodeTable.h"
#include "platform/TextRules.h"

namespace
{

constexpr qint32 kLogTableNotOpen = 15000;

// The system texts of the errors that opening a document or writing a file or database can give.
constexpr CodeTextRow kSystemTexts[] = {
    { 0, "The operation completed successfully.\r\n" },
    { 1, "Incorrect function.\r\n" },
    { 2, "The system cannot find the file specified.\r\n" },
    { 3, "The system cannot find the path specified.\r\n" },
    { 4, "The system cannot open the file.\r\n" },
    { 5, "Access is denied.\r\n" },
    { 6, "The handle is invalid.\r\n" },
    { 8, "Not enough memory resources are available to process this command.\r\n" },
    { 11, "An attempt was made to load a program with an incorrect format.\r\n" },
    { 19, "The media is write protected.\r\n" },
    { 21, "The device is not ready.\r\n" },
    { 32, "The process cannot access the file because it is being used by another process.\r\n" },
    { 33,
        "The process cannot access the file because another process has locked a portion of the "
        "file.\r\n" },
    { 80, "The file exists.\r\n" },
    { 87, "The parameter is incorrect.\r\n" },
    { 112, "There is not enough space on the disk.\r\n" },
    { 123, "The filename, directory name, or volume label syntax is incorrect.\r\n" },
    { 206, "The filename or extension is too long.\r\n" },
    { 223, "The file size exceeds the limit allowed and cannot be saved.\r\n" },
    { 1117, "The request could not be performed because of an I/O device error.\r\n" },
    { 1155, "No application is associated with the specified file for this operation.\r\n" },
    { 1460, "This operation returned because the timeout period expired.\r\n" },
};

struct ErrnoRow {
    int errnoValue;
    qint32 code;
};

constexpr ErrnoRow kFromErrno[] = {
    { 0, 0 },
    { ENOSYS, 1 },
    { EOPNOTSUPP, 1 },
    { ENOENT, 2 },
    { ENOTDIR, 3 },
    { EMFILE, 4 },
    { ENFILE, 4 },
    { EACCES, 5 },
    { EPERM, 5 },
    { EISDIR, 5 },
    { EBADF, 6 },
    { ENOMEM, 8 },
    { ENOEXEC, 11 },
    { EROFS, 19 },
    { ENODEV, 21 },
    { ENXIO, 21 },
    { EBUSY, 32 },
    { ETXTBSY, 32 },
    { EDEADLK, 33 },
    { EEXIST, 80 },
    { EINVAL, 87 },
    { ENOSPC, 112 },
    { EDQUOT, 112 },
    { EILSEQ, 123 },
    { ENAMETOOLONG, 206 },
    { EFBIG, 223 },
    { EIO, 1117 },
    { ETIMEDOUT, 1460 },
};

// Bit 29 marks an application-defined number in the system's numbering; none of them has a text.
constexpr qint32 kApplicationRange = 0x20000000;

} // namespace

QString FGetSysErrorMsg(qint32 code)
{
    if (code == kLogTableNotOpen)
        return QString::number(code) + QStringLiteral(", Log Table not Open.");
    const QString head = QStringLiteral("Error: ") + Hex32(code) + QStringLiteral(", ");
    return head + CodeTextOr(kSystemTexts, code, QStringLiteral("Error Not found."));
}

QString FSysErrorText(qint32 code)
{
    const char *text = CodeTextOf(kSystemTexts, code);
    if (!text)
        return QString();
    QString s = QString::fromLatin1(text);
    while (s.endsWith(u'\n') || s.endsWith(u'\r'))
        s.chop(1);
    return s;
}

qint32 FSysErrorFromErrno(int errnoValue)
{
    for (const ErrnoRow &row : kFromErrno)
        if (row.errnoValue == errnoValue)
            return row.code;
    return kApplicationRange + errnoValue;
}
