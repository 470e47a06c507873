/*
 * Paints the server's tray icons at run time: a filled circle in one of three colours with a white
 * envelope outline on it. Each is drawn at 16, 22, 32 and 48 pixels and gathered into one QIcon,
 * so the platform can pick the nearest size.
 */
#include "alertserver/ui/AlertIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace
{
QPixmap draw(const QColor &colour, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(0.5, 0.5, s - 1, s - 1));
    // An envelope: what the server sends.
    const QRectF env(s * 0.2, s * 0.32, s * 0.6, s * 0.38);
    // Pen width grows with the icon, s / 16, but never drops below 1: 1 at 16, 2 at 32, 3 at 48.
    QPen pen(Qt::white, qMax<qreal>(1.0, s / 16));
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(env);
    QPainterPath flap;
    flap.moveTo(env.topLeft());
    flap.lineTo(env.center().x(), env.top() + env.height() * 0.6);
    flap.lineTo(env.topRight());
    p.drawPath(flap);
    return pm;
}
} // namespace

QIcon AlertIcon(int index)
{
    const QColor colour = index == 2 ? QColor(0x1a, 0x9e, 0x2e)
        : index == 3                 ? QColor(0xd0, 0x18, 0x18)
                                     : QColor(0x20, 0x20, 0x20);
    QIcon icon;
    for (int size : { 16, 22, 32, 48 })
        icon.addPixmap(draw(colour, size));
    return icon;
}
