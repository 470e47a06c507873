#include "wizards/KeyPadPanel.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "wizards/NumericKeyPad.h"

KeyPadPanel::KeyPadPanel(Variant variant, const QString &caption, QWidget *parent)
    : QGroupBox(caption, parent)
{
    setObjectName(QStringLiteral("fraKeyPad"));
    auto *outer = new QVBoxLayout(this);
    lblNReadout = new QLabel(this);
    lblNReadout->setObjectName(QStringLiteral("lblNReadout"));
    lblNReadout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblNReadout->setFrameShape(QFrame::Box);
    lblNReadout->setMinimumHeight(24);
    lblNReadout->setAutoFillBackground(true);
    QPalette p = lblNReadout->palette();
    p.setColor(QPalette::Window, QColor(255, 255, 0));
    p.setColor(QPalette::WindowText, Qt::black);
    lblNReadout->setPalette(p);
    QFont big = lblNReadout->font();
    big.setPointSize(12);
    lblNReadout->setFont(big);
    outer->addWidget(lblNReadout);

    auto *grid = new QGridLayout;
    outer->addLayout(grid);
    static const int layout[4][3] = { { 7, 8, 9 }, { 4, 5, 6 }, { 1, 2, 3 }, { kKeySign, 0, kKeyPoint } };
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 3; ++c) {
            const int index = layout[r][c];
            const QString text = index == kKeySign ? QStringLiteral("+/-")
                : index == kKeyPoint               ? QStringLiteral(".")
                                                   : QString::number(index);
            auto *b = new QPushButton(text, this);
            b->setObjectName(QStringLiteral("cmdNumber_%1").arg(index));
            b->setAutoDefault(false);
            b->setFocusPolicy(Qt::NoFocus);
            b->setMinimumSize(44, 30);
            connect(b, &QPushButton::clicked, this, [this, index] { emit numberClicked(index); });
            grid->addWidget(b, r, c);
            cmdNumber[index] = b;
        }
    }
    if (variant == ChamberPad) {
        // The chamber address is a whole positive number: no sign, no point.
        cmdNumber[kKeySign]->hide();
        cmdNumber[kKeyPoint]->hide();
    }
    const bool chamber = variant == ChamberPad;
    const QString name = chamber ? QStringLiteral("cmdNCntrl_%1") : QStringLiteral("cmdCntrl_%1");
    struct Ctl {
        int index;
        const char *chamberCaption;
        const char *portCaption;
    };
    static const Ctl column[] = { { kpBackSpace, "&Back Space", "&BS" },
        { kpClearEntry, "Clear &Entry", "C&E" }, { kpCancel, "C&ancel", "C&ancel" }, { kpOK, "&OK", "&OK" } };
    for (int r = 0; r < 4; ++r) {
        const Ctl &c = column[r];
        auto *b = new QPushButton(QString::fromLatin1(chamber ? c.chamberCaption : c.portCaption), this);
        b->setObjectName(name.arg(c.index));
        b->setAutoDefault(false);
        b->setMinimumSize(chamber ? 96 : 60, 30);
        const int index = c.index;
        connect(b, &QPushButton::clicked, this, [this, index] { emit controlClicked(index); });
        grid->addWidget(b, r, 3);
        cmdCntrl[index] = b;
    }
}

void KeyPadPanel::ShowReadout(const QString &text)
{
    lblNReadout->setText(text);
}
