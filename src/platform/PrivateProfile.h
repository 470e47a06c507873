#pragma once
// Settings files in the form of the old platform's private profile files (profiler.ini and the like),
// read and written with that platform's rules so that files written by the old program read back the
// same values and files written here read back there:
// - a section starts with a line "[name]"; keys are lines "key=value"; names of sections and keys
//   are compared without case and without the blanks around them; the first matching section and the
//   first matching key in it win;
// - a value is read without the blanks around it, and without one pair of matching quotes ("..." or
//   '...') around the whole of it;
// - lines that are neither headers nor keys (comments, blank lines) are kept as they are;
// - the text is 8-bit (Latin-1) with CR LF line ends.
// Unlike the old platform, a write replaces the file atomically (QSaveFile): a failed write leaves the
// previous file whole, and the caller learns that it failed.
#include <QString>
#include <QStringList>

class PrivateProfile
{
public:
    explicit PrivateProfile(QString path);

    // Reads the file. False when it is missing or cannot be read; the profile is then empty, and
    // *error (when given) names the reason.
    bool Load(QString *error = nullptr);
    const QString &Path() const { return m_path; }

    // The value of key in section, or def when the section or the key is missing.
    QString Value(const QString &section, const QString &key, const QString &def = QString()) const;
    bool HasSection(const QString &section) const;
    QStringList SectionNames() const;

    // Replaces the value of the key in place, or adds "key=value" after the last non-blank line of the
    // section, or adds the section with the key at the end of the file.
    void SetValue(const QString &section, const QString &key, const QString &value);
    // Removes the key's line; nothing when it is missing.
    void RemoveKey(const QString &section, const QString &key);

    // Writes every line, each ended by CR LF, replacing the file atomically. False, with *error, when
    // the file could not be written; the file on disk is then unchanged.
    bool Save(QString *error = nullptr) const;

    const QStringList &Lines() const { return m_lines; }
    void SetLines(QStringList lines) { m_lines = std::move(lines); }

private:
    // Line index of the section's header, or -1; end receives the index after its last line.
    qsizetype findSection(const QString &section, qsizetype *end) const;
    qsizetype findKey(qsizetype from, qsizetype to, const QString &key) const;

    QString m_path;
    QStringList m_lines;
};

// One key read as the old platform's GetPrivateProfileString returns it into a buffer of bufferSize
// characters: the value (or def when the file, section or key is missing) cut to bufferSize - 1
// characters.
QString GetPrivateProfileString(const QString &section, const QString &key, const QString &def,
    qsizetype bufferSize, const QString &path);

// One key written as the old platform's WritePrivateProfileString writes it: the file and the section
// are created when missing. False, with *error, when the file could not be written.
bool WritePrivateProfileString(const QString &section, const QString &key, const QString &value,
    const QString &path, QString *error = nullptr);
