// The step panels: choosing and filling the panel of a step, Apply and Cancel, the refresh after the
// display settings changed, the step type editor's keys, and the change tracking that stops the list
// from leaving a step with edits that were not applied.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "profilemodel/EditorError.h"
#include "platform/TextRules.h"
#include "profiles/frmProfile.h"

namespace
{

// Indexed by step type, in the order of the Apply/Cancel pairs in connectPanelRules;
// cmdApply_Click and cmdCancel_Click check the type is 0 to 4 before indexing these tables.
const char *const kApplySources[] = { "frmProfile.cmdSPApply.Click", "frmProfile.cmdJLApply.Click",
    "frmProfile.cmdHoldApply.Click", "frmProfile.cmdStartApply.Click", "frmProfile.cmdStopApply.Click" };
const char *const kCancelSources[] = { "frmProfile.cmdSPCancel.Click", "frmProfile.cmdJLCancel.Click",
    "frmProfile.cmdHoldCancel.Click", "frmProfile.cmdStartCancel.Click", "frmProfile.cmdStopCancel.Click" };

// A field as its box shows it: the plain text of the value, "0" when unset.
QString fieldText(float value)
{
    // Unset values show as "0", so a field never stored still reads as a number in its box.
    return IsUnsetField(value) ? QStringLiteral("0") : NumberText(double(value), 7);
}

// A time field as stored: the number typed; a whole part of 0 means no time.
float timeValue(const QLineEdit *box)
{
    // The whole part decides "no time": "0.5" has whole part 0 and is stored as kUnset, while "2"
    // is stored as 2.
    const double v = Val(box->text());
    return IntPart(v) == 0 ? clsSTEP::kUnset : float(v);
}

// A check box takes the old three values: 0 clear, 1 set, 2 grey.
void setCheckValue(QCheckBox *box, float field)
{
    // An unset field counts as 0 and any fraction is dropped, so 1.7 shows as checked; a value
    // such as 3 throws error 380, which the caller's catch reports, leaving the rest of that panel
    // unfilled.
    const double v = IsUnsetField(field) ? 0 : IntPart(field);
    if (v != 0 && v != 1 && v != 2)
        throw EditorError(380, QStringLiteral("Invalid property value"));
    box->setCheckState(v == 0 ? Qt::Unchecked : v == 1 ? Qt::Checked : Qt::PartiallyChecked);
}

// The inverse of setCheckValue; it never returns kUnset, so an applied event field always holds 0,
// 1 or 2.
float checkValue(const QCheckBox *box)
{
    switch (box->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

// Turns any std::exception into the number and text that EditorErrorOf gives and hands them to
// GenericError with the name of the handler that failed.
void report(frmProfile *editor, const std::exception &e, const char *source)
{
    const EditorErrorInfo info = EditorErrorOf(e);
    editor->GenericError(info.number, info.description, QLatin1String(source));
}

} // namespace

void frmProfile::connectPanelRules()
{
    // Wraps a handler so an exception it throws is reported under the given source instead of
    // propagating out of the slot.
    const auto guarded = [this](const char *source, auto fn) {
        // The variadic parameter lets one wrapper take textChanged, stateChanged or no arguments
        // at all; whatever the signal passes is ignored.
        return [this, source, fn](auto &&...) {
            try {
                fn();
            } catch (const std::exception &e) {
                report(this, e, source);
            }
        };
    };
    // One pass for each of the two channels, binding each channel's box, by pointer, into its own
    // handlers.
    for (size_t k = 0; k < 2; ++k) {
        QLineEdit *sp = P.txtSPSetpoint[k];
        QLineEdit *hold = P.txtHoldSetpoint[k];
        connect(sp, &QLineEdit::textChanged, this,
            guarded("frmProfile.txtSPSetpoint.Change", [this, sp] { setpointChanged(sp); }));
        connect(hold, &QLineEdit::textChanged, this,
            guarded("frmProfile.txtHoldSetpoint.Change", [this, hold] { setpointChanged(hold); }));
        // toggled fires for the option turned off as well as the one turned on; acting only when
        // on means one handler runs per click. The wrapper is built and called at once.
        connect(P.optSPControl[k], &QRadioButton::toggled, this, [this, sp, guarded](bool on) {
            if (on)
                guarded("frmProfile.optSPControl.Click", [this, sp] { optionControl(sp); })();
        });
        connect(P.optSPDontControl[k], &QRadioButton::toggled, this, [this, sp, guarded](bool on) {
            if (on)
                guarded("frmProfile.optSPDontControl.Click", [this, sp] { optionDontControl(sp); })();
        });
        connect(P.optHoldControl[k], &QRadioButton::toggled, this, [this, hold, guarded](bool on) {
            if (on)
                guarded("frmProfile.optHoldControl.Click", [this, hold] { optionControl(hold); })();
        });
        connect(P.optHoldDontControl[k], &QRadioButton::toggled, this, [this, hold, guarded](bool on) {
            if (on)
                guarded("frmProfile.optHoldDontControl.Click", [this, hold] { optionDontControl(hold); })();
        });
    }
    // These boxes only flag the step as changed; unlike the set point boxes they get no mark in
    // m_setpointMarks.
    for (QLineEdit *box :
        { P.txtSPHours, P.txtSPMinutes, P.txtSPSeconds, P.txtHoldHours, P.txtHoldMinutes, P.txtHoldSeconds,
            P.txtJumpLine, P.txtJumpCount, P.txtStartDays, P.txtStartHours, P.txtStartMinutes })
        connect(box, &QLineEdit::textChanged, this, [this] { record(); });
    for (QCheckBox *c : P.chkSPEvent)
        connect(c, &QCheckBox::stateChanged, this, [this] { record(); });
    // Only a fully checked box enables the input state frame and its two options; clearing it
    // disables them again, keeping whichever option was chosen.
    connect(P.chkHoldInput, &QCheckBox::stateChanged, this, guarded("frmProfile.chkHoldInput.Click", [this] {
        const bool on = P.chkHoldInput->checkState() == Qt::Checked;
        for (QWidget *w :
            std::initializer_list<QWidget *> { P.fmHoldWaitInput, P.optWaitInputOpen, P.optWaitInputClosed })
            w->setEnabled(on);
        record();
    }));
    for (QRadioButton *o : { P.optStopHold, P.optStopRun, P.optWaitInputOpen, P.optWaitInputClosed })
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                record();
        });
    // Pair k holds the Apply and Cancel buttons of step type k; Apply passes index 0, so the
    // program list is redrawn after each click.
    const std::array<std::pair<QPushButton *, QPushButton *>, 5> buttons { { { P.cmdSPApply, P.cmdSPCancel },
        { P.cmdJLApply, P.cmdJLCancel }, { P.cmdHoldApply, P.cmdHoldCancel },
        { P.cmdStartApply, P.cmdStartCancel }, { P.cmdStopApply, P.cmdStopCancel } } };
    for (int type = 0; type < 5; ++type) {
        connect(buttons[size_t(type)].first, &QPushButton::clicked, this,
            [this, type] { cmdApply_Click(type, 0); });
        connect(buttons[size_t(type)].second, &QPushButton::clicked, this,
            [this, type] { cmdCancel_Click(type); });
    }
}

// Ignored while ShowStepData fills a panel, so text set by code is not taken for an edit.
void frmProfile::record()
{
    if (m_blnRecordChanges)
        m_blnStepChanged = true;
}

// The "Changed" mark tells UpdateSetpointData and UpdateHoldData to leave this box alone, so a
// refresh after the display settings change does not overwrite a value typed but not applied.
void frmProfile::setpointChanged(QLineEdit *box)
{
    if (!m_blnRecordChanges)
        return;
    record();
    m_setpointMarks[box] = QStringLiteral("Changed");
}

void frmProfile::optionControl(QLineEdit *box)
{
    // Undoes optionDontControl: the box can be edited again and loses its grey background.
    box->setEnabled(true);
    box->setStyleSheet(QString());
    record();
}

void frmProfile::optionDontControl(QLineEdit *box)
{
    // clear() fires textChanged, so while recording is on the box also gets the "Changed" mark
    // through setpointChanged.
    box->clear();
    box->setEnabled(false);
    box->setStyleSheet(QStringLiteral("background-color: palette(mid);"));
    record();
}

qint16 frmProfile::currentStepNumber() const
{
    // The current step's number is taken from the text in m_currentTag; every read and write of
    // the stored step goes through it.
    return CheckedInt16(Val(m_currentTag));
}

clsSTEP frmProfile::currentStoredStep()
{
    // A copy of the stored step: edits made to it reach m_list only through SetStep.
    clsSTEP step;
    m_list.GetStep(currentStepNumber(), step);
    return step;
}

QString frmProfile::displaySetpoint(float value, qint16 channel)
{
    // Converts an internal value into the units chosen in Display for channel 1 or 2.
    return NumberText(DisplayValue(Display, value, channel));
}

void frmProfile::setUnitLabels(const std::array<QLabel *, 2> &labels)
{
    // Each channel's unit follows its type: temperature gives "C" or "F" from ShowCelcius, none
    // gives an empty label, pressure gives "T", and any other type keeps "%".
    const qint16 types[2] = { Display.CH1Type, Display.CH2Type };
    for (size_t k = 0; k < 2; ++k) {
        QString unit = QStringLiteral("%");
        if (types[k] == ChannelTemperature)
            unit = Display.ShowCelcius ? QStringLiteral("C") : QStringLiteral("F");
        else if (types[k] == ChannelNone)
            unit.clear();
        else if (types[k] == ChannelPressure)
            unit = QStringLiteral("T");
        labels[k]->setText(unit);
    }
}

void frmProfile::ShowStepData(const clsSTEP &step)
{
    try {
        // Recording stays off while the boxes are filled, so their change signals neither flag the
        // step nor mark set point boxes.
        m_blnRecordChanges = false;
        for (int i = 0; i < 5; ++i) {
            QGroupBox *frame = P.frmStepData[size_t(i)];
            // Only the frame whose index equals the step type is shown; a type outside 0 to 4
            // leaves every frame hidden.
            if (step.StepType() != i) {
                if (frame->isVisible())
                    frame->hide();
                continue;
            }
            frame->show();
            switch (i) {
            case clsSTEP::Ramp:
                ShowSetpointData(step);
                break;
            case clsSTEP::Loop:
                ShowLoopData(step);
                break;
            case clsSTEP::Hold:
                ShowHoldData(step);
                break;
            case clsSTEP::Start:
                ShowStartData(step);
                break;
            default:
                ShowStopData(step);
                break;
            }
        }
        m_blnRecordChanges = true;
    } catch (const std::exception &e) {
        report(this, e, "frmProfile.ShowStepData");
    }
}

void frmProfile::ShowSetpointData(const clsSTEP &step)
{
    try {
        // Args 0 and 1 are the two set points, 2 to 4 hours, minutes and seconds, 5 to 10 the six
        // events; each panel reopens on its first tab.
        P.tabStepData[0]->setCurrentIndex(0);
        P.optSPControl[0]->setChecked(true);
        // Channel 1 is always controlled; an unset value shows as "0" instead of being converted.
        P.txtSPSetpoint[0]->setText(
            IsUnsetField(step.Args(0)) ? QStringLiteral("0") : displaySetpoint(step.Args(0), 1));
        if (!IsUnsetField(step.Args(1))) {
            P.optSPControl[1]->setChecked(true);
            P.txtSPSetpoint[1]->setText(displaySetpoint(step.Args(1), 2));
        } else {
            // Choosing Don't Control clears and greys channel 2's box through optionDontControl.
            P.optSPDontControl[1]->setChecked(true);
        }
        P.txtSPHours->setText(fieldText(step.Args(2)));
        P.txtSPMinutes->setText(fieldText(step.Args(3)));
        P.txtSPSeconds->setText(fieldText(step.Args(4)));
        for (int e = 0; e < 6; ++e)
            setCheckValue(P.chkSPEvent[size_t(e)], step.Args(5 + e));
        setUnitLabels(P.lblSPMeasure);
    } catch (const std::exception &e) {
        report(this, e, "frmProfile.ShowSetpointData");
    }
}

void frmProfile::ShowHoldData(const clsSTEP &step)
{
    try {
        // Hold uses args 11 and 12 for the set points, 13 to 15 for the time and 16 for the input;
        // its tab control sits at index 1 although its frame is index 2.
        P.tabStepData[1]->setCurrentIndex(0);
        for (size_t k = 0; k < 2; ++k) {
            const float v = step.Args(11 + int(k));
            if (!IsUnsetField(v)) {
                P.optHoldControl[k]->setChecked(true);
                P.txtHoldSetpoint[k]->setText(displaySetpoint(v, qint16(k + 1)));
            } else {
                P.optHoldDontControl[k]->setChecked(true);
            }
        }
        P.txtHoldHours->setText(fieldText(step.Args(13)));
        P.txtHoldMinutes->setText(fieldText(step.Args(14)));
        P.txtHoldSeconds->setText(fieldText(step.Args(15)));
        const float input = step.Args(16);
        // Unset means no input wait; otherwise whole part 0 selects Input Open and anything else
        // Input Closed, the same values cmdApply_Click stores.
        if (IsUnsetField(input)) {
            P.chkHoldInput->setCheckState(Qt::Unchecked);
        } else {
            P.chkHoldInput->setCheckState(Qt::Checked);
            (IntPart(input) == 0 ? P.optWaitInputOpen : P.optWaitInputClosed)->setChecked(true);
        }
        setUnitLabels(P.lblHoldMeasure);
    } catch (const std::exception &e) {
        report(this, e, "frmProfile.ShowHoldData");
    }
}

void frmProfile::ShowLoopData(const clsSTEP &step)
{
    try {
        // Loop keeps the jump line in arg 17 and the jump count in arg 18.
        P.tabStepData[2]->setCurrentIndex(0);
        P.txtJumpLine->setText(fieldText(step.Args(17)));
        P.txtJumpCount->setText(fieldText(step.Args(18)));
    } catch (const std::exception &e) {
        report(this, e, "frmProfile.ShowLoopData");
    }
}

void frmProfile::ShowStartData(const clsSTEP &step)
{
    try {
        // Start keeps days, hours and minutes in args 19 to 21.
        P.tabStepData[3]->setCurrentIndex(0);
        P.txtStartDays->setText(fieldText(step.Args(19)));
        P.txtStartHours->setText(fieldText(step.Args(20)));
        P.txtStartMinutes->setText(fieldText(step.Args(21)));
    } catch (const std::exception &e) {
        report(this, e, "frmProfile.ShowStartData");
    }
}

void frmProfile::ShowStopData(const clsSTEP &step)
{
    try {
        // A whole part of 0 in arg 22 selects Outputs Off; any other value selects Run Steady
        // State.
        P.tabStepData[4]->setCurrentIndex(0);
        (IntPart(step.Args(22)) == 0 ? P.optStopHold : P.optStopRun)->setChecked(true);
    } catch (const std::exception &e) {
        report(this, e, "frmProfile.ShowStopData");
    }
}

void frmProfile::cmdApply_Click(int stepType, int index)
{
    if (stepType < 0 || stepType > 4)
        return;
    try {
        // The list is disabled while the step type box is open, and cbStepType_KeyDown enables it
        // again on Enter or Escape.
        if (!ProgList->isEnabled()) {
            ProfileMsgBox(
                QStringLiteral("You must finish changing the step type before applying any changes"), 0,
                QString());
            return;
        }
        // The row is saved first because RedrawProgramList rebuilds the list, and it is selected
        // again afterwards.
        const int selected = selectedRow();
        // Starting from the stored step keeps the args of other step types; only the args of this
        // panel are overwritten.
        clsSTEP step = currentStoredStep();
        MarkChanges(false);
        switch (stepType) {
        case clsSTEP::Ramp:
            // An uncontrolled channel is stored as kUnset, which ShowSetpointData reads back as
            // Don't Control.
            for (int k = 0; k < 2; ++k)
                step.setArgs(k,
                    P.optSPControl[size_t(k)]->isChecked()
                        ? ConvertTempToInternal(P.txtSPSetpoint[size_t(k)]->text(), qint16(k + 1))
                        : clsSTEP::kUnset);
            step.setArgs(2, timeValue(P.txtSPHours));
            step.setArgs(3, timeValue(P.txtSPMinutes));
            step.setArgs(4, timeValue(P.txtSPSeconds));
            for (int e = 0; e < 6; ++e)
                step.setArgs(5 + e, checkValue(P.chkSPEvent[size_t(e)]));
            break;
        case clsSTEP::Loop:
            // Unlike time fields, loop fields are stored as typed, with no mapping of 0 to kUnset.
            step.setArgs(17, float(Val(P.txtJumpLine->text())));
            step.setArgs(18, float(Val(P.txtJumpCount->text())));
            break;
        case clsSTEP::Hold:
            for (int k = 0; k < 2; ++k)
                step.setArgs(11 + k,
                    P.optHoldControl[size_t(k)]->isChecked()
                        ? ConvertTempToInternal(P.txtHoldSetpoint[size_t(k)]->text(), qint16(k + 1))
                        : clsSTEP::kUnset);
            step.setArgs(13, timeValue(P.txtHoldHours));
            step.setArgs(14, timeValue(P.txtHoldMinutes));
            step.setArgs(15, timeValue(P.txtHoldSeconds));
            // Unchecked stores kUnset, Input Open 0 and Input Closed 1.
            step.setArgs(16,
                P.chkHoldInput->checkState() != Qt::Checked ? clsSTEP::kUnset
                    : P.optWaitInputOpen->isChecked()       ? 0.0f
                                                            : 1.0f);
            break;
        case clsSTEP::Start:
            step.setArgs(19, timeValue(P.txtStartDays));
            step.setArgs(20, timeValue(P.txtStartHours));
            step.setArgs(21, timeValue(P.txtStartMinutes));
            break;
        default:
            step.setArgs(22, P.optStopHold->isChecked() ? 0.0f : 1.0f);
            break;
        }
        QString text;
        // On a failed check nothing is stored and m_blnStepChanged stays set, so the edits still
        // count as not applied.
        if (!ValidateStep(step, text)) {
            ProfileMsgBox(text, 48, QStringLiteral("Error in Step"));
            return;
        }
        m_list.SetStep(currentStepNumber(), step);
        if (index == 0) {
            RedrawProgramList(false);
            selectRow(selected, false);
        }
        // Clearing the marks of this panel's set point boxes lets a later display refresh rewrite
        // them again.
        if (stepType == clsSTEP::Ramp || stepType == clsSTEP::Hold) {
            const auto &boxes = stepType == clsSTEP::Ramp ? P.txtSPSetpoint : P.txtHoldSetpoint;
            for (QLineEdit *b : boxes)
                m_setpointMarks[b].clear();
        }
        m_blnStepChanged = false;
    } catch (const std::exception &e) {
        report(this, e, kApplySources[stepType]);
    }
}

void frmProfile::cmdCancel_Click(int stepType)
{
    if (stepType < 0 || stepType > 4)
        return;
    try {
        // Reloading the stored step discards the edits; all four set point marks are cleared
        // whatever the panel.
        ShowStepData(currentStoredStep());
        for (QLineEdit *b :
            { P.txtSPSetpoint[0], P.txtSPSetpoint[1], P.txtHoldSetpoint[0], P.txtHoldSetpoint[1] })
            m_setpointMarks[b].clear();
        m_blnStepChanged = false;
    } catch (const std::exception &e) {
        report(this, e, kCancelSources[stepType]);
    }
}

void frmProfile::UpdateStepData()
{
    try {
        const clsSTEP step = currentStoredStep();
        // Only ramp and hold steps show values converted by the display settings, so only their
        // panels are refreshed.
        if (step.StepType() == clsSTEP::Ramp)
            UpdateSetpointData(step);
        else if (step.StepType() == clsSTEP::Hold)
            UpdateHoldData(step);
    } catch (const std::exception &e) {
        report(this, e, "frmProfile.UpdateStepData");
    }
}

void frmProfile::UpdateSetpointData(const clsSTEP &step)
{
    try {
        for (size_t k = 0; k < 2; ++k) {
            QLineEdit *box = P.txtSPSetpoint[k];
            // A box marked "Changed" holds a typed value and is skipped; operator[] adds an empty
            // mark for a box not yet seen.
            if (!m_setpointMarks[box].isEmpty())
                continue;
            const float v = step.Args(int(k));
            if (!IsUnsetField(v)) {
                P.optSPControl[k]->setChecked(true);
                box->setText(displaySetpoint(v, qint16(k + 1)));
            } else {
                P.optSPDontControl[k]->setChecked(true);
            }
            // Recording is on here, so setting the text or choosing Don't Control fires
            // setpointChanged and marks the box; clearing the mark afterwards keeps the refresh
            // from counting as typing.
            m_setpointMarks[box].clear();
        }
        setUnitLabels(P.lblSPMeasure);
    } catch (const std::exception &e) {
        report(this, e, "frmProfile.UpdateSetpointData");
    }
}

void frmProfile::UpdateHoldData(const clsSTEP &step)
{
    try {
        for (size_t k = 0; k < 2; ++k) {
            QLineEdit *box = P.txtHoldSetpoint[k];
            // Same rule as UpdateSetpointData, for the hold boxes and args 11 and 12.
            if (!m_setpointMarks[box].isEmpty())
                continue;
            const float v = step.Args(11 + int(k));
            if (!IsUnsetField(v)) {
                P.optHoldControl[k]->setChecked(true);
                box->setText(displaySetpoint(v, qint16(k + 1)));
            } else {
                P.optHoldDontControl[k]->setChecked(true);
            }
            m_setpointMarks[box].clear();
        }
        setUnitLabels(P.lblHoldMeasure);
    } catch (const std::exception &e) {
        report(this, e, "frmProfile.UpdateHoldData");
    }
}

void frmProfile::cbStepType_KeyDown(int keyCode)
{
    // A QPointer reads as null if the widget is destroyed while the keys are handled.
    const QPointer<QWidget> before = focusWidget();
    // The list, open again, takes the focus straight from the box: hidden with the focus, the box
    // would pass it to the next control, a step panel's, and a screen reader would be told of it.
    const auto putBoxAway = [this] {
        if (focusWidget() == cbStepType)
            ProgList->setFocus(Qt::OtherFocusReason);
        cbStepType->hide();
    };
    try {
        // Key 13 is Enter: the step is rebuilt with its number and the chosen type, all its other
        // args reset by Init.
        if (keyCode == 13) {
            // The step being retyped is found by the number kept in the box's "Tag" property.
            const qint16 number = CheckedInt16(Val(cbStepType->property("Tag").toString()));
            clsSTEP step;
            m_list.GetStep(number, step);
            const qint16 num = step.StepNum();
            step.Init();
            step.setStepNum(num);
            // The combo index is taken as the step type, so its entries must follow the step type
            // order.
            step.setStepType(qint16(cbStepType->currentIndex()));
            if (step.StepType() == clsSTEP::Ramp)
                step.setArgs(0, 0);
            m_list.SetStep(number, step);
            ShowStepData(step);
            ProgList->setEnabled(true);
            RedrawProgramList(false);
            putBoxAway();
            MarkChanges(false);
        } else if (keyCode == 27) {
            ProgList->setEnabled(true);
            putBoxAway();
        }
        ProgList->setStyleSheet(QString());
        // The type box closed over its row hands the focus back to the list.
        focusAfterSwap(before, ProgList);
    } catch (const std::exception &e) {
        report(this, e, "frmProfile.KeyDown");
    }
}
