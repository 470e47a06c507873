#include "logging/LogExport.h"

#include <QDir>
#include <QFileInfo>

#include "core/ControllerModels.h"
#include "logging/LogColumnSource.h"
#include "platform/TextRules.h"

namespace
{

const QString kForbidden = QStringLiteral("\"'*,./:;<>?[\\]`{|}~");
constexpr int kMaxPathLength = 254;

} // namespace

ExportColumns FExportColumns(const std::array<ExportBox, 8> &boxes, qint32 interfaceId,
    const std::array<bool, 8> &uutExport, const std::vector<LogColumnSource *> &extraSources)
{
    QString list = QStringLiteral("LogID,ChamberID,TempMode,LogTime,Date,Time");
    for (const ExportBox &b : boxes)
        if (b.enabled && b.checked)
            list += u',' + b.tag;
    if (IsModel(interfaceId, InterfaceId::QY5)) {
        for (int m = 1; m <= 8; ++m) {
            if (!uutExport[static_cast<size_t>(m - 1)])
                continue;
            for (int s = 1; s <= 8; ++s)
                list += QStringLiteral(",S%1%2").arg(m).arg(s);
        }
    }
    ExportColumns out { list, list, true };
    // The title keeps the chamber's own columns when a source's counts do not match its list.
    for (LogColumnSource *s : extraSources) {
        QString title = out.title;
        if (s->AppendExportColumns(out.list, title))
            out.title = title;
        else
            out.titleFromSources = false;
    }
    return out;
}

QString FDefaultExportName(const QString &chamberName, const QDateTime &when)
{
    return TrimBlanks(chamberName).replace(u' ', u'_') + QStringLiteral("_D")
        + when.toString(QStringLiteral("MMddyyyy"));
}

bool FIsForbiddenNameChar(QChar c)
{
    return kForbidden.contains(c);
}

bool FHasForbiddenChar(const QString &name)
{
    for (QChar c : name)
        if (FIsForbiddenNameChar(c))
            return true;
    return false;
}

bool FExportNameLengthOk(const QString &name, const QString &folder)
{
    return !name.isEmpty() && name.size() + folder.size() <= kMaxPathLength;
}

QString FExportFilePath(const QString &folder, const QString &name)
{
    const QString trimmed = TrimBlanks(name);
    if (trimmed.isEmpty() || !FExportNameLengthOk(name, folder) || FHasForbiddenChar(trimmed))
        return {};
    for (QChar c : trimmed)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return {};
    const QString base = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QString path = QDir::cleanPath(base + u'/' + trimmed + QStringLiteral(".csv"));
    // The file must sit directly in the export folder.
    if (QFileInfo(path).absolutePath() != base)
        return {};
    return folder + trimmed + QStringLiteral(".csv");
}
