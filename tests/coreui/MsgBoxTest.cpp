#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

#include "coreui/MsgBox.h"

using Btn = QMessageBox::StandardButton;

namespace
{

// Captures what the process writes to standard error while it lives.
class StderrCapture
{
public:
    StderrCapture()
    {
        m_file.open();
        std::fflush(stderr);
        m_saved = ::dup(2);
        ::dup2(m_file.handle(), 2);
    }
    ~StderrCapture() { restore(); }
    QByteArray text()
    {
        restore();
        QFile f(m_file.fileName());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, 2);
        ::close(m_saved);
        m_saved = -1;
    }
    QTemporaryFile m_file;
    int m_saved = -1;
};

struct AutoAnswer {
    explicit AutoAnswer(const char *value) { qputenv("MERVANE32_AUTOANSWER", value); }
    ~AutoAnswer() { qunsetenv("MERVANE32_AUTOANSWER"); }
};

} // namespace

TEST(MsgBox, defaultIsTheFirstButtonOfTheOldBoxStyles)
{
    struct Case {
        QMessageBox::StandardButtons buttons;
        Btn def;
        Btn expected;
    } cases[] = {
        { QMessageBox::Ok, QMessageBox::NoButton, QMessageBox::Ok },
        { QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton, QMessageBox::Ok },
        { QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton, QMessageBox::Yes },
        { QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::NoButton, QMessageBox::Yes },
        { QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, QMessageBox::NoButton,
            QMessageBox::Abort },
        { QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::NoButton, QMessageBox::Retry },
        { QMessageBox::Yes | QMessageBox::No, QMessageBox::No, QMessageBox::No },
        // A default that is not one of the buttons falls back to the first.
        { QMessageBox::Yes | QMessageBox::No, QMessageBox::Cancel, QMessageBox::Yes },
    };
    AutoAnswer none("");
    StderrCapture capture;
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.buttons));
        EXPECT_EQ(MsgBox(QStringLiteral("t"), c.buttons, QStringLiteral("T"), QMessageBox::Question, c.def),
            c.expected);
    }
}

TEST(MsgBox, autoAnswerWritesOneLineAndTakesTheNamedAnswersInTurn)
{
    StderrCapture capture;
    {
        AutoAnswer answers("no, Cancel,retry");
        EXPECT_EQ(MsgBox(QStringLiteral("line one\r\nline two\nthree\rfour"),
                      QMessageBox::Yes | QMessageBox::No, QStringLiteral("Mervane32 Critical Error!!")),
            QMessageBox::No);
        EXPECT_EQ(MsgBox(QStringLiteral("b"), QMessageBox::Ok | QMessageBox::Cancel, QStringLiteral("T2")),
            QMessageBox::Cancel);
        // "retry" is not a button of this box: its default answers.
        EXPECT_EQ(MsgBox(QStringLiteral("c"), QMessageBox::Yes | QMessageBox::No, QStringLiteral("T3"),
                      QMessageBox::Question, QMessageBox::No),
            QMessageBox::No);
        // The list is used up: defaults from here on.
        EXPECT_EQ(MsgBox(QStringLiteral("d"), QMessageBox::Ok | QMessageBox::Cancel, QStringLiteral("T4")),
            QMessageBox::Ok);
    }
    EXPECT_EQ(capture.text(),
        QByteArray("Mervane32 Critical Error!!|line one\\nline two\\nthree\\nfour\n"
                   "T2|b\nT3|c\nT4|d\n"));
}

TEST(MsgBox, hookTakesPrecedenceAndSeesTheResolvedDefault)
{
    AutoAnswer answers("Yes");
    QString seen;
    MsgBoxSetHook([&](const QString &title, const QString &text, QMessageBox::StandardButtons, Btn def) {
        seen = title + u'|' + text + u'|' + QString::number(int(def));
        return QMessageBox::Cancel;
    });
    EXPECT_EQ(MsgBox(QStringLiteral("x"), QMessageBox::Ok | QMessageBox::Cancel, QStringLiteral("T")),
        QMessageBox::Cancel);
    MsgBoxSetHook({});
    EXPECT_EQ(seen, QStringLiteral("T|x|") + QString::number(int(QMessageBox::Ok)));
}

// The window a box belongs to closed while the box waits (as the system's request to end closes every
// window): the box goes with it and its caller gets the default answer, with nothing freed twice.
TEST(MsgBox, aBoxWhoseWindowGoesWhileItWaitsAnswersWithItsDefault)
{
    ASSERT_FALSE(MsgBoxUnattended());
    auto *window = new QWidget;
    window->show();
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        // Once the box is up, its window is deleted under it.
        if (window && QApplication::activeModalWidget()) {
            delete window;
            window = nullptr;
        }
    });
    closer.start();
    const Btn answer = MsgBox(QStringLiteral("Not saved."), QMessageBox::Yes | QMessageBox::No,
        QStringLiteral("Title"), QMessageBox::Warning, QMessageBox::No, window);
    EXPECT_EQ(answer, QMessageBox::No);
    EXPECT_EQ(window, nullptr);
}
