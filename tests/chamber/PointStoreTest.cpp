#include <gtest/gtest.h>

#include <QSignalSpy>

#include "chamber/ControlStore.h"
#include "chamber/PointStore.h"
#include "chamber/panels/PanelTable.h"
#include "platform/RuntimeErrors.h"

namespace
{

// The number of the error an action raises, or 0.
template <typename F> qint32 ErrorOf(F f)
{
    try {
        f();
    } catch (...) {
        return FCaughtRuntimeError().Number();
    }
    return 0;
}

struct Window {
    ControlStore controls;
    PointStore points { controls };
    Window() { PBuildPanels(controls); }
};

} // namespace

TEST(PointStore, pointsOfEveryModelExistAndUnknownCodesRaiseMissingControl)
{
    Window w;
    // Every model's panel is in every window: a code routed to another model's decoder finds it.
    EXPECT_EQ(w.points.Data(106), "0");
    EXPECT_EQ(w.points.ButtonCaption(106), "&Change");
    EXPECT_EQ(w.points.Caption(807), "Actual");
    EXPECT_TRUE(w.points.HasButton(324));
    EXPECT_FALSE(w.points.HasDisp(350));
    // Codes no panel defines raise the old runtime's missing-control error, with the index in the text.
    EXPECT_EQ(ErrorOf([&] { w.points.SetDisp(841, QStringLiteral("x")); }), 340);
    EXPECT_EQ(ErrorOf([&] { w.points.SetButtonEnabled(305 + 1000, true); }), 340);
    EXPECT_EQ(ErrorOf([&] { (void)w.points.Disp(350); }), 340);
    try {
        w.points.SetData(899, QStringLiteral("1"));
        FAIL();
    } catch (const RuntimeError &e) {
        EXPECT_EQ(e.Description(), "Control array element '899' doesn't exist");
    }
}

TEST(PointStore, writesAreSignalledAndReadBack)
{
    Window w;
    QSignalSpy changed(&w.controls, &ControlStore::ControlChanged);
    w.points.SetData(305, QStringLiteral("25.5abc"));
    w.points.SetDisp(305, QStringLiteral("25.5 \u00B0C"));
    w.points.SetDispBack(305, kOleGreen);
    EXPECT_DOUBLE_EQ(w.points.DataValue(305), 25.5);
    EXPECT_EQ(w.points.Disp(305), QStringLiteral("25.5 \u00B0C"));
    EXPECT_EQ(w.points.DispBack(305), kOleGreen);
    ASSERT_EQ(changed.count(), 3);
    EXPECT_EQ(changed.at(0).at(0).toString(), "lblData");
    EXPECT_EQ(changed.at(2).at(1).toInt(), 305);
}

TEST(PanelTables, everyModelHasItsPanelPiecesAndSlotsPointAtDisplays)
{
    Window w;
    for (const PanelTable *t : AllPanelTables()) {
        const int n = t->interfaceId();
        SCOPED_TRACE(n);
        EXPECT_EQ(FPanelTable(n), t);
        EXPECT_EQ(w.controls.Caption(QStringLiteral("fraCntrl"), n),
            QString::fromLatin1(FControllerModel(n).panelCaption));
        EXPECT_TRUE(w.controls.HasPanel(QStringLiteral("stsChamber"), n, QStringLiteral("Program")));
        EXPECT_TRUE(w.controls.HasToolButton(QStringLiteral("tbrChamber"), n, QStringLiteral("Connect")));
        EXPECT_EQ(
            w.controls.Get(QStringLiteral("tbInfoDisp"), n).tabs.size(), qsizetype(t->eventTabs.size()));
        for (qint16 code : { t->channels.ch1SP, t->channels.ch1PV, t->channels.ch2SP, t->channels.ch2PV })
            if (code >= 0)
                EXPECT_TRUE(w.points.HasDisp(code)) << code;
        // Every point lies in its own model's range.
        for (const PanelPoint &p : t->points)
            EXPECT_EQ(p.code / 100, n) << p.code;
    }
    EXPECT_EQ(FPanelTable(9), nullptr);
    // Only the Tavrel 3 switches two channels from its tool bar.
    EXPECT_EQ(w.controls.ToolButton(QStringLiteral("tbrChamber"), 1, QStringLiteral("On")).caption, "ON - 1");
    EXPECT_TRUE(w.controls.HasToolButton(QStringLiteral("tbrChamber"), 1, QStringLiteral("Off2")));
    EXPECT_FALSE(w.controls.HasToolButton(QStringLiteral("tbrChamber"), 3, QStringLiteral("Off2")));
}

TEST(PanelTables, everyParentIsDeclaredBeforeItsChildren)
{
    QSet<QString> seen { QStringLiteral("sstChamberInfo|-2") };
    for (const PanelEntry &e : FWindowEntries()) {
        if (!e.parent.isEmpty())
            EXPECT_TRUE(seen.contains(e.parent + u'|' + QString::number(e.parentIndex)))
                << e.name.toStdString() << " " << e.index << " in " << e.parent.toStdString() << " "
                << e.parentIndex;
        seen.insert(e.name + u'|' + QString::number(e.index));
    }
}
