// The Alarm Priority page: the High, Mid and Low priority definitions side by side.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "alertserver/engine/AlertEngine.h"
#include "alertserver/engine/AlertText.h"
#include "alertserver/ui/SetupFrame.h"
#include "alertserver/ui/SetupViewKit.h"
#include "alertserver/ui/SetupViews.h"
#include "coreui/ControlNames.h"

using namespace SetupViewKit;

namespace
{
using Control = AlarmPriorityPage::Control;

// Each number from `from` to `to` inclusive, formatted through pattern: Range(1, 24, "%1:00")
// gives "1:00" up to "24:00", and Range(0, 23) gives "0" to "23".
QStringList Range(int from, int to, const char *pattern = "%1")
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QString::fromLatin1(pattern).arg(i);
    return out;
}

// Day names for indices 0 to 6, or 0 to 7 when daily is true; the reset-day list uses the longer
// one.
QStringList Weekdays(bool daily)
{
    QStringList out;
    for (int d = 0; d <= (daily ? 7 : 6); ++d)
        out << FWeekdayName(d);
    return out;
}
} // namespace

// Builds the widgets once; the values they show come from render, which copies the page model into
// them, and their signals call the page's setters.
AlarmPriorityView::AlarmPriorityView(SetupFrame &frame, QWidget *parent)
    : QWidget(parent)
    , m_frame(frame)
{
    setObjectName(QStringLiteral("AlarmPriority"));
    Frame1 = new QWidget(this);
    Frame1->setObjectName(QStringLiteral("Frame1_5"));
    Frame1->setGeometry(0, 0, px(7815), px(4695));
    for (int i = 0; i < 3; ++i)
        buildFrame(i);
    lblAppVersion = Label(Frame1, QString(), 120, 3720, 5040);
    lblAppVersion->setObjectName(QStringLiteral("lblAppVersion"));
    lblDumpStrFunctErr = Label(Frame1, QString(), 3840, 3600, 3840);
    lblDumpStrFunctErr->setObjectName(QStringLiteral("lblDumpStrFunctErr"));
    cmdCancelPriority = Place(new QPushButton(QStringLiteral("Cancel"), Frame1), 5280, 4080, 975, 375);
    cmdCancelPriority->setObjectName(QStringLiteral("cmdCancelPriority"));
    cmdAcceptPriority = Place(new QPushButton(QStringLiteral("Accept"), Frame1), 6360, 4080, 975, 375);
    cmdAcceptPriority->setObjectName(QStringLiteral("cmdAcceptPriority"));
    lblChangeWarning = Label(Frame1, QString(), 120, 4020, 5040, 480);
    lblChangeWarning->setObjectName(QStringLiteral("lblChangeWarning_2"));
    // Two lines where the bold text is wider than the room beside the buttons.
    lblChangeWarning->setWordWrap(true);
    AlarmPriorityPage &page = frame.priority;
    // The buttons call the page model's Click handlers directly.
    connect(cmdCancelPriority, &QPushButton::clicked, this, [&page] { page.cmdCancelPriority_Click(); });
    connect(cmdAcceptPriority, &QPushButton::clicked, this, [&page] { page.cmdAcceptPriority_Click(); });
}

void AlarmPriorityView::buildFrame(int i)
{
    // The three frames sit side by side at these left edges, each 2295 wide, leaving 225 between
    // them (120 + 2295 = 2415, and 2640 - 2415 = 225).
    static const char *const kTitles[] = { "High Priority", "Mid Priority", "Low Priority" };
    static const int kLeft[] = { 120, 2640, 5160 };
    AlarmPriorityPage &page = m_frame.priority;
    Frame &f = fra[i];
    // Appends the frame index to each object name, e.g. chkImmediate_1 in the Mid frame, so the
    // three copies stay distinct.
    const auto named = [i](QWidget *w, const char *name) {
        w->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
    };
    f.fraPriorityDef = Place(new QGroupBox(QLatin1String(kTitles[i]), Frame1), kLeft[i], 240, 2295, 3255);
    named(f.fraPriorityDef, "fraPriorityDef");
    QWidget *box = f.fraPriorityDef;

    // Three frames hold the same controls: each is named with its frame's title before its caption.
    const QString title = QLatin1String(kTitles[i]) + u' ';
    const auto check = [&](QCheckBox *&c, const char *name, Control member, QWidget *parent, int left, int top,
                           const char *caption) {
              // A click passes the box's new state as 1 or 0 to setCheck, which runs the page's
              // events only when that differs from the model.
              c = Place(new QCheckBox(parent), left, top, 1800, 255);
              named(c, name);
              c->setAccessibleName(title + QLatin1String(caption));
              connect(c, &QCheckBox::clicked, this,
                  [&page, i, member](bool on) { page.setCheck(i, member, on ? 1 : 0); });
          };
    const auto option = [&](QRadioButton *&o, const char *name, Control member, int top, const char *caption) {
        o = Place(new QRadioButton(box), 600, top, 1215, 255);
        named(o, name);
        o->setAccessibleName(title + QLatin1String(caption));
        // A click always calls chooseOption, which returns at once when the option is already
        // chosen.
        connect(o, &QRadioButton::clicked, this, [&page, i, member] { page.chooseOption(i, member); });
    };
    const auto combo = [&](QComboBox *&c, const char *name, Control member, QWidget *parent, int left,
                           int top, int width, const QStringList &items, const char *caption) {
        c = Place(new QComboBox(parent), left, top, width, 315);
        named(c, name);
        // Editable so any text can be typed; NoInsert keeps typed text out of the item list.
        c->setEditable(true);
        NameComboBox(c, title + QLatin1String(caption));
        c->setInsertPolicy(QComboBox::NoInsert);
        c->addItems(items);
        // Typing and picking both change the value; a pick is its Click, typing its Change.
        connect(c->lineEdit(), &QLineEdit::textEdited, this,
            [&page, i, member](const QString &t) { page.setComboText(i, member, t); });
        // textEdited fires only for the user's typing, not for text set by code, and activated
        // only for a user's pick; the picked item's text, not its index, goes to the model.
        connect(c, &QComboBox::activated, this,
            [&page, i, member, c](int index) { page.setComboText(i, member, c->itemText(index)); });
    };
    const auto label = [&](QLabel *&l, const char *name, int left, int top, int width) {
        l = Label(box, QString(), left, top, width);
        named(l, name);
    };

    check(f.chkImmediate, "chkImmediate", &PriorityFrame::chkImmediate, box, 120, 240, "Immediate");
    check(f.chkOnceEvery, "chkOnceEvery", &PriorityFrame::chkOnceEvery, box, 120, 600, "Once Every");
    option(f.optMinute, "optMinute", &PriorityFrame::optMinute, 900, "Minute");
    option(f.optHour, "optHour", &PriorityFrame::optHour, 1200, "Hour");
    option(f.optDay, "optDay", &PriorityFrame::optDay, 1560, "Day");
    option(f.optWeek, "optWeek", &PriorityFrame::optWeek, 1920, "Week");
    label(f.lblSetTime, "lblSetTime", 600, 2160, 1200);
    combo(f.cboHours, "cboHours", &PriorityFrame::cboHours, box, 600, 2400, 615, Range(0, 23), "Set Time Hours");
    combo(f.cboMinutes, "cboMinutes", &PriorityFrame::cboMinutes, box, 1200, 2400, 615, Range(0, 59),
        "Set Time Minutes");
    // Renames the first ten minute items to two digits, so the list reads 00 to 59.
    for (int m = 0; m < 10; ++m)
        f.cboMinutes->setItemText(m, QStringLiteral("0%1").arg(m));
    label(f.lblHM, "lblHM", 1800, 2460, 480);
    label(f.lblMinutes, "lblMinutes", 1200, 2460, 900);
    combo(f.cboWeekday, "cboWeekday", &PriorityFrame::cboWeekday, box, 600, 2760, 1215, Weekdays(false),
        "Set Time Day");
    label(f.lblDay, "lblDay", 1800, 2820, 480);

    // The unused values ride along in a frame below the priority frame's bottom edge, never shown:
    // hidden, not just clipped, so Tab never stops in it and a screen reader is not told it shows.
    // Its boxes still hold the loaded values that an Accept stores again.
    f.fraOccur = Place(
        new QGroupBox(QStringLiteral("Occurrences / Catagory"), box), 120, i == 2 ? 3600 : 3720, 2055, 1815);
    named(f.fraOccur, "fraOccur");
    // Send First and Send After offer 0 to 25, the reset hour offers 1:00 to 24:00, and the reset
    // day offers the eight-name list.
    check(f.chkFirstXTimes, "chkFirstXTimes", &PriorityFrame::chkFirstXTimes, f.fraOccur, 120, 240, "Send First");
    combo(f.cboFirstXTimes, "cboFirstXTimes", &PriorityFrame::cboFirstXTimes, f.fraOccur, 1320, 240, 615,
        Range(0, 25), "Send First Times");
    check(f.chkAfterXTimes, "chkAfterXTimes", &PriorityFrame::chkAfterXTimes, f.fraOccur, 120, 600, "Send After");
    combo(f.cboAfterXTimes, "cboAfterXTimes", &PriorityFrame::cboAfterXTimes, f.fraOccur, 1320, 600, 615,
        Range(0, 25), "Send After Times");
    Label(f.fraOccur, QStringLiteral("Reset at:"), 120, 1000, 840);
    combo(f.cboResetHours, "cboResetHours", &PriorityFrame::cboResetHours, f.fraOccur, 960, 960, 975,
        Range(1, 24, "%1:00"), "Reset at");
    Label(f.fraOccur, QStringLiteral("on"), 120, 1380, 840);
    combo(f.cboResetWeekday, "cboResetWeekday", &PriorityFrame::cboResetWeekday, f.fraOccur, 960, 1340, 975,
        Weekdays(true), "Reset on");
    // Hidden after all its children are built, so hiding covers every one of them.
    f.fraOccur->hide();
}

void AlarmPriorityView::render()
{
    // The page frame's visibility follows entry 5 of the host's Frame1 controls; each later Show
    // pairs a widget with its model control.
    Show(Frame1, m_frame.Frame1[5]);
    for (int i = 0; i < 3; ++i) {
        const PriorityFrame &s = m_frame.priority.fraPriorityDef[i];
        Frame &f = fra[i];
        Show(f.chkImmediate, s.chkImmediate);
        Show(f.chkOnceEvery, s.chkOnceEvery);
        // The four period options go through one loop over widget and model pairs.
        for (auto [w, c] : { std::pair { f.optMinute, &s.optMinute }, std::pair { f.optHour, &s.optHour },
                 std::pair { f.optDay, &s.optDay }, std::pair { f.optWeek, &s.optWeek } })
            Show(w, *c);
        Show(f.lblSetTime, s.lblSetTime);
        Show(f.cboHours, s.cboHours);
        Show(f.cboMinutes, s.cboMinutes);
        Show(f.lblHM, s.lblHM);
        Show(f.lblMinutes, s.lblMinutes);
        Show(f.cboWeekday, s.cboWeekday);
        Show(f.lblDay, s.lblDay);
        Show(f.chkFirstXTimes, s.chkFirstXTimes);
        Show(f.cboFirstXTimes, s.cboFirstXTimes);
        Show(f.chkAfterXTimes, s.chkAfterXTimes);
        Show(f.cboAfterXTimes, s.cboAfterXTimes);
        Show(f.cboResetHours, s.cboResetHours);
        Show(f.cboResetWeekday, s.cboResetWeekday);
    }
    // The buttons follow the page model, and the warning label follows entry 2 of the host's
    // lblChangeWarning.
    Show(cmdAcceptPriority, m_frame.priority.cmdAcceptPriority);
    Show(cmdCancelPriority, m_frame.priority.cmdCancelPriority);
    Show(lblChangeWarning, m_frame.lblChangeWarning[2]);
    // The version and the last logged function error are read again from the engine on every
    // render.
    lblAppVersion->setText(m_frame.engine().setup().lblAppVersion);
    lblDumpStrFunctErr->setText(m_frame.engine().log().lblDumpStrFunctErr());
}
