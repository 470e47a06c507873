#pragma once
#include <QString>

// The error-info record that the database and record classes keep: four texts (number, description,
// procedure, module). Reading it joins them with "," and resets it, so a second read after an error
// shows three empty parts and the module name.
class ErrorInfo
{
public:
    explicit ErrorInfo(QString module) : m_module(std::move(module)) { Reset(); }

    void Set(long number, const QString &description, const QString &procedure)
    {
        m_text[0] = QString::number(number);
        m_text[1] = description;
        m_text[2] = procedure;
    }
    void Set(const QString &number, const QString &description, const QString &procedure)
    {
        m_text[0] = number;
        m_text[1] = description;
        m_text[2] = procedure;
    }
    void Reset()
    {
        m_text[0].clear();
        m_text[1].clear();
        m_text[2].clear();
        m_text[3] = m_module;
    }
    // The joined text, then the reset.
    QString Take()
    {
        const QString s = Peek();
        Reset();
        return s;
    }
    QString Peek() const { return m_text[0] + u',' + m_text[1] + u',' + m_text[2] + u',' + m_text[3]; }
    const QString &Module() const { return m_module; }

private:
    QString m_module;
    QString m_text[4];
};
