#include "profiles/StepHelpTexts.h"

#include <QStringList>

namespace
{

// Every line ends with CR LF, the last one too.
QString lines(const QStringList &l)
{
    QString out;
    for (const QString &s : l)
        out += s + QStringLiteral("\r\n");
    return out;
}

} // namespace

QString RampHelpText()
{
    return lines({
        QStringLiteral("Ramp Step"),
        QStringLiteral(
            "The Ramp Step has three main groups of parameters.  Each of these, Setpoints, Ramp Time, and "),
        QStringLiteral(
            "Events has a tab on the parameter window. The Setpoint tab has fields for channel 1 and "),
        QStringLiteral("channel 2.  The Ramp tab has fields that program the time to reach the setpoint.  "
                       "The Event tab "),
        QStringLiteral("has fields to enable/disable controller outputs (external events), and logical "
                       "events during the "),
        QStringLiteral("step.  "),
        QString(),
        QStringLiteral("Setpoints Tab"),
        QStringLiteral("A ramp step must have a setpoint for channel 1.  Entering a setpoint for channel 2 "
                       "is optional.  If "),
        QStringLiteral("you don\u2019t want a setpoint for channel 2 then select Don\u2019t Control and the "
                       "channel will be turned "),
        QStringLiteral("off for this step.  If channel 2 is disabled through the setup screen, all options "
                       "for it will be grayed "),
        QStringLiteral("out and disabled."),
        QStringLiteral(" "),
        QStringLiteral("Ramp Time Tab"),
        QStringLiteral("Press the Ramp Time tab to specify the time to get to the setpoint(s).  The time is "
                       "entered in "),
        QStringLiteral("Hours, Minutes and Seconds.  If you do not want to specify a time, then leave the "
                       "Hours, Minutes "),
        QStringLiteral("and Seconds set to 0."),
        QString(),
        QStringLiteral("Event Tab"),
        QStringLiteral("If the controller supports events, you may also specify the state of up to 6 events. "
                       " If an event is "),
        QStringLiteral("checked, the event will be on.  If unchecked, the event will be off."),
    });
}

QString HoldHelpText()
{
    return lines({
        QStringLiteral("Hold Step"),
        QStringLiteral(
            "The Hold step has three main groups of parameters.  Each of these, Process Variables, Hold "
            "Time, and "
            "Wait for Inputs have a tab on the parameter window.  You can hold until channel 1 and channel 2 "
            "reach predetermined setpoints, you can hold for a specific period of time, and you can hold "
            "until an "
            "external input is activated.  There is also a help tab that summarizes the options available "
            "for "
            "this step.  "),
        QStringLiteral(" "),
        QStringLiteral("Process Variables Tab"),
        QStringLiteral(
            "The hold step will wait for a value for Channel 1 and Channel 2 if the Wait option is selected. "
            " If "
            "Don\u2019t Wait is selected for a channel, then the hold will not wait for that channel to "
            "reach a "
            "setpoint.  Any channels disabled in the setup screen are grayed out and disabled on this tab."),
        QString(),
        QStringLiteral("Hold Time Tab"),
        QStringLiteral("This tab is used to specify a time duration to hold the profile.  The controller "
                       "will hold it\u2019s "
                       "last settings until the time duration has elapsed.  Enter the desired hold time into "
                       "the Hold Hours, "
                       "Hold Minutes and Hold Seconds fields.  Leave the fields set to zero if you do not "
                       "want to hold for a "
                       "time duration."),
        QString(),
        QStringLiteral("Wait for Input Tab"),
        QStringLiteral("Check the Wait for an Input option on this tab if you want to pause the profile "
                       "until an external "
                       "input is in a specific state.  Then select if you want to wait for the input to be "
                       "open or closed.  "),
    });
}

QString LoopHelpText()
{
    return lines({
        QStringLiteral("Loop Step"),
        QStringLiteral("The loop step makes the controller repeat one or more steps in the program a "
                       "specified number of "),
        QStringLiteral("times.  The Loop step has two parameters.  These are the line number to jump to, and "
                       "the number "),
        QStringLiteral("of times to jump.  The line number must be an existing step in the profile list and "
                       "must be less then "),
        QStringLiteral("the line number of the jump step you are editing.  The Jump Count limit defaults to "
                       "255, and many "),
        QStringLiteral("controllers support that.  For an infinite loop, set the jump loop count to -1.  "
                       "There is also a help "),
        QStringLiteral("tab that summarizes the options available for this step."),
    });
}

QString StartHelpText()
{
    return lines({
        QStringLiteral("Start Step"),
        QStringLiteral("The Start Step has three parameters, days, hours and minutes, that determine when "
                       "the start step ends "
                       "and the second step starts after the profile starts to run.  It is a relative time, "
                       "not an absolute "
                       "date and time.  The profile editor will accept a start step with all zeros but the "
                       "step will not "
                       "actually do anything, and may not be allowed on some controllers.  There is also a "
                       "help tab that "
                       "summarizes the options available for this step."),
    });
}

QString StopHelpText()
{
    return lines({
        QStringLiteral("Stop Step"),
        QStringLiteral(
            "The stop step has two options.  The first, called Stop, Outputs Off, stops the profile, and "
            "disables "
            "all outputs.  The second, called Stop and Run Steady State stops the profile and holds the last "
            "setpoints indefinitely.  There is also a help tab that summarizes the options available for "
            "this "
            "step."),
    });
}
