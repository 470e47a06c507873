#include "chamber/ProfileLists.h"

#include "core/ControllerModels.h"

HeaderForm FHeaderForm(qint32 interfaceId)
{
    switch (static_cast<InterfaceId>(interfaceId)) {
    case InterfaceId::QY3:
    case InterfaceId::QY5:
    case InterfaceId::W942:
        return HeaderForm::Whole;
    case InterfaceId::QY4:
    case InterfaceId::P1460:
    case InterfaceId::Y750:
    case InterfaceId::WF4:
        return HeaderForm::BeforeSemicolon;
    default:
        return HeaderForm::None;
    }
}

QString FHeaderText(const QString &name, HeaderForm form)
{
    return form == HeaderForm::BeforeSemicolon ? name.section(u';', 0, 0) : name;
}

QStringList FStepListHeaders(const QString &columns, HeaderForm form)
{
    QString bare = columns;
    bare.remove(u'[').remove(u']');
    const QStringList names = bare.split(u',');
    QStringList out;
    for (int i = 0; i + 1 < names.size(); ++i)
        out << FHeaderText(names[i], form);
    return out;
}

QVector<ListRow> FStepListRows(const QString &rows)
{
    QVector<ListRow> out;
    for (const QString &record : rows.split(u'\r')) {
        if (record.isEmpty())
            continue;
        const QStringList f = record.split(u',');
        ListRow r;
        r.text = f.first();
        r.tag = f.last();
        for (int j = 1; j + 1 < f.size(); ++j)
            r.subItems << f[j];
        out << r;
    }
    return out;
}

QVector<ListRow> FDetailRows(const QString &rows)
{
    QVector<ListRow> out;
    for (const QString &record : rows.split(u'\r')) {
        if (record.isEmpty())
            continue;
        const QStringList f = record.split(u',');
        ListRow r;
        r.text = f.first();
        r.subItems = f.mid(1);
        out << r;
    }
    return out;
}

QString FDetailColumnList(const QString &tag)
{
    QStringList bracketed;
    for (const QString &n : tag.split(u':'))
        bracketed << u'[' + n + u']';
    return bracketed.join(u',');
}
