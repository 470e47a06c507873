#include "coreui/MsgBox.h"

#include <QStringList>

#include <array>
#include <cstdio>
#include <utility>

#include "coreui/ModalRun.h"

namespace
{

MsgBoxHook &hook()
{
    static MsgBoxHook h;
    return h;
}

// Answers taken so far from MERVANE32_AUTOANSWER, one per box; a new value of the variable starts
// its list again.
int takeTurn(const QString &answers)
{
    static QString last;
    static int used = 0;
    if (answers != last) {
        last = answers;
        used = 0;
    }
    return used++;
}

const std::array<std::pair<QMessageBox::StandardButton, const char *>, 7> kButtons { {
    { QMessageBox::Ok, "OK" },
    { QMessageBox::Yes, "Yes" },
    { QMessageBox::Abort, "Abort" },
    { QMessageBox::Retry, "Retry" },
    { QMessageBox::No, "No" },
    { QMessageBox::Cancel, "Cancel" },
    { QMessageBox::Ignore, "Ignore" },
} };

QMessageBox::StandardButton firstButton(QMessageBox::StandardButtons buttons)
{
    for (const auto &b : kButtons)
        if (buttons.testFlag(b.first))
            return b.first;
    return QMessageBox::Ok;
}

QMessageBox::StandardButton autoAnswer(const QString &title, const QString &text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton def)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    shown.replace(u'\r', QStringLiteral("\\n"));
    shown.replace(u'\n', QStringLiteral("\\n"));
    const QByteArray line = (title + u'|' + shown + u'\n').toUtf8();
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);

    const QString value = qEnvironmentVariable("MERVANE32_AUTOANSWER");
    const QStringList answers = value.split(u',');
    const int turn = takeTurn(value);
    if (turn < answers.size()) {
        const QString want = answers.at(turn).trimmed();
        for (const auto &b : kButtons)
            if (want.compare(QLatin1String(b.second), Qt::CaseInsensitive) == 0 && buttons.testFlag(b.first))
                return b.first;
    }
    return def;
}

} // namespace

void MsgBoxSetHook(MsgBoxHook h)
{
    hook() = std::move(h);
}

bool MsgBoxUnattended()
{
    return static_cast<bool>(hook()) || qEnvironmentVariableIsSet("MERVANE32_AUTOANSWER");
}

QMessageBox::StandardButton MsgBox(const QString &text, QMessageBox::StandardButtons buttons,
    const QString &title, QMessageBox::Icon icon, QMessageBox::StandardButton defaultButton, QWidget *parent)
{
    if (buttons == QMessageBox::NoButton)
        buttons = QMessageBox::Ok;
    const QMessageBox::StandardButton def
        = (defaultButton != QMessageBox::NoButton && buttons.testFlag(defaultButton)) ? defaultButton
                                                                                      : firstButton(buttons);
    if (hook())
        return hook()(title, text, buttons, def);
    if (qEnvironmentVariableIsSet("MERVANE32_AUTOANSWER"))
        return autoAnswer(title, text, buttons, def);

    // The window the box belongs to may go while the box waits: the box then goes with it, and answers
    // with its default.
    ModalRun<QMessageBox> box(new QMessageBox(icon, title, text, buttons, parent));
    box->setDefaultButton(def);
    if (!box.Exec())
        return def;
    // A box closed without a button (window manager close) answers with its default.
    const QMessageBox::StandardButton chosen = box->standardButton(box->clickedButton());
    return chosen == QMessageBox::NoButton ? def : chosen;
}
