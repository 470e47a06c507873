#include "platform/fax/FaxErrors.h"

namespace
{
const struct {
    int code;
    const char *text;
} kTexts[] = {
    { faxNoPort, "No fax modem selected." },
    { faxPortOpenFailed, "The fax modem's serial port could not be opened." },
    { faxModemTimeout, "The fax modem did not answer in time." },
    { faxModemRefused, "The fax modem refused a command." },
    { faxClass1Unsupported,
        "Class 1 fax modems are not supported for sending; choose Class 2 or Class 2.0." },
    { faxBadNumber, "The fax number holds characters that cannot be dialled." },
    { faxImageUnreadable, "The fax image file is missing or unreadable." },
    { faxBusy, "The line is busy." },
    { faxNoAnswer, "No answer." },
    { faxNoCarrier, "No fax carrier: the remote station did not answer as a fax." },
    { faxNoDialTone, "No dial tone." },
    { faxCancelled, "The fax was cancelled." },
    { faxSessionHangup, "The fax session ended early." },
    { faxPageRejected, "The receiver refused a page." },
    { faxLineLost, "The fax modem's serial line failed." },
    { faxLineClosed, "The fax modem was closed during the fax." },
    { faxTextUnreadable, "The fax text file is missing or unreadable." },
    { faxImageWriteFailed, "The fax image file could not be written." },
    { faxBadClass, "The fax modem class is not 1, 2 or 2.0." },
};
} // namespace

QString FaxErrorText(int code)
{
    for (const auto &row : kTexts)
        if (row.code == code)
            return QString::fromLatin1(row.text);
    return code == 0 ? QString() : QStringLiteral("Fax error %1.").arg(code);
}
