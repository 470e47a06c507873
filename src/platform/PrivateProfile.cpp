#include "platform/PrivateProfile.h"

#include <QFile>
#include <QSaveFile>

#include "platform/CommitSaveFile.h"

namespace
{

// The name of a section header line, or a null text when the line is no header.
QString headerName(const QString &line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(u'['))
        return QString();
    const qsizetype close = t.indexOf(u']');
    const QString name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
    return name.isNull() ? QStringLiteral("") : name;
}

bool sameName(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

QString unquoted(const QString &value)
{
    const QString v = value.trimmed();
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        return v.mid(1, v.size() - 2);
    return v;
}

} // namespace

PrivateProfile::PrivateProfile(QString path)
    : m_path(std::move(path))
{
}

bool PrivateProfile::Load(QString *error)
{
    m_lines.clear();
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QString text = QString::fromLatin1(file.readAll());
    if (text.isEmpty())
        return true;
    m_lines = text.split(u'\n');
    // The last line end leaves an empty piece behind it that is no line of the file.
    if (m_lines.back().isEmpty())
        m_lines.removeLast();
    for (QString &l : m_lines)
        if (l.endsWith(u'\r'))
            l.chop(1);
    return true;
}

qsizetype PrivateProfile::findSection(const QString &section, qsizetype *end) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QString name = headerName(m_lines[i]);
        if (name.isNull() || !sameName(name, section))
            continue;
        qsizetype j = i + 1;
        while (j < m_lines.size() && headerName(m_lines[j]).isNull())
            ++j;
        if (end)
            *end = j;
        return i;
    }
    return -1;
}

qsizetype PrivateProfile::findKey(qsizetype from, qsizetype to, const QString &key) const
{
    for (qsizetype i = from; i < to; ++i) {
        const qsizetype eq = m_lines[i].indexOf(u'=');
        if (eq >= 0 && sameName(m_lines[i].left(eq), key))
            return i;
    }
    return -1;
}

QString PrivateProfile::Value(const QString &section, const QString &key, const QString &def) const
{
    qsizetype end = 0;
    const qsizetype head = findSection(section, &end);
    if (head < 0)
        return def;
    const qsizetype line = findKey(head + 1, end, key);
    if (line < 0)
        return def;
    return unquoted(m_lines[line].mid(m_lines[line].indexOf(u'=') + 1));
}

bool PrivateProfile::HasSection(const QString &section) const
{
    return findSection(section, nullptr) >= 0;
}

QStringList PrivateProfile::SectionNames() const
{
    QStringList names;
    for (const QString &l : m_lines) {
        const QString name = headerName(l);
        if (!name.isNull())
            names << name;
    }
    return names;
}

void PrivateProfile::SetValue(const QString &section, const QString &key, const QString &value)
{
    const QString entry = key.trimmed() + u'=' + value;
    qsizetype end = 0;
    const qsizetype head = findSection(section, &end);
    if (head < 0) {
        m_lines << u'[' + section.trimmed() + u']' << entry;
        return;
    }
    const qsizetype line = findKey(head + 1, end, key);
    if (line >= 0) {
        m_lines[line] = entry;
        return;
    }
    qsizetype at = end;
    while (at > head + 1 && m_lines[at - 1].trimmed().isEmpty())
        --at;
    m_lines.insert(at, entry);
}

void PrivateProfile::RemoveKey(const QString &section, const QString &key)
{
    qsizetype end = 0;
    const qsizetype head = findSection(section, &end);
    if (head < 0)
        return;
    const qsizetype line = findKey(head + 1, end, key);
    if (line >= 0)
        m_lines.removeAt(line);
}

bool PrivateProfile::Save(QString *error) const
{
    QByteArray bytes;
    for (const QString &l : m_lines)
        bytes += l.toLatin1() + "\r\n";
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !CommitSaveFile(file)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

QString GetPrivateProfileString(
    const QString &section, const QString &key, const QString &def, qsizetype bufferSize, const QString &path)
{
    PrivateProfile ini(path);
    const QString value = ini.Load() ? ini.Value(section, key, def) : def;
    return bufferSize <= 0 ? QString() : value.left(bufferSize - 1);
}

bool WritePrivateProfileString(
    const QString &section, const QString &key, const QString &value, const QString &path, QString *error)
{
    PrivateProfile ini(path);
    QString loadError;
    if (!ini.Load(&loadError) && QFile::exists(path)) {
        // An existing file that cannot be read must not be replaced by one holding only this key.
        if (error)
            *error = loadError;
        return false;
    }
    ini.SetValue(section, key, value);
    return ini.Save(error);
}
