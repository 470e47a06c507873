#include <gtest/gtest.h>

#include "wizards/WizardFrame.h"

namespace
{

// A four-step wizard whose checks and Finish answer what the test sets.
class TestWizard : public WizardFrame
{
public:
    TestWizard()
        : WizardFrame(3, 4)
    {
    }
    qint32 checkCode = 0;
    qint32 finishCode = 0;
    QStringList log;

    void Start()
    {
        PResetCodeTables(1028);
        PHideAllPages();
        PGotoStep(0);
    }
    void SkipNextPrompt() { m_blnSkipPrompt = true; }

protected:
    qint32 FCheckStep() override
    {
        log << QStringLiteral("check %1").arg(Step());
        return checkCode;
    }
    qint32 FFinish() override
    {
        m_blnSkipPrompt = true;
        if (finishCode == 0)
            PGotoStep(0);
        return finishCode;
    }
    qint32 EnterStep(int n) override
    {
        if (n == LastStep())
            m_blnFinishEnabled = true;
        return n == 0 ? 0 : 10 + n;
    }
    std::optional<QString> MessageText(qint32 code) const override
    {
        if (code == 0)
            return QStringLiteral("prompt");
        if (code == 1500)
            return QStringLiteral("refused");
        return std::nullopt;
    }
};

struct Buttons {
    bool back, next, finish;
    bool operator==(const Buttons &) const = default;
};
Buttons Nav(const TestWizard &w)
{
    return { w.BackEnabled(), w.NextEnabled(), w.FinishEnabled() };
}

} // namespace

TEST(WizardFrame, buttonsFollowTheStepAndFinishOnlyOnTheLast)
{
    TestWizard w;
    w.Start();
    EXPECT_EQ(Nav(w), (Buttons { false, true, false }));
    EXPECT_EQ(w.StatusCaption(), QStringLiteral(" prompt"));
    w.NavClick(2);
    EXPECT_EQ(w.Step(), 1);
    EXPECT_EQ(w.VisiblePage(), 1);
    EXPECT_EQ(Nav(w), (Buttons { true, true, false }));
    w.NavClick(2);
    w.NavClick(2);
    EXPECT_EQ(w.Step(), 3);
    EXPECT_EQ(Nav(w), (Buttons { true, false, true }));
    w.NavClick(2); // Next is disabled on the last step: no check runs
    EXPECT_EQ(w.log.size(), 3);
    w.NavClick(1);
    EXPECT_EQ(w.Step(), 2);
    EXPECT_EQ(Nav(w), (Buttons { true, true, false }));
    EXPECT_EQ(w.log.size(), 3); // Back checks nothing
}

TEST(WizardFrame, deleteModeJumpsBetweenFirstAndLastStep)
{
    TestWizard w;
    w.setControlMode(wmDelete);
    w.Start();
    w.NavClick(2);
    EXPECT_EQ(w.Step(), 3);
    w.NavClick(1);
    EXPECT_EQ(w.Step(), 0);
}

TEST(WizardFrame, statusLineTextsAndTonesByCodeRange)
{
    TestWizard w;
    w.Start();
    w.checkCode = 1500;
    w.NavClick(2);
    EXPECT_EQ(w.Step(), 0);
    EXPECT_EQ(w.StatusCaption(), QStringLiteral(" refused"));
    EXPECT_EQ(w.StatusTone(), WizardTone::Error);

    struct Case {
        qint32 code;
        WizardTone tone;
        const char *text;
    };
    const Case cases[] = {
        { 999, WizardTone::Prompt, "Undefined error code - 999" },
        { 1000, WizardTone::Error, "Undefined error code - 1000" },
        { 1999, WizardTone::Error, "Undefined error code - 1999" },
        { 2000, WizardTone::Success, "Undefined error code - 2000" },
        { 2999, WizardTone::Success, "Undefined error code - 2999" },
        { 3000, WizardTone::Prompt, "Undefined error code - 3000" },
        { -1, WizardTone::Prompt, "Undefined error code - -1" },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(w.FGetMessageText(c.code), QString::fromLatin1(c.text));
        EXPECT_EQ(w.StatusTone(), c.tone) << c.code;
    }

    // The next step switch shows its prompt in the window colours again.
    w.checkCode = 0;
    w.NavClick(2);
    EXPECT_EQ(w.StatusTone(), WizardTone::Prompt);
    EXPECT_EQ(w.StatusCaption(), QStringLiteral(" Undefined error code - 11"));
}

TEST(WizardFrame, finishShowsItsSuccessOnGreenInsteadOfTheFirstPrompt)
{
    for (qint16 mode : { wmDefine, wmEdit, wmDelete }) {
        TestWizard w;
        w.setControlMode(mode);
        w.Start();
        w.PGotoStep(3);
        w.NavClick(3);
        EXPECT_EQ(w.Step(), 0);
        const qint32 expected = mode == wmDefine ? 2000 : mode == wmEdit ? 2100 : 2200;
        EXPECT_EQ(w.StatusCaption(), QStringLiteral(" Undefined error code - %1").arg(expected));
        EXPECT_EQ(w.StatusTone(), WizardTone::Success);
    }
    // A failed Finish leaves the line blank at the next switch, once.
    TestWizard w;
    w.Start();
    w.PGotoStep(3);
    w.finishCode = 1500;
    w.NavClick(3);
    EXPECT_EQ(w.Step(), 3);
    EXPECT_TRUE(w.FinishEnabled());
    w.NavClick(1);
    EXPECT_EQ(w.StatusCaption(), QStringLiteral(" "));
    w.NavClick(1);
    EXPECT_EQ(w.StatusCaption(), QStringLiteral(" Undefined error code - 11"));
}

TEST(WizardFrame, selectionGateDecidesWhetherARowClickIsAChoice)
{
    // A list whose row handler records choices and deselections.
    class GateWizard : public TestWizard
    {
    public:
        QStringList events;

    protected:
        void OnRowClick(const QString &name, int row) override
        {
            events << (TakeChoice(name, row) ? QStringLiteral("choice %1").arg(row)
                                             : QStringLiteral("clear"));
        }
        void OnEmptyClick(const QString &) override { events << QStringLiteral("empty"); }
    };
    GateWizard w;
    WizList &l = w.List(QStringLiteral("lvw"));
    l.Add({ { QStringLiteral("1") }, 1 });
    l.Add({ { QStringLiteral("2") }, 2 });

    w.ListMouseDown(QStringLiteral("lvw"), true);
    w.ListItemClick(QStringLiteral("lvw"), 1, true);
    EXPECT_FALSE(l.gate);
    EXPECT_EQ(l.scrollTo, 1);
    // A click the handler's own work raises while the gate is down is no choice.
    w.ListItemClick(QStringLiteral("lvw"), 0, true);
    w.ListMouseUp(QStringLiteral("lvw"));
    w.ListItemClick(QStringLiteral("lvw"), 0, false); // not selected after the click
    w.ListMouseDown(QStringLiteral("lvw"), false);
    EXPECT_EQ(l.selected, -1);
    EXPECT_EQ(w.events, QStringList({ "choice 1", "clear", "clear", "empty" }));
    w.ListItemClick(QStringLiteral("lvw"), 5, true); // no such row: nothing
    EXPECT_EQ(w.events.size(), 4);
}
