#include "coreui/frmMsgBox.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <cmath>

#include "coreui/ModalRun.h"
#include "coreui/MsgBox.h"

Q_LOGGING_CATEGORY(lcMsgDialog, "mervane32.msgdialog")

namespace
{

constexpr int kTwipsPerPixel = 15;
constexpr int kLabelLeft = 960;
constexpr int kLabelTop = 240;
constexpr int kButtonWidth = 975;
constexpr int kButtonHeight = 375;
constexpr int kButtonGap = 105;
constexpr int kDesignOkTop = 840;
constexpr int kDesignRowTop = 1320;
// Caption bar and borders of a fixed dialog window.
constexpr int kCaptionTwips = 405;
// Enough steps of 200 twips for any prompt the programs show many times over; reaching it means the
// text cannot be made to fit (a font that reports no size), and the dialog is shown as it stands.
constexpr int kMaxLayoutSteps = 2000;

const QString kCrLf = QStringLiteral("\r\n");

std::function<void(const QString &)> &layoutReport()
{
    static std::function<void(const QString &)> report;
    return report;
}

frmMsgBoxHook &dialogHook()
{
    static frmMsgBoxHook hook;
    return hook;
}

QStringList textLines(const QString &text)
{
    QString t = text;
    t.replace(kCrLf, QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t.split(u'\n');
}

} // namespace

frmMsgBox::frmMsgBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmMsgBox"));
    imgIcon = new QLabel(this);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setTextFormat(Qt::PlainText);
    lblCheck = new QLabel(this);
    lblCheck->setObjectName(QStringLiteral("lblCheck"));
    lblCheck->hide();
    const auto button = [this](const char *name, const QString &caption, qint16 answer) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // No button is the default: Return presses the button that has the focus, as Space does,
        // and none when the focus is elsewhere.
        b->setAutoDefault(true);
        b->setDefault(false);
        connect(b, &QPushButton::clicked, this, [this, answer] { press(answer); });
        return b;
    };
    cmdOK = button("cmdOK", QStringLiteral("OK"), 1);
    cmdYes = button("cmdYes", QStringLiteral("Yes"), 6);
    cmdNo = button("cmdNo", QStringLiteral("No"), 7);
    cmdCancel = button("cmdCancel", QStringLiteral("Cancel"), 2);
    setTabOrder(cmdOK, cmdYes);
    setTabOrder(cmdYes, cmdNo);
    setTabOrder(cmdNo, cmdCancel);

    imgIcon->setGeometry(
        240 / kTwipsPerPixel, 240 / kTwipsPerPixel, 615 / kTwipsPerPixel, 615 / kTwipsPerPixel);
    imgIcon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(lblMessage, kLabelLeft, kLabelTop);
    place(lblCheck, kLabelLeft, 720);
    for (QPushButton *b : { cmdOK, cmdYes, cmdNo, cmdCancel })
        b->resize(kButtonWidth / kTwipsPerPixel, kButtonHeight / kTwipsPerPixel);
    place(cmdOK, 2640, kDesignOkTop);
    place(cmdYes, 2640, kDesignRowTop);
    place(cmdNo, 3720, kDesignRowTop);
    place(cmdCancel, 4800, kDesignRowTop);
    applyGeometry();
}

void frmMsgBox::SetLayoutErrorReport(std::function<void(const QString &)> report)
{
    layoutReport() = std::move(report);
}

void frmMsgBox::place(QWidget *w, int left, int top)
{
    w->move(left / kTwipsPerPixel, top / kTwipsPerPixel);
    w->setProperty("twipsLeft", left);
    w->setProperty("twipsTop", top);
}

int frmMsgBox::LeftOf(const QWidget *w) const
{
    return w->property("twipsLeft").toInt();
}

int frmMsgBox::TopOf(const QWidget *w) const
{
    return w->property("twipsTop").toInt();
}

void frmMsgBox::applyGeometry()
{
    // The layout's heights are those of the whole window, its caption and borders included; the
    // window system adds those around the client area.
    setFixedSize(m_width / kTwipsPerPixel, (m_height - kCaptionTwips) / kTwipsPerPixel);
}

int frmMsgBox::TextWidthTwips(const QString &text) const
{
    const QFontMetrics fm = lblMessage->fontMetrics();
    int widest = 0;
    for (const QString &line : textLines(text))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest * kTwipsPerPixel;
}

int frmMsgBox::TextHeightTwips(const QString &text) const
{
    return static_cast<int>(textLines(text).size()) * lblMessage->fontMetrics().lineSpacing()
        * kTwipsPerPixel;
}

void frmMsgBox::wrapPrompt()
{
    const int room = m_width - 2 * kLabelLeft;
    const QStringList words = Prompt.split(u' ');
    QString line;
    QString result;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString &word = words[i];
        const QString candidate = line + word + u' ';
        if (TextWidthTwips(candidate) <= room) {
            line = candidate;
            result += word + u' ';
        } else if (line.isEmpty()) {
            // The word alone is wider than any line: it stands on a line of its own instead of
            // being tried again for ever.
            result += word + u' ';
            if (i + 1 < words.size())
                result += kCrLf;
        } else {
            result += kCrLf;
            line.clear();
            --i;
        }
    }
    lblCheck->setText(line);
    m_message = result;
}

void frmMsgBox::SetupMsgbox()
{
    setWindowTitle(Title);
    m_message = Prompt;
    int okTop = TopOf(cmdOK);
    if (TextWidthTwips(Prompt) > m_width - 2 * kLabelLeft) {
        int steps = 0;
        for (;;) {
            wrapPrompt();
            if (okTop - 100 >= kLabelTop + TextHeightTwips(m_message))
                break;
            if (++steps > kMaxLayoutSteps) {
                const QString text
                    = QStringLiteral("frmMsgBox.SetupMsgbox: the prompt does not fit after %1 steps")
                          .arg(kMaxLayoutSteps);
                qCWarning(lcMsgDialog) << text;
                if (layoutReport())
                    layoutReport()(text);
                break;
            }
            const int freeRight = m_width - TextWidthTwips(m_message) - kLabelLeft;
            if (freeRight < 1.25 * kLabelLeft && m_width < ParentWidth - 200) {
                m_width += 200;
            } else {
                m_height += 200;
                okTop += 200;
            }
        }
    }
    place(cmdOK, LeftOf(cmdOK), okTop);
    // The label shows each CR LF as one line break.
    lblMessage->setText(QString(m_message).replace(kCrLf, QStringLiteral("\n")));
    lblMessage->adjustSize();

    for (QPushButton *b : { cmdOK, cmdYes, cmdNo, cmdCancel })
        b->hide();
    const int w = kButtonWidth;
    const auto show = [this, okTop](QPushButton *b, int left) {
        place(b, left, okTop);
        b->show();
    };
    switch (Buttons & 7) {
    case 1: {
        const int ok = (m_width - 2 * w - kButtonGap) / 2;
        show(cmdOK, ok);
        show(cmdCancel, ok + w + kButtonGap);
        break;
    }
    case 3: {
        const int yes = (m_width - 3 * w - 2 * kButtonGap) / 2;
        show(cmdYes, yes);
        show(cmdNo, yes + w + kButtonGap);
        show(cmdCancel, yes + 2 * (w + kButtonGap));
        break;
    }
    case 4: {
        const int yes = (m_width - 2 * w - kButtonGap) / 2;
        show(cmdYes, yes);
        show(cmdNo, yes + w + kButtonGap);
        break;
    }
    case 5:
        place(cmdCancel, (m_width - w) / 2, TopOf(cmdCancel));
        cmdCancel->show();
        break;
    default:
        // 0, and the sets 2, 6 and 7 that name no button of this dialog: OK, so it can be closed.
        show(cmdOK, (m_width - w) / 2);
        break;
    }

    QStyle::StandardPixmap icon = QStyle::SP_CustomBase;
    if (Buttons & 64)
        icon = QStyle::SP_MessageBoxInformation;
    else if ((Buttons & 48) == 16)
        icon = QStyle::SP_MessageBoxCritical;
    else if ((Buttons & 48) == 32)
        icon = QStyle::SP_MessageBoxQuestion;
    else if ((Buttons & 48) == 48)
        icon = QStyle::SP_MessageBoxWarning;
    // No icon, no empty spot for a screen reader to stop at; an icon is read by its kind.
    imgIcon->setVisible(icon != QStyle::SP_CustomBase);
    if (icon == QStyle::SP_CustomBase) {
        imgIcon->clear();
        imgIcon->setProperty("iconKind", QString());
    } else {
        imgIcon->setPixmap(style()->standardIcon(icon).pixmap(32, 32));
        imgIcon->setProperty("iconKind",
            icon == QStyle::SP_MessageBoxInformation    ? QStringLiteral("information")
                : icon == QStyle::SP_MessageBoxCritical ? QStringLiteral("critical")
                : icon == QStyle::SP_MessageBoxQuestion ? QStringLiteral("question")
                                                        : QStringLiteral("warning"));
        const QString kind = imgIcon->property("iconKind").toString();
        imgIcon->setAccessibleName(kind.left(1).toUpper() + kind.mid(1));
    }

    m_height = okTop + kButtonHeight + 700;
    applyGeometry();
    // The keyboard starts on the first shown button in the order OK, Yes, No, Cancel.
    for (QPushButton *b : { cmdOK, cmdYes, cmdNo, cmdCancel })
        if (!b->isHidden()) {
            b->setFocus();
            break;
        }
}

void frmMsgBox::press(qint16 answer)
{
    m_pressed = true;
    retVal = answer;
    isLoaded = false;
    done(answer);
}

void frmMsgBox::closeEvent(QCloseEvent *event)
{
    // No close box: the dialog ends only through its buttons.
    if (m_pressed)
        event->accept();
    else
        event->ignore();
}

void frmMsgBox::reject()
{
    // Escape answers nothing; no button is the cancel button.
}

void FMsgBoxSetHook(frmMsgBoxHook hook)
{
    dialogHook() = std::move(hook);
}

namespace
{

qint16 unattendedAnswer(const QString &prompt, qint16 buttons, const QString &title)
{
    QMessageBox::StandardButtons set;
    switch (buttons & 7) {
    case 1:
        set = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    case 3:
        set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    case 4:
        set = QMessageBox::Yes | QMessageBox::No;
        break;
    case 5:
        set = QMessageBox::Cancel;
        break;
    default:
        set = QMessageBox::Ok;
        break;
    }
    switch (MsgBox(prompt, set, title)) {
    case QMessageBox::Ok:
        return 1;
    case QMessageBox::Cancel:
        return 2;
    case QMessageBox::Yes:
        return 6;
    case QMessageBox::No:
        return 7;
    default:
        return 0;
    }
}

} // namespace

qint16 FShowMsgBox(QWidget *over, const QString &prompt, qint16 buttons, const QString &title)
{
    const QString shownTitle = title.isEmpty() && over ? over->windowTitle() : title;
    if (dialogHook())
        return dialogHook()(shownTitle, prompt, buttons);
    if (MsgBoxUnattended())
        return unattendedAnswer(prompt, buttons, shownTitle);

    // No parent: the window it is over cannot take it along. Were it gone all the same, it would answer
    // 0, as after an error.
    ModalRun<frmMsgBox> box(new frmMsgBox);
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    box->setWindowModality(Qt::ApplicationModal);
    box->Prompt = prompt;
    box->Buttons = buttons;
    box->ParentWidth = over ? static_cast<qint16>(std::clamp(over->width() * kTwipsPerPixel, 0, 32767)) : 0;
    box->Title = shownTitle;
    box->SetupMsgbox();
    const QRect area = over ? over->frameGeometry()
                            : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                                : QRect(0, 0, 1024, 768));
    box->move(
        area.left() + (area.width() - box->width()) / 2, area.top() + (area.height() - box->height()) / 2);
    return box.Exec() ? box->retVal : qint16(0);
}
