// The five step panels' controls and the rules that tie them together.
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "coreui/ControlNames.h"
#include "profiles/StepHelpTexts.h"
#include "profiles/frmProfile.h"

namespace
{

// Builds names such as "txtSPSetpoint(1)" for controls kept in arrays.
QString indexed(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// Every value box is capped at 90 pixels wide; the length limit is the caller's.
QLineEdit *box(QWidget *parent, const QString &name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    e->setMaximumWidth(90);
    return e;
}

QRadioButton *option(QWidget *parent, const QString &name, const QString &caption)
{
    auto *o = new QRadioButton(caption, parent);
    o->setObjectName(name);
    return o;
}

QLabel *note(QWidget *parent, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

// The display text uses plain line feeds, while the "helpText" property keeps the text as given.
// The page gets a new layout here, so it must not have one already.
QPlainTextEdit *help(QWidget *page, const char *name, const QString &text)
{
    auto *t = new QPlainTextEdit(page);
    t->setObjectName(QLatin1String(name));
    t->setReadOnly(true);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    t->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    t->setProperty("helpText", text);
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(2, 2, 2, 2);
    l->addWidget(t);
    return t;
}

// A frame with its tab control on the left and Apply above Cancel at its right edge.
QTabWidget *panel(QGroupBox *frame, const char *tabName, const char *apply, const char *cancel,
    QPushButton **applyButton, QPushButton **cancelButton)
{
    // The tab control takes all the spare width; the stretch keeps the two buttons at the top of
    // their column.
    auto *tabs = new QTabWidget(frame);
    tabs->setObjectName(QLatin1String(tabName));
    *applyButton = new QPushButton(QStringLiteral("Apply"), frame);
    (*applyButton)->setObjectName(QLatin1String(apply));
    *cancelButton = new QPushButton(QStringLiteral("Cancel"), frame);
    (*cancelButton)->setObjectName(QLatin1String(cancel));
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(*applyButton);
    buttons->addWidget(*cancelButton);
    buttons->addStretch();
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(4, 2, 4, 4);
    row->addWidget(tabs, 1);
    row->addLayout(buttons);
    return tabs;
}

// A channel's set point frame: the two options, the box, its caption and its unit label.
QGroupBox *channelFrame(QWidget *parent, int k, const char *control, const char *dontControl,
    const char *text, const char *measure, const QString &onCaption, const QString &offCaption,
    QRadioButton **on, QRadioButton **off, QLineEdit **setpoint, QLabel **unit)
{
    // Titles count from 1, so k = 0 gives "Channel 1".
    auto *frame = new QGroupBox(QStringLiteral("Channel %1").arg(k + 1), parent);
    *on = option(frame, indexed(control, k), onCaption);
    *off = option(frame, indexed(dontControl, k), offCaption);
    *setpoint = box(frame, indexed(text, k), 7);
    *unit = new QLabel(QStringLiteral("C"), frame);
    (*unit)->setObjectName(indexed(measure, k));
    (*on)->setChecked(true);
    // Both channels' frames show at once: each control is read with its channel.
    for (QWidget *w : std::initializer_list<QWidget *> { *on, *off })
        NameInContext(w, frame->title());
    NameInContext(*setpoint, frame->title() + QStringLiteral(" Setpoint"));
    // Options in column 0, the "Setpoint" caption above the box in column 1, and the unit to the
    // right of the box.
    auto *grid = new QGridLayout(frame);
    grid->addWidget(*on, 0, 0);
    grid->addWidget(*off, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Setpoint"), frame), 0, 1);
    grid->addWidget(*setpoint, 1, 1);
    grid->addWidget(*unit, 1, 2);
    return frame;
}

// Fields and names are walked in step, so names must have at least as many entries as fields; each
// box takes at most 3 characters.
QWidget *timeFields(QWidget *page, const QString &instruction,
    std::initializer_list<std::pair<QLineEdit **, QString>> fields, std::initializer_list<const char *> names)
{
    auto *form = new QFormLayout;
    auto name = names.begin();
    for (const auto &[field, caption] : fields) {
        *field = box(page, QLatin1String(*name++), 3);
        form->addRow(caption, *field);
    }
    auto *l = new QVBoxLayout(page);
    // An empty instruction adds no note.
    if (!instruction.isEmpty())
        l->addWidget(note(page, instruction));
    l->addLayout(form);
    l->addStretch();
    // The page itself is returned so it can go straight into addTab.
    return page;
}

} // namespace

void frmProfile::buildPanels(QWidget *host)
{
    static const char *const captions[] = { "Ramp", "Loop", "Hold", "Start", "Stop" };
    // Frame index equals step type index, the order ShowStepData and the Apply and Cancel tables
    // rely on; every frame starts hidden until ShowStepData shows one.
    for (int i = 0; i < 5; ++i) {
        auto *frame = new QGroupBox(QLatin1String(captions[i]), host);
        frame->setObjectName(indexed("frmStepData", i));
        frame->hide();
        P.frmStepData[size_t(i)] = frame;
    }

    // Ramp
    QTabWidget *t = panel(
        P.frmStepData[0], "tabStepData(0)", "cmdSPApply", "cmdSPCancel", &P.cmdSPApply, &P.cmdSPCancel);
    P.tabStepData[0] = t;
    {
        auto *page = new QWidget;
        auto *row = new QHBoxLayout(page);
        for (int k = 0; k < 2; ++k)
            row->addWidget(
                channelFrame(page, k, "optSPControl", "optSPDontControl", "txtSPSetpoint", "lblSPMeasure",
                    QStringLiteral("Control"), QStringLiteral("Don't Control"), &P.optSPControl[size_t(k)],
                    &P.optSPDontControl[size_t(k)], &P.txtSPSetpoint[size_t(k)], &P.lblSPMeasure[size_t(k)]));
        // Channel 1 is always controlled by a ramp.
        P.optSPDontControl[0]->hide();
        // Hidden and disabled as well, so it cannot be chosen from the keyboard.
        P.optSPDontControl[0]->setEnabled(false);
        t->addTab(page, QStringLiteral("Setpoints"));
        t->addTab(
            timeFields(new QWidget,
                QStringLiteral(
                    "Enter the amount of time this step should ramp for.  If you do not want to ramp to "
                    "this setpoint, leave the times blank or zero."),
                { { &P.txtSPHours, QStringLiteral("Ramp Hours:") },
                    { &P.txtSPMinutes, QStringLiteral("Ramp Minutes:") },
                    { &P.txtSPSeconds, QStringLiteral("Ramp Seconds:") } },
                { "txtSPHours", "txtSPMinutes", "txtSPSeconds" }),
            QStringLiteral("Ramp Time"));
        auto *events = new QWidget;
        auto *el = new QVBoxLayout(events);
        el->addWidget(note(events,
            QStringLiteral(
                "You can choose to Enable or Disable Events with this step.  Check off any events you want "
                "to be "
                "on for the duration of this step.  Any events that are left unchecked will be disabled.")));
        auto *frame = new QGroupBox(QStringLiteral("Events"), events);
        auto *grid = new QGridLayout(frame);
        for (int e = 0; e < 6; ++e) {
            auto *c = new QCheckBox(QStringLiteral("Event %1").arg(e + 1), frame);
            c->setObjectName(indexed("chkSPEvent", e));
            // Three states stand for the stored values 0, 1 and 2 that setCheckValue and
            // checkValue convert.
            c->setTristate(true);
            // Row e % 3 and column e / 3: events 1 to 3 fill the first column and 4 to 6 the
            // second.
            grid->addWidget(c, e % 3, e / 3);
            P.chkSPEvent[size_t(e)] = c;
        }
        el->addWidget(frame);
        el->addStretch();
        t->addTab(events, QStringLiteral("Events"));
        auto *helpPage = new QWidget;
        P.txtRampHelp = help(helpPage, "txtRampHelp", RampHelpText());
        t->addTab(helpPage, QStringLiteral("Help"));
    }

    // Loop
    t = panel(P.frmStepData[1], "tabStepData(2)", "cmdJLApply", "cmdJLCancel", &P.cmdJLApply, &P.cmdJLCancel);
    // The Loop frame is index 1 but its tab control is index 2, the index ShowLoopData uses.
    P.tabStepData[2] = t;
    t->addTab(
        timeFields(new QWidget,
            QStringLiteral(
                "Select the line you want to jump to, and enter the number of jumps that you want to make "
                "to that line."),
            { { &P.txtJumpLine, QStringLiteral("Jump to Line:") },
                { &P.txtJumpCount, QStringLiteral("Jump Count:") } },
            { "txtJumpLine", "txtJumpCount" }),
        QStringLiteral("Jump"));
    {
        auto *helpPage = new QWidget;
        P.txtLoopHelp = help(helpPage, "txtLoopHelp", LoopHelpText());
        t->addTab(helpPage, QStringLiteral("Help"));
    }

    // Hold
    t = panel(P.frmStepData[2], "tabStepData(1)", "cmdHoldApply", "cmdHoldCancel", &P.cmdHoldApply,
        &P.cmdHoldCancel);
    P.tabStepData[1] = t;
    {
        auto *page = new QWidget;
        auto *row = new QHBoxLayout(page);
        for (int k = 0; k < 2; ++k)
            row->addWidget(channelFrame(page, k, "optHoldControl", "optHoldDontControl", "txtHoldSetpoint",
                "lblHoldMeasure", QStringLiteral("Wait"), QStringLiteral("Don't Wait"),
                &P.optHoldControl[size_t(k)], &P.optHoldDontControl[size_t(k)], &P.txtHoldSetpoint[size_t(k)],
                &P.lblHoldMeasure[size_t(k)]));
        t->addTab(page, QStringLiteral("Process Variables"));
        t->addTab(timeFields(new QWidget,
                      QStringLiteral(
                          "Enter the amount of time this step should hold (soak) for.  If you do not want to "
                          "hold for a set duration, leave the times blank or zero."),
                      { { &P.txtHoldHours, QStringLiteral("Hold Hours:") },
                          { &P.txtHoldMinutes, QStringLiteral("Hold Minutes:") },
                          { &P.txtHoldSeconds, QStringLiteral("Hold Seconds:") } },
                      { "txtHoldHours", "txtHoldMinutes", "txtHoldSeconds" }),
            QStringLiteral("Hold Time"));
        auto *input = new QWidget;
        auto *il = new QVBoxLayout(input);
        il->addWidget(note(input,
            QStringLiteral("You can choose to hold for an input on this screen.  If this box is checked, it "
                           "will wait for "
                           "this and any of the other 2 conditions.")));
        P.chkHoldInput = new QCheckBox(QStringLiteral("Wait for an Input"), input);
        P.chkHoldInput->setObjectName(QStringLiteral("chkHoldInput"));
        il->addWidget(P.chkHoldInput);
        P.fmHoldWaitInput = new QGroupBox(QStringLiteral("Wait Input State"), input);
        P.fmHoldWaitInput->setObjectName(QStringLiteral("fmHoldWaitInput"));
        P.optWaitInputOpen
            = option(P.fmHoldWaitInput, QStringLiteral("optWaitInputOpen"), QStringLiteral("Input Open"));
        P.optWaitInputClosed
            = option(P.fmHoldWaitInput, QStringLiteral("optWaitInputClosed"), QStringLiteral("Input Closed"));
        // Input Open starts chosen, and the frame stays disabled until the hold input box is
        // checked.
        P.optWaitInputOpen->setChecked(true);
        auto *wl = new QVBoxLayout(P.fmHoldWaitInput);
        wl->addWidget(P.optWaitInputOpen);
        wl->addWidget(P.optWaitInputClosed);
        // The frame and both options start disabled, matching the unchecked input box; the
        // chkHoldInput handler enables them.
        for (QWidget *w :
            std::initializer_list<QWidget *> { P.fmHoldWaitInput, P.optWaitInputOpen, P.optWaitInputClosed })
            w->setEnabled(false);
        il->addWidget(P.fmHoldWaitInput);
        il->addStretch();
        t->addTab(input, QStringLiteral("Wait For Input"));
        auto *helpPage = new QWidget;
        P.txtHoldHelp = help(helpPage, "txtHoldHelp", HoldHelpText());
        t->addTab(helpPage, QStringLiteral("Help"));
    }

    // Start
    t = panel(P.frmStepData[3], "tabStepData(3)", "cmdStartApply", "cmdStartCancel", &P.cmdStartApply,
        &P.cmdStartCancel);
    P.tabStepData[3] = t;
    t->addTab(
        timeFields(new QWidget,
            QStringLiteral(
                "Select number of days, hours and minutes to hold before starting execution of the rest "
                "of the profile."),
            { { &P.txtStartDays, QStringLiteral("Days:") }, { &P.txtStartHours, QStringLiteral("Hours:") },
                { &P.txtStartMinutes, QStringLiteral("Minutes:") } },
            { "txtStartDays", "txtStartHours", "txtStartMinutes" }),
        QStringLiteral("Start Date"));
    {
        auto *helpPage = new QWidget;
        P.txtStartHelp = help(helpPage, "txtStartHelp", StartHelpText());
        t->addTab(helpPage, QStringLiteral("Help"));
    }

    // Stop
    t = panel(P.frmStepData[4], "tabStepData(4)", "cmdStopApply", "cmdStopCancel", &P.cmdStopApply,
        &P.cmdStopCancel);
    P.tabStepData[4] = t;
    {
        auto *page = new QWidget;
        auto *l = new QVBoxLayout(page);
        l->addWidget(note(page,
            QStringLiteral(
                "Select the type of stop step that you would like.  You can either stop controlling the "
                "chamber and turn all outputs off, or you can stop the program execution and run steady "
                "state "
                "setpoints.")));
        // Neither stop option starts checked; ShowStopData checks one when a stop step is shown.
        P.optStopHold = option(page, QStringLiteral("optStopHold"), QStringLiteral("Stop, Outputs Off"));
        P.optStopRun
            = option(page, QStringLiteral("optStopRun"), QStringLiteral("Stop and Run Steady State"));
        l->addWidget(P.optStopHold);
        l->addWidget(P.optStopRun);
        l->addStretch();
        t->addTab(page, QStringLiteral("Stop"));
        auto *helpPage = new QWidget;
        P.txtStopHelp = help(helpPage, "txtStopHelp", StopHelpText());
        t->addTab(helpPage, QStringLiteral("Help"));
    }

    // Called last because the rules take the addresses of the controls created above.
    connectPanelRules();
}
