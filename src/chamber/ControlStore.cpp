#include "chamber/ControlStore.h"

#include <algorithm>

#include "platform/RuntimeErrors.h"

namespace
{

QString PanelKey(const QString &bar, int barIndex, const QString &key)
{
    return bar + u'|' + QString::number(barIndex) + u'|' + key;
}

} // namespace

ControlStore::ControlStore(QObject *parent)
    : QObject(parent)
{
}

QString ControlStore::Key(const QString &name, int index)
{
    return name + u'|' + QString::number(index);
}

void ControlStore::Missing(int index)
{
    RaiseRuntimeError(rteMissingControl, index);
}

void ControlStore::Declare(const QString &name, int index, const ControlState &initial)
{
    const QString key = Key(name, index);
    if (!m_controls.contains(key))
        m_order.append({ name, index });
    m_controls.insert(key, initial);
}

void ControlStore::DeclareList(const QString &name, int index, const ListState &initial)
{
    m_lists.insert(Key(name, index), initial);
}

void ControlStore::DeclareGrid(const QString &name, const GridState &initial)
{
    m_grids.insert(name, initial);
}

void ControlStore::DeclarePanel(const QString &bar, int barIndex, const QString &key)
{
    m_panels.insert(PanelKey(bar, barIndex, key), StatusPanelState());
}

void ControlStore::DeclareToolButton(
    const QString &bar, int barIndex, const QString &key, const ToolButtonState &b)
{
    m_buttons.insert(PanelKey(bar, barIndex, key), b);
}

bool ControlStore::Has(const QString &name, int index) const
{
    return m_controls.contains(Key(name, index));
}

const ControlState &ControlStore::Get(const QString &name, int index) const
{
    const auto it = m_controls.constFind(Key(name, index));
    if (it == m_controls.constEnd())
        Missing(index);
    return *it;
}

void ControlStore::Set(const QString &name, int index, const std::function<void(ControlState &)> &edit)
{
    const auto it = m_controls.find(Key(name, index));
    if (it == m_controls.end())
        Missing(index);
    edit(*it);
    emit ControlChanged(name, index);
}

void ControlStore::SetCaption(const QString &name, int index, const QString &text)
{
    Set(name, index, [&](ControlState &c) { c.caption = text; });
}

void ControlStore::SetEnabled(const QString &name, int index, bool on)
{
    Set(name, index, [&](ControlState &c) { c.enabled = on; });
}

void ControlStore::SetVisible(const QString &name, int index, bool on)
{
    Set(name, index, [&](ControlState &c) { c.visible = on; });
}

void ControlStore::SetBackColor(const QString &name, int index, quint32 ole)
{
    Set(name, index, [&](ControlState &c) { c.backColor = ole; });
}

void ControlStore::SetForeColor(const QString &name, int index, quint32 ole)
{
    Set(name, index, [&](ControlState &c) { c.foreColor = ole; });
}

void ControlStore::SetLeft(const QString &name, int index, int left)
{
    Set(name, index, [&](ControlState &c) { c.left = left; });
}

void ControlStore::SetValue(const QString &name, int index, int value)
{
    Set(name, index, [&](ControlState &c) { c.value = value; });
}

void ControlStore::SetTag(const QString &name, int index, const QString &tag)
{
    Set(name, index, [&](ControlState &c) { c.tag = tag; });
}

QVector<int> ControlStore::Indexes(const QString &name) const
{
    QVector<int> out;
    for (const auto &[n, i] : m_order)
        if (n == name)
            out.append(i);
    std::sort(out.begin(), out.end());
    return out;
}

QVector<QPair<QString, int>> ControlStore::All() const
{
    return m_order;
}

bool ControlStore::HasList(const QString &name, int index) const
{
    return m_lists.contains(Key(name, index));
}

const ListState &ControlStore::List(const QString &name, int index) const
{
    const auto it = m_lists.constFind(Key(name, index));
    if (it == m_lists.constEnd())
        Missing(index);
    return *it;
}

void ControlStore::EditList(const QString &name, int index, const std::function<void(ListState &)> &edit)
{
    const auto it = m_lists.find(Key(name, index));
    if (it == m_lists.end())
        Missing(index);
    edit(*it);
    emit ListChanged(name, index);
}

const GridState &ControlStore::Grid(const QString &name) const
{
    const auto it = m_grids.constFind(name);
    if (it == m_grids.constEnd())
        Missing(0);
    return *it;
}

void ControlStore::EditGrid(const QString &name, const std::function<void(GridState &)> &edit)
{
    const auto it = m_grids.find(name);
    if (it == m_grids.end())
        Missing(0);
    edit(*it);
    emit GridChanged(name);
}

bool ControlStore::HasPanel(const QString &bar, int barIndex, const QString &key) const
{
    return m_panels.contains(PanelKey(bar, barIndex, key));
}

const StatusPanelState &ControlStore::Panel(const QString &bar, int barIndex, const QString &key) const
{
    const auto it = m_panels.constFind(PanelKey(bar, barIndex, key));
    if (it == m_panels.constEnd())
        RaiseRuntimeError(rteListIndex);
    return *it;
}

void ControlStore::SetPanelText(const QString &bar, int barIndex, const QString &key, const QString &text)
{
    const auto it = m_panels.find(PanelKey(bar, barIndex, key));
    if (it == m_panels.end())
        RaiseRuntimeError(rteListIndex);
    it->text = text;
    emit PanelChanged(bar, barIndex, key);
}

void ControlStore::SetPanelPicture(
    const QString &bar, int barIndex, const QString &key, const QString &picture)
{
    const auto it = m_panels.find(PanelKey(bar, barIndex, key));
    if (it == m_panels.end())
        RaiseRuntimeError(rteListIndex);
    it->picture = picture;
    emit PanelChanged(bar, barIndex, key);
}

bool ControlStore::HasToolButton(const QString &bar, int barIndex, const QString &key) const
{
    return m_buttons.contains(PanelKey(bar, barIndex, key));
}

const ToolButtonState &ControlStore::ToolButton(const QString &bar, int barIndex, const QString &key) const
{
    const auto it = m_buttons.constFind(PanelKey(bar, barIndex, key));
    if (it == m_buttons.constEnd())
        RaiseRuntimeError(rteListIndex);
    return *it;
}

void ControlStore::EditToolButton(
    const QString &bar, int barIndex, const QString &key, const std::function<void(ToolButtonState &)> &edit)
{
    const auto it = m_buttons.find(PanelKey(bar, barIndex, key));
    if (it == m_buttons.end())
        RaiseRuntimeError(rteListIndex);
    edit(*it);
    emit ToolButtonChanged(bar, barIndex, key);
}
