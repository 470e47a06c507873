#pragma once
// Error codes of the fax layer. Every failure is a code above 0, so that whoever counts attempts sees
// each one end; 0 is success. No code is a multiple of 100: those read as "no error" in the status
// texts of the senders.
#include <QString>

enum FaxError : int {
    faxNoError = 0,
    faxNoPort = 1, // no modem selected (no search found one, or port 0)
    faxPortOpenFailed = 2, // the modem's serial line could not be opened
    faxModemTimeout = 3, // the modem did not answer a command in time
    faxModemRefused = 4, // the modem answered ERROR
    faxClass1Unsupported = 5, // Class 1 modems are found but not driven for sending
    faxBadNumber = 6, // the number holds characters that are not for dialling, or none
    faxImageUnreadable = 7, // the image file is missing or not an image of this layer
    faxBusy = 8,
    faxNoAnswer = 9,
    faxNoCarrier = 10,
    faxNoDialTone = 11,
    faxCancelled = 12, // the operator or the status machine cancelled
    faxSessionHangup = 13, // the modem ended the session with a hang-up code other than 0
    faxPageRejected = 14, // the receiver refused a page three times
    faxLineLost = 15, // the serial line failed or vanished during the fax
    faxLineClosed = 16, // the layer was closed (program ending) during the fax
    faxTextUnreadable = 17, // the text file to convert is missing or unreadable
    faxImageWriteFailed = 18, // the image file could not be written
    faxBadClass = 19, // the modem class is not 1, 2 or 3
};

// The text of a code, "" for 0.
QString FaxErrorText(int code);
