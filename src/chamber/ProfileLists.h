#pragma once
// The pure rules of the Profiles page's lists: how a display column list becomes list headers, how a
// ProfileDisplayRows text becomes rows, and how a step's detail column list is built from the names
// its row carries.
#include <QString>
#include <QStringList>

#include "chamber/ControlStore.h"

// How a model's column names become headers: the whole name (Tavrel 3, Tavrel 5, Watlow 942), the part
// before ";" (the register-list models, whose names carry a register number), or no list at all.
enum class HeaderForm { Whole, BeforeSemicolon, None };
HeaderForm FHeaderForm(qint32 interfaceId);
QString FHeaderText(const QString &name, HeaderForm form);

// The headers of a step list for a column list "[A],[B;9016],[Detail]": every name but the last.
QStringList FStepListHeaders(const QString &columns, HeaderForm form);
// The rows of a ProfileDisplayRows text (records ended by CR, fields by ","): text = first field,
// sub-items the fields between, Tag = the last field (the step's detail column names). A record of one
// field gives a row whose text and Tag are that field. Empty records add nothing.
QVector<ListRow> FStepListRows(const QString &rows);
// The detail rows of a step: every field shown, no Tag.
QVector<ListRow> FDetailRows(const QString &rows);
// The detail column list of a step row's Tag "A;9016:B": "[A;9016],[B]".
QString FDetailColumnList(const QString &tag);
