#pragma once
// Hands documents and web addresses to the desktop's registered viewer or browser. Nothing is ever
// run: only a regular file of the expected type, or an http or https address, is handed over.
#include <QString>
#include <QUrl>

#include <functional>

// Opens a PDF document: a regular file whose name ends in ".pdf" (any case). Returns 0 when the
// desktop took it, else a system error number: 2 when there is no such PDF file, 1155 when no viewer
// took it.
qint32 FOpenDocument(const QString &path);

// Opens an http or https web address. Returns 0 when the browser took it, 87 for any other kind of
// address, 1155 when no browser took it.
qint32 FOpenWebAddress(const QString &address);

// Tests replace the hand-over to the desktop (the URL to open -> whether a viewer took it); an empty
// function restores it.
void SetDesktopOpenHook(std::function<bool(const QUrl &)> hook);
