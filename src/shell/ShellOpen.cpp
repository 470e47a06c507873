#include "shell/ShellOpen.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace
{
std::function<bool(const QUrl &)> &Hook()
{
    static std::function<bool(const QUrl &)> hook;
    return hook;
}

bool HandOver(const QUrl &url)
{
    return Hook() ? Hook()(url) : QDesktopServices::openUrl(url);
}

constexpr qint32 kFileNotFound = 2;
constexpr qint32 kBadParameter = 87;
constexpr qint32 kNoAssociation = 1155;
} // namespace

void SetDesktopOpenHook(std::function<bool(const QUrl &)> hook)
{
    Hook() = std::move(hook);
}

qint32 FOpenDocument(const QString &path)
{
    const QFileInfo info(path);
    // A link could point anywhere, an executable could be named *.pdf: only the plain file is handed
    // over, and the viewer is the desktop's choice for its type.
    if (!info.isFile() || info.isSymLink()
        || !info.fileName().endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return kFileNotFound;
    return HandOver(QUrl::fromLocalFile(info.absoluteFilePath())) ? 0 : kNoAssociation;
}

qint32 FOpenWebAddress(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return kBadParameter;
    return HandOver(url) ? 0 : kNoAssociation;
}
