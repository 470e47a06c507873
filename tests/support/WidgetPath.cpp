#include "WidgetPath.h"

#include <QStringList>
#include <QVariant>
#include <QWidget>

QString Path(const QWidget *w, const QWidget *window)
{
    QStringList parts;
    for (const QWidget *p = w; p && p != window; p = p->parentWidget()) {
        if (p->objectName().isEmpty() || p->objectName().startsWith(QLatin1String("qt_"))) {
            if (p == w)
                parts.prepend(QString::fromLatin1(p->metaObject()->className()));
            continue;
        }
        const QVariant index = p->property("index");
        parts.prepend(index.isValid() ? QStringLiteral("%1[%2]").arg(p->objectName(), index.toString())
                                      : p->objectName());
    }
    return parts.join(u'/');
}
