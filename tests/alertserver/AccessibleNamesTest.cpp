// Ovelin's window and its set-up pages and panels as a screen reader meets them (AccessibleNames.h).
#include <QTabWidget>

#include "AccessibleNames.h"
#include "SetupFixture.h"

namespace
{

class OvelinNames : public SetupFixture
{
protected:
    void TearDown() override { RegisterSetupPages({}); }
};

QString Lines(const QStringList &faults)
{
    return faults.join(u'\n');
}

} // namespace

TEST_F(OvelinNames, windowWithEverySetupPageAndPanel)
{
    emailRecipient(QStringLiteral("Ames"), QStringLiteral("Ann"), QStringLiteral("ann.ames@lab.example.com"));
    std::unique_ptr<frmFaxEmail> window;
    SetupWindow &setup = showWindow(window);
    SetupFrame &f = setup.state;
    NameChanges heard;
    const auto look = [&](const QString &where) {
        SCOPED_TRACE(where.toStdString());
        setup.render();
        EXPECT_EQ(Lines(AccessibleNameFaults(window.get())), QString());
    };
    for (int tab = 0; tab < window->SSTab1()->count(); ++tab) {
        f.setTab(tab);
        look(window->SSTab1()->tabText(tab));
    }
    // "Once Every" on shows the time lists each period lays out, Week all of them.
    f.setTab(5);
    for (int i = 0; i < 3; ++i)
        f.priority.setCheck(i, &PriorityFrame::chkOnceEvery, 1);
    for (const auto &[period, name] : { std::pair { &PriorityFrame::optHour, "Hour" },
             std::pair { &PriorityFrame::optDay, "Day" }, std::pair { &PriorityFrame::optWeek, "Week" } }) {
        for (int i = 0; i < 3; ++i)
            f.priority.chooseOption(i, period);
        look(QStringLiteral("Alarm Priority, once every ") + QLatin1String(name));
    }
    f.priority.cmdCancelPriority_Click();
    f.setTab(2);
    f.recipients.cmdNew_Click();
    look(QStringLiteral("contact panel"));
    f.recipients.cmdContactsCancel_Click();
    f.setTab(3);
    f.comm.cmdAdvSetup_Click();
    look(QStringLiteral("modem panel"));
    f.comm.cmdCancelModemSetup_Click();
    f.cmdStatus_Click();
    look(QStringLiteral("status panel"));
    f.cmdStatusClose_Click();
    engine->picMsgBoxVisible = true;
    look(QStringLiteral("notice"));
    // The window draws all its pages at each change: it tells a screen reader only what changed.
    EXPECT_EQ(heard.Repeats().join(u'\n'), QString());
}
