// The set-up page: the chamber's display settings and the editor limits, with OK, Cancel and Apply.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "coreui/ControlNames.h"
#include "profilemodel/EditorError.h"
#include "platform/TextRules.h"
#include "profilemodel/ProfilerIni.h"
#include "profiles/ProfileTexts.h"
#include "profiles/frmProfile.h"

namespace
{

const QString kNote
    = QStringLiteral("NOTE:  Any changes made here ONLY affect the profile editor.  No changes here will "
                     "be made on the actual chamber or it's controller");

void report(frmProfile *editor, const std::exception &e, const char *source)
{
    const EditorErrorInfo info = EditorErrorOf(e);
    editor->GenericError(info.number, info.description, QLatin1String(source));
}

QLineEdit *limitBox(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    e->setMaximumWidth(80);
    return e;
}

QCheckBox *flag(QWidget *parent, const char *name, const QString &caption)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

// A range frame: a "Minimum " and a "Maximum" column, one row per limit pair.
QGroupBox *ranges(QWidget *parent, const QString &caption,
    std::initializer_list<std::tuple<QString, QLineEdit *, QLineEdit *>> rows)
{
    auto *frame = new QGroupBox(caption, parent);
    auto *grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("Minimum "), frame), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Maximum"), frame), 0, 2);
    int r = 1;
    for (const auto &[label, min, max] : rows) {
        min->setParent(frame);
        max->setParent(frame);
        grid->addWidget(new QLabel(label, frame), r, 0);
        NameInContext(min, label + QStringLiteral(" Minimum"));
        NameInContext(max, label + QStringLiteral(" Maximum"));
        grid->addWidget(min, r, 1);
        grid->addWidget(max, r, 2);
        ++r;
    }
    return frame;
}

QWidget *page(std::initializer_list<QWidget *> widgets)
{
    auto *p = new QWidget;
    auto *l = new QVBoxLayout(p);
    for (QWidget *w : widgets) {
        w->setParent(p);
        l->addWidget(w);
    }
    l->addStretch();
    return p;
}

} // namespace

void frmProfile::buildSetupPage(QWidget *host)
{
    S.tbSetup = new QTabWidget(host);
    S.tbSetup->setObjectName(QStringLiteral("tbSetup"));
    S.tbSetup->hide();

    // Display Settings
    auto *display = new QWidget;
    auto *dl = new QVBoxLayout(display);
    auto *chamber = new QGroupBox(QStringLiteral("Chamber Display Settings"), display);
    auto *cg = new QGridLayout(chamber);
    const QStringList types { QStringLiteral("None"), QStringLiteral("Temperature"),
        QStringLiteral("Humidity"), QStringLiteral("Pressure") };
    S.cboCH1Type = new QComboBox(chamber);
    S.cboCH1Type->setObjectName(QStringLiteral("cboCH1Type"));
    S.cboCH2Type = new QComboBox(chamber);
    S.cboCH2Type->setObjectName(QStringLiteral("cboCH2Type"));
    S.cboCH1Type->addItems(types);
    S.cboCH2Type->addItems(types);
    auto *ch1Type = new QLabel(QStringLiteral("Channel 1 Type"), chamber);
    auto *ch2Type = new QLabel(QStringLiteral("Channel 2 Type"), chamber);
    ch1Type->setBuddy(S.cboCH1Type);
    ch2Type->setBuddy(S.cboCH2Type);
    cg->addWidget(ch1Type, 0, 0);
    cg->addWidget(S.cboCH1Type, 0, 1);
    cg->addWidget(ch2Type, 1, 0);
    cg->addWidget(S.cboCH2Type, 1, 1);
    auto *unit = new QGroupBox(QStringLiteral("Display Temperatures In:"), chamber);
    S.optCelcius = new QRadioButton(QStringLiteral("Celsius"), unit);
    S.optCelcius->setObjectName(QStringLiteral("optCelcius"));
    S.optFahrenheit = new QRadioButton(QStringLiteral("Fahrenheit"), unit);
    S.optFahrenheit->setObjectName(QStringLiteral("optFahrenheit"));
    auto *ul = new QVBoxLayout(unit);
    ul->addWidget(S.optCelcius);
    ul->addWidget(S.optFahrenheit);
    cg->addWidget(unit, 2, 0, 1, 2);
    dl->addWidget(chamber);
    auto *note0 = new QLabel(kNote, display);
    note0->setWordWrap(true);
    dl->addWidget(note0);
    dl->addStretch();
    S.tbSetup->addTab(display, QStringLiteral("Display Settings"));

    // Step Limits
    auto *limits = new QWidget;
    auto *ll = new QVBoxLayout(limits);
    auto *global = new QGroupBox(QStringLiteral("Global Step Limits"), limits);
    auto *gl = new QVBoxLayout(global);
    S.SSTab1 = new QTabWidget(global);
    S.SSTab1->setObjectName(QStringLiteral("SSTab1"));
    gl->addWidget(S.SSTab1);

    S.chkSPAllowCH1 = flag(nullptr, "chkSPAllowCH1", QStringLiteral("Allow Channel 1"));
    S.chkSPAllowCH2 = flag(nullptr, "chkSPAllowCH2", QStringLiteral("Allow Channel 2"));
    S.chkSPAllowEvents = flag(nullptr, "chkSPAllowEvents", QStringLiteral("Allow Events"));
    S.txtCH1SPMin = limitBox(nullptr, "txtCH1SPMin", 7);
    S.txtCH1SPMax = limitBox(nullptr, "txtCH1SPMax", 7);
    S.txtCH2SPMin = limitBox(nullptr, "txtCH2SPMin", 7);
    S.txtCH2SPMax = limitBox(nullptr, "txtCH2SPMax", 7);
    S.txtSPRHMin = limitBox(nullptr, "txtSPRHMin", 3);
    S.txtSPRHMax = limitBox(nullptr, "txtSPRHMax", 3);
    QWidget *ramp = page({ S.chkSPAllowCH1, S.chkSPAllowCH2, S.chkSPAllowEvents,
        ranges(nullptr, QStringLiteral("Allowable Ramp Ranges"),
            { { QStringLiteral("Channel 1 Setpoint"), S.txtCH1SPMin, S.txtCH1SPMax },
                { QStringLiteral("Channel 2 Setpoint"), S.txtCH2SPMin, S.txtCH2SPMax },
                { QStringLiteral("Ramp Hours"), S.txtSPRHMin, S.txtSPRHMax } }) });
    S.chkSPAllowCH1->hide();
    S.SSTab1->addTab(ramp, QStringLiteral("Ramp"));

    S.chkWFAllowCH1 = flag(nullptr, "chkWFAllowCH1", QStringLiteral("Allow Channel 1"));
    S.chkWFAllowCH2 = flag(nullptr, "chkWFAllowCH2", QStringLiteral("Allow Channel 2"));
    S.chkWFAllowExtEvent = flag(nullptr, "chkWFAllowExtEvent", QStringLiteral("Allow External Event"));
    S.txtCH1WFMin = limitBox(nullptr, "txtCH1WFMin", 7);
    S.txtCH1WFMax = limitBox(nullptr, "txtCH1WFMax", 7);
    S.txtCH2WFMin = limitBox(nullptr, "txtCH2WFMin", 7);
    S.txtCH2WFMax = limitBox(nullptr, "txtCH2WFMax", 7);
    S.txtWFRHMin = limitBox(nullptr, "txtWFRHMin", 3);
    S.txtWFRHMax = limitBox(nullptr, "txtWFRHMax", 3);
    QWidget *hold = page({ S.chkWFAllowCH1, S.chkWFAllowCH2, S.chkWFAllowExtEvent,
        ranges(nullptr, QStringLiteral("Allowable Hold Ranges"),
            { { QStringLiteral("Channel 1 Setpoint"), S.txtCH1WFMin, S.txtCH1WFMax },
                { QStringLiteral("Channel 2 Setpoint"), S.txtCH2WFMin, S.txtCH2WFMax },
                { QStringLiteral("Hold Hours"), S.txtWFRHMin, S.txtWFRHMax } }) });
    S.chkWFAllowCH1->hide();
    S.SSTab1->addTab(hold, QStringLiteral("Hold"));

    S.txtJumpCountMin = limitBox(nullptr, "txtJumpCountMin", 3);
    S.txtJumpCountMax = limitBox(nullptr, "txtJumpCountMax", 3);
    auto *jump = new QWidget;
    auto *jg = new QGridLayout(jump);
    auto *jumpMin = new QLabel(QStringLiteral("Minimum Jump Count"), jump);
    auto *jumpMax = new QLabel(QStringLiteral("Maximum Jump Count"), jump);
    jumpMin->setBuddy(S.txtJumpCountMin);
    jumpMax->setBuddy(S.txtJumpCountMax);
    jg->addWidget(jumpMin, 0, 0);
    jg->addWidget(S.txtJumpCountMin, 0, 1);
    jg->addWidget(jumpMax, 1, 0);
    jg->addWidget(S.txtJumpCountMax, 1, 1);
    jg->setRowStretch(2, 1);
    S.SSTab1->addTab(jump, QStringLiteral("Jump"));

    S.chkAllowAutoStart = flag(nullptr, "chkAllowAutoStart", QStringLiteral("Allow AutoStart Step"));
    S.txtASDayMin = limitBox(nullptr, "txtASDayMin", 3);
    S.txtASDayMax = limitBox(nullptr, "txtASDayMax", 3);
    S.txtASHourMin = limitBox(nullptr, "txtASHourMin", 3);
    S.txtASHourMax = limitBox(nullptr, "txtASHourMax", 3);
    S.SSTab1->addTab(page({ S.chkAllowAutoStart,
                         ranges(nullptr, QStringLiteral("AutoStart Ranges"),
                             { { QStringLiteral("Autostart Days"), S.txtASDayMin, S.txtASDayMax },
                                 { QStringLiteral("Autostart Hours"), S.txtASHourMin, S.txtASHourMax } }) }),
        QStringLiteral("Start"));

    ll->addWidget(global);
    auto *note1 = new QLabel(kNote, limits);
    note1->setWordWrap(true);
    ll->addWidget(note1);
    ll->addStretch();
    S.tbSetup->addTab(limits, QStringLiteral("Step Limits"));

    connect(S.tbSetup, &QTabWidget::currentChanged, this, [this](int) { tbSetup_Click(m_setupTab); });
    setupEnableRules();
}

void frmProfile::setupEnableRules()
{
    const std::initializer_list<std::tuple<QCheckBox *, QList<QLineEdit *>, const char *>> rules {
        { S.chkSPAllowCH1, { S.txtCH1SPMin, S.txtCH1SPMax }, "frmProfile.chkSPAllowCH1.Click" },
        { S.chkSPAllowCH2, { S.txtCH2SPMin, S.txtCH2SPMax }, "frmProfile.chkSPAllowCH2.Click" },
        { S.chkWFAllowCH1, { S.txtCH1WFMin, S.txtCH1WFMax }, "frmProfile.chkWFAllowCH1.Click" },
        { S.chkWFAllowCH2, { S.txtCH2WFMin, S.txtCH2WFMax }, "frmProfile.chkWFAllowCH2.Click" },
        { S.chkAllowAutoStart, { S.txtASDayMin, S.txtASDayMax, S.txtASHourMin, S.txtASHourMax },
            "frmProfile.chkAllowAutoStart.Click" },
    };
    for (const auto &[check, boxes, source] : rules) {
        const QList<QLineEdit *> governed = boxes;
        const char *where = source;
        QCheckBox *c = check;
        connect(c, &QCheckBox::stateChanged, this, [this, c, governed, where] {
            try {
                for (QLineEdit *b : governed)
                    b->setEnabled(c->checkState() == Qt::Checked);
            } catch (const std::exception &e) {
                report(this, e, where);
            }
        });
    }
}

namespace
{

struct TempBox {
    QLineEdit *box;
    float ProfileLimitsType::*field;
    qint16 channel;
};
struct IntBox {
    QLineEdit *box;
    qint16 ProfileLimitsType::*field;
    bool noNegative;
};
struct FlagBox {
    QCheckBox *box;
    bool ProfileLimitsType::*field;
};

std::vector<TempBox> tempBoxes(const SetupPageControls &S)
{
    return { { S.txtCH1SPMin, &ProfileLimitsType::SPCH1Min, 1 },
        { S.txtCH1SPMax, &ProfileLimitsType::SPCH1Max, 1 },
        { S.txtCH2SPMin, &ProfileLimitsType::SPCH2Min, 2 },
        { S.txtCH2SPMax, &ProfileLimitsType::SPCH2Max, 2 },
        { S.txtCH1WFMin, &ProfileLimitsType::WFCH1Min, 1 },
        { S.txtCH1WFMax, &ProfileLimitsType::WFCH1Max, 1 },
        { S.txtCH2WFMin, &ProfileLimitsType::WFCH2Min, 2 },
        { S.txtCH2WFMax, &ProfileLimitsType::WFCH2Max, 2 } };
}

std::vector<IntBox> intBoxes(const SetupPageControls &S)
{
    return { { S.txtSPRHMin, &ProfileLimitsType::SPHourMin, true },
        { S.txtSPRHMax, &ProfileLimitsType::SPHourMax, true },
        { S.txtWFRHMin, &ProfileLimitsType::WFHourMin, true },
        { S.txtWFRHMax, &ProfileLimitsType::WFHourMax, true },
        { S.txtJumpCountMin, &ProfileLimitsType::JLCountMin, false },
        { S.txtJumpCountMax, &ProfileLimitsType::JLCountMax, false },
        { S.txtASDayMin, &ProfileLimitsType::ASDaysMin, false },
        { S.txtASDayMax, &ProfileLimitsType::ASDaysMax, false },
        { S.txtASHourMin, &ProfileLimitsType::ASHourMin, true },
        { S.txtASHourMax, &ProfileLimitsType::ASHourMax, true } };
}

std::vector<FlagBox> flagBoxes(const SetupPageControls &S)
{
    return { { S.chkSPAllowCH1, &ProfileLimitsType::SPAllowCH1 },
        { S.chkSPAllowCH2, &ProfileLimitsType::SPAllowCH2 },
        { S.chkSPAllowEvents, &ProfileLimitsType::SPAllowEvents },
        { S.chkWFAllowCH1, &ProfileLimitsType::WFAllowCH1 },
        { S.chkWFAllowCH2, &ProfileLimitsType::WFAllowCH2 },
        { S.chkWFAllowExtEvent, &ProfileLimitsType::WFAllowEvent },
        { S.chkAllowAutoStart, &ProfileLimitsType::ASAllowStart } };
}

} // namespace

void frmProfile::RefreshLimits()
{
    try {
        m_blnRecordChanges = false;
        for (const FlagBox &f : flagBoxes(S))
            f.box->setCheckState(ProfileLimits.*f.field ? Qt::Checked : Qt::Unchecked);
        for (const TempBox &t : tempBoxes(S))
            t.box->setText(NumberText(DisplayValue(Display, ProfileLimits.*t.field, t.channel)));
        for (const IntBox &i : intBoxes(S))
            i.box->setText(QString::number(ProfileLimits.*i.field));
        m_blnRecordChanges = true;
    } catch (const std::exception &e) {
        report(this, e, "frmProfile.RefreshLimits");
    }
}

namespace
{

// What a temperature box stands for: its number, read in the unit shown, kept to one decimal.
float boxTemperature(frmProfile &editor, const QLineEdit *box, qint16 channel)
{
    const float internal = editor.ConvertTempToInternal(NumberText(Val(box->text())), channel);
    return float(RoundHalfEven(double(internal), 1));
}

} // namespace

bool frmProfile::CheckLimitChanges()
{
    try {
        for (const FlagBox &f : flagBoxes(S))
            if ((f.box->checkState() == Qt::Checked) != ProfileLimits.*f.field)
                return true;
        for (const TempBox &t : tempBoxes(S))
            if (boxTemperature(*this, t.box, t.channel) != ProfileLimits.*t.field)
                return true;
        for (const IntBox &i : intBoxes(S))
            if (CheckedInt16(Val(i.box->text())) != ProfileLimits.*i.field)
                return true;
        return false;
    } catch (const std::exception &e) {
        report(this, e, "frmProfile.CheckLimitChanges");
        return false;
    }
}

bool frmProfile::copyPageToLimits()
{
    ProfileLimitsType l = ProfileLimits;
    for (const FlagBox &f : flagBoxes(S))
        l.*f.field = f.box->checkState() == Qt::Checked;
    for (const TempBox &t : tempBoxes(S))
        l.*t.field = boxTemperature(*this, t.box, t.channel);
    for (const IntBox &i : intBoxes(S)) {
        const qint16 v = CheckedInt16(Val(i.box->text()));
        l.*i.field = i.noNegative && v < 0 ? qint16(0) : v;
    }
    ProfileLimits = l;
    return true;
}

void frmProfile::OnSetupApply()
{
    try {
        QStringList failures;
        if (CheckLimitChanges()) {
            copyPageToLimits();
            if (!WriteProfileLimits())
                failures << m_lastWriteError;
        }
        Display.CH1Type = qint16(S.cboCH1Type->currentIndex());
        Display.CH2Type = qint16(S.cboCH2Type->currentIndex());
        Display.ShowCelcius = S.optCelcius->isChecked();
        RefreshLimits();
        QString error;
        if (!WriteDisplaySection(ProfilerIniPath(), m_chamberId, Display, &error))
            failures << error;
        // However many keys failed, the operator hears of it once for this Apply.
        if (!failures.isEmpty())
            reportWriteFailure(QStringLiteral("frmProfile.OnSetupApply"), failures.first());
        RedrawProgramList(true);
        const qint16 current = m_currentTag.isEmpty() ? 0 : currentStepNumber();
        if (current > 0 && current <= ProgList->topLevelItemCount())
            selectRow(current, false);
        UpdateStepData();
    } catch (const std::exception &e) {
        report(this, e, "frmProfile.OnSetupApply");
    }
}

void frmProfile::OnSetupCancel()
{
    const QPointer<QWidget> before = focusWidget();
    try {
        S.tbSetup->hide();
        ProgList->show();
        if (m_intHiddenPanel != -1)
            P.frmStepData[size_t(m_intHiddenPanel)]->show();
        setButtons({ "TB_SETUP", "TB_GRAPH", "TB_ADD_RAMP", "TB_HOLD", "TB_LOOP", "TB_START", "TB_STOP",
                       "TB_DELETE", "TB_SPACE3", "TB_SPACE4", "TB_SPACE5", "TB_NEW", "TB_OPEN", "TB_SAVE",
                       "TB_SAVEAS", "TB_SPACE2", "TB_INSERT" },
            true);
        setButtons({ "TB_EDITMODE", "TB_EXTENTS", "TB_OK", "TB_CANCEL", "TB_APPLY" }, false, ProgList);
        Form_Resize();
        focusAfterSwap(before, ProgList);
    } catch (const std::exception &e) {
        report(this, e, "frmProfile.OnSetupCancel");
    }
}

void frmProfile::OnSetupOK()
{
    try {
        OnSetupApply();
        OnSetupCancel();
    } catch (const std::exception &e) {
        report(this, e, "frmProfile.OnSetupOK");
    }
}
