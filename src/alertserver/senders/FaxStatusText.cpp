/*
 * Builds the fax log texts from fax layer records. It gives a one-line status text for each record
 * kind, the name of a found device by its classes and port, and the closing block of a completed
 * fax. Numbers pass through SignedNumberText so that the lines keep a fixed layout for positive
 * and negative values.
 */
#include "alertserver/senders/FaxStatusText.h"

#include "platform/fax/FaxControl.h"
#include "platform/fax/FaxFinder.h"

QString SignedNumberText(qint64 value)
{
    // For example, 5 gives " 5" and -3 gives "-3".
    return value < 0 ? QString::number(value) : u' ' + QString::number(value);
}

QString FaxStatusLine(const FaxStatus &s)
{
    switch (s.kind) {
    case fsStatus:
        // The error number and text are added only for a code above 0.
        return QStringLiteral("Fax Status: ") + s.statusText
            + (s.errorCode > 0 ? SignedNumberText(s.errorCode) + u' ' + s.errorText : QString());
    case fsNegotiatedParms:
        return QStringLiteral("Negotiated Parameters:") + QStringLiteral(" Speed=")
            + SignedNumberText(s.connectSpeed) + QStringLiteral(" Res=") + SignedNumberText(s.resolution)
            + QStringLiteral(" RemoteID=") + s.remoteId;
    case fsPages:
        return QStringLiteral("Page ") + SignedNumberText(s.currentPage) + QStringLiteral(" of ")
            + SignedNumberText(s.pageCount);
    case fsStartTime:
        return QStringLiteral("StartTime: ") + SignedNumberText(s.startTime);
    case fsEndTime:
        return QStringLiteral("End Time: ") + SignedNumberText(s.endTime);
    case fsCompletion:
        // The completion line keys on the remainder by 100: code 200 shows no error part, while
        // 205 shows " 205" and its text.
        return QStringLiteral("All Done: ") + s.statusText
            + (s.errorCode % 100 != 0 ? SignedNumberText(s.errorCode) + u' ' + s.errorText : QString());
    case fsFileName:
        return QStringLiteral("FileName: ") + s.receiveFileName;
    default:
        return QString();
    }
}

// Only classes whose flag is non-zero are listed, so a device with class 2 alone on port 1 gives
// "Class 2 Modem on Port  1.".
QString FDeviceText(const FaxDevice &device)
{
    QString text = QStringLiteral("Class ");
    if (device.class1)
        text += QStringLiteral("1 ");
    if (device.class2)
        text += QStringLiteral("2 ");
    if (device.class20)
        text += QStringLiteral("2.0 ");
    return text + QStringLiteral("Modem on Port ") + SignedNumberText(device.port) + u'.';
}

QStringList FaxCompletionLines(const FaxStatus &s)
{
    const QString stars(47, u'*');
    QStringList lines { FaxStatusLine(s), stars,
        QStringLiteral("****           Completed Fax               ****"), stars,
        QStringLiteral("*** RemoteID: ") + s.remoteId };
    // The receive filename line appears only when the name is not blank.
    if (!s.receiveFileName.trimmed().isEmpty())
        lines << QStringLiteral("*** Receive Filename: ") + s.receiveFileName;
    lines << QStringLiteral("*** Connect Speed: ") + SignedNumberText(s.connectSpeed)
          << QStringLiteral("*** Resolution: ") + SignedNumberText(s.resolution)
          << QStringLiteral("*** Status: ") + s.statusText
          << QStringLiteral("*** Start Time: ") + SignedNumberText(s.startTime)
          << QStringLiteral("*** End Time: ") + SignedNumberText(s.endTime)
          << QStringLiteral("*** Pages: ") + QString::number(s.pageCount);
    // A code above 0 ends the block as a failure; 0 or below reports success along with the code.
    if (s.errorCode > 0)
        lines << QStringLiteral("*** Error: ") + SignedNumberText(s.errorCode) + u' ' + s.errorText << stars
              << QStringLiteral("*** Fax send failed");
    else
        lines << QStringLiteral("*** No Error: Sent Successfully ") + SignedNumberText(s.errorCode) + u' '
                + s.errorText
              << stars << QStringLiteral("*** Fax sent successfully");
    lines << stars;
    return lines;
}
