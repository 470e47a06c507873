// The Alarm Setup page: a row per alert category with its level, its queued-alarm counter and Clear.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "alertserver/engine/AlertEngine.h"
#include "alertserver/ui/SetupFrame.h"
#include "alertserver/ui/SetupViewKit.h"
#include "alertserver/ui/SetupViews.h"
#include "coreui/ControlNames.h"

using namespace SetupViewKit;

AlarmSetupView::AlarmSetupView(SetupFrame &frame, QWidget *parent)
    : QWidget(parent)
    , m_frame(frame)
{
    setObjectName(QStringLiteral("AlarmSetup"));
    // render() shows or hides this container from m_frame.Frame1[4], so every widget of the page
    // hangs below it.
    Frame1 = new QWidget(this);
    Frame1->setObjectName(QStringLiteral("Frame1_4"));
    Frame1->setGeometry(0, 0, px(7815), px(4695));

    Label(Frame1, QStringLiteral("Category Priority:"), 120, 540, 2400);
    Label(Frame1, QStringLiteral("High"), 3120, 540, 600);
    Label(Frame1, QStringLiteral("Mid"), 3720, 540, 480);
    Label(Frame1, QStringLiteral("Low"), 4200, 540, 600);
    Label(Frame1, QStringLiteral("Ignore"), 4800, 540, 600);
    // The last two column headers take two lines each, at tops 240 and 480, above the first row at
    // 900.
    Label(Frame1, QStringLiteral("Total Queued "), 5400, 240, 1080);
    Label(Frame1, QStringLiteral("Alarms"), 5640, 480, 720);
    Label(Frame1, QStringLiteral("Clear"), 6720, 240, 600);
    Label(Frame1, QStringLiteral("Alarms"), 6660, 480, 720);

    // The lambdas below capture page by reference, so the frame's alarms page must stay alive as
    // long as this view's buttons can be clicked.
    AlarmSetupPage &page = frame.alarms;
    // Rows are 360 units apart: row 0 starts at 900 and row 7 at 900 + 7 * 360 = 3420, which
    // leaves the last row above Clear All at 3720.
    for (int i = 0; i < 8; ++i) {
        // A row's options are a group of their own: one level per category.
        auto *row = Place(new QWidget(Frame1), 120, 900 + 360 * i, 5055, 255);
        row->setObjectName(QStringLiteral("fraCategory_%1").arg(i));
        lblErrCata[i] = Label(row, QString(), 120, 0, 2535);
        lblErrCata[i]->setObjectName(QStringLiteral("lblErrCata_%1").arg(i));
        // Each option's level (0 to 3) is also the index render() uses to pick which of the row's
        // four buttons to check, so the two orders must stay the same.
        const auto option = [&](const char *name, int left, int level) {
            auto *o = Place(new QRadioButton(row), left, 0, 255, 255);
            o->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
            // i and level are captured by value, so each button keeps reporting its own row and
            // level after the loop variable moves on.
            connect(o, &QRadioButton::clicked, this, [&page, i, level] { page.optClick(i, level); });
            return o;
        };
        optHi[i] = option("optHi", 3000, 0);
        optMid[i] = option("optMid", 3600, 1);
        optLow[i] = option("optLow", 4200, 2);
        optIgnore[i] = option("optIgnore", 4800, 3);
        // The counter and the Clear button sit on Frame1, not on the row widget. They are offset
        // from the row's top (960 and 840 against 900), so the 300-high button straddles the row
        // line.
        lblQueuedAlarms[i] = Label(Frame1, QString(), 5280, 960 + 360 * i, 735);
        lblQueuedAlarms[i]->setObjectName(QStringLiteral("lblQueuedAlarms_%1").arg(i));
        lblQueuedAlarms[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cmdClearAlmCat[i]
            = Place(new QPushButton(QStringLiteral("Clear"), Frame1), 6480, 840 + 360 * i, 855, 300);
        cmdClearAlmCat[i]->setObjectName(QStringLiteral("cmdClearAlmCat_%1").arg(i));
        // Named with their row's category in render(): the category names can change.
        connect(cmdClearAlmCat[i], &QPushButton::clicked, this, [&page, i] { page.OnClearAlmCatClick(i); });
    }
    cmdClearAllAlmCat = Place(new QPushButton(QStringLiteral("Clear All"), Frame1), 6480, 3720, 855, 300);
    cmdClearAllAlmCat->setObjectName(QStringLiteral("cmdClearAllAlmCat"));
    cmdCancelAlarmSetup = Place(new QPushButton(QStringLiteral("Cancel"), Frame1), 5280, 4080, 975, 375);
    cmdCancelAlarmSetup->setObjectName(QStringLiteral("cmdCancelAlarmSetup"));
    cmdAcceptAlarmSetup = Place(new QPushButton(QStringLiteral("Accept"), Frame1), 6360, 4080, 975, 375);
    cmdAcceptAlarmSetup->setObjectName(QStringLiteral("cmdAcceptAlarmSetup"));
    // The 480 height gives the wrapped warning room for a second line.
    lblChangeWarning = Label(Frame1, QString(), 120, 4020, 5040, 480);
    lblChangeWarning->setObjectName(QStringLiteral("lblChangeWarning_1"));
    // Two lines where the bold text is wider than the room beside the buttons.
    lblChangeWarning->setWordWrap(true);
    connect(cmdClearAllAlmCat, &QPushButton::clicked, this, [&page] { page.cmdClearAllAlmCat_Click(); });
    connect(cmdCancelAlarmSetup, &QPushButton::clicked, this, [&page] { page.cmdCancelAlarmSetup_Click(); });
    connect(cmdAcceptAlarmSetup, &QPushButton::clicked, this, [&page] { page.cmdAcceptAlarmSetup_Click(); });
}

// Pushes state into the widgets and reads nothing back: texts from the engine's AlertSetup,
// checked options from the page's optLevel, and visibility from the frame's SetupControl fields.
void AlarmSetupView::render()
{
    const AlertSetup &setup = m_frame.engine().setup();
    const AlarmSetupPage &page = m_frame.alarms;
    Show(Frame1, m_frame.Frame1[4]);
    for (int i = 0; i < 8; ++i) {
        lblErrCata[i]->setText(setup.lblErrCata[i]);
        // Each row's options and button say which category and column they are.
        const QString category = setup.lblErrCata[i].isEmpty() ? QStringLiteral("Category %1").arg(i + 1)
                                                               : setup.lblErrCata[i];
        SetAccessibleName(optHi[i], category + QStringLiteral(" High"));
        SetAccessibleName(optMid[i], category + QStringLiteral(" Mid"));
        SetAccessibleName(optLow[i], category + QStringLiteral(" Low"));
        SetAccessibleName(optIgnore[i], category + QStringLiteral(" Ignore"));
        SetAccessibleName(cmdClearAlmCat[i], category + QStringLiteral(" Clear Alarms"));
        lblQueuedAlarms[i]->setText(setup.lblQueuedAlarms[i]);
        // at() throws std::out_of_range unless optLevel[i] is 0 to 3, the range the option lambda
        // hands to optClick.
        QRadioButton *chosen
            = std::array<QRadioButton *, 4> { optHi[i], optMid[i], optLow[i], optIgnore[i] }.at(
                page.optLevel[i]);
        // Checking one option unchecks the others of its row, since the row widget is their common
        // parent. The blocker keeps chosen's own signals quiet while render() writes state back,
        // and the isChecked test skips the work when nothing changed.
        if (!chosen->isChecked()) {
            const QSignalBlocker hold(chosen);
            chosen->setChecked(true);
        }
    }
    Show(cmdAcceptAlarmSetup, page.cmdAcceptAlarmSetup);
    Show(cmdCancelAlarmSetup, page.cmdCancelAlarmSetup);
    // Index 1 of the frame's warning array belongs to this page; the Comm page reads index 0.
    Show(lblChangeWarning, m_frame.lblChangeWarning[1]);
}
