#pragma once
// What a chamber's export is made of, apart from the file writing of the data-log store: the select
// list and title line, the proposed file name, and the checks a typed file name must pass.
#include <QDateTime>
#include <QString>

#include <array>
#include <vector>

class LogColumnSource;

// One logged-variable box: exported when it is enabled and checked; its tag names the column.
struct ExportBox {
    bool enabled = false;
    bool checked = false;
    QString tag;
};

struct ExportColumns {
    QString list; // the select list of the export query
    QString title; // the file's first line
    bool titleFromSources = true; // false: a source's counts differed and the title was not taken
};

// "LogID,ChamberID,TempMode,LogTime,Date,Time", the tags of the exported boxes, for a Tavrel 5 the
// sensor columns of every module whose export is on, then the extra sources' columns.
ExportColumns FExportColumns(const std::array<ExportBox, 8> &boxes, qint32 interfaceId,
    const std::array<bool, 8> &uutExport, const std::vector<LogColumnSource *> &extraSources);

// The chamber name trimmed, each inner blank made "_", then "_D" and the date as MMDDYYYY:
// "Oven_2_D03032026".
QString FDefaultExportName(const QString &chamberName, const QDateTime &when);

// The 19 characters a file name may not hold.
bool FIsForbiddenNameChar(QChar c);
// At least one character, and folder and name together at most 254.
bool FExportNameLengthOk(const QString &name, const QString &folder);
bool FHasForbiddenChar(const QString &name);

// The file an export writes: the folder, the name trimmed of blanks, ".csv"; empty when the name is
// refused: a forbidden or control character, the length rule broken, or a path that would leave the
// export folder.
QString FExportFilePath(const QString &folder, const QString &name);
