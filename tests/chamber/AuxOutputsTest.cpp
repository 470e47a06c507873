#include <gtest/gtest.h>

#include "ChamberRig.h"

namespace
{

struct AuxOutputs : ChamberRig {
    ControlStore &C() { return w->Controls(); }
    QString Group(int g) { return C().Caption(QStringLiteral("lblAuxGrp"), g); }
    QString Marks(int g)
    {
        QStringList m;
        for (int i = 0; i < 4; ++i)
            m << C().Caption(QStringLiteral("lblAux%1Cap").arg(g), i);
        return m.join(u' ');
    }
    QString Boxes(int g)
    {
        QString b;
        for (int i = 0; i < 4; ++i) {
            const ControlState &c = C().Get(QStringLiteral("chkAux%1").arg(g), i);
            b += c.value == 1 ? (c.enabled ? u'X' : u'x') : (c.enabled ? u'O' : u'o');
        }
        return b;
    }
};

} // namespace

TEST_F(AuxOutputs, editTickAndSendAGroup)
{
    Commands(8,
        { { 899, QStringLiteral(":R? 899:1:899") }, { 817, {}, QStringLiteral(":W 817,#:1:WRITE"), true } });
    Load(8);
    EXPECT_EQ(Boxes(1), "oooo"); // view mode: the controller's value, not the operator's

    w->cmdAuxMod_Click(817);
    EXPECT_EQ(Line(), "  Chamber must be communicating to use this function, connect to a chamber first.");
    EXPECT_EQ(C().Caption(QStringLiteral("cmdAuxMod"), 817), "Edit Aux 1");
    EXPECT_EQ(w->Cntrlr().AuxOut1Mode(), 1);

    Connect();
    w->cmdAuxMod_Click(817);
    EXPECT_EQ(C().Caption(QStringLiteral("cmdAuxMod"), 817), "Set Aux 1");
    EXPECT_EQ(w->Cntrlr().AuxOut1Mode(), 2);
    EXPECT_EQ(Boxes(1), "OOOO");
    w->PSetAuxBox(1, 0, true);
    w->PSetAuxBox(1, 2, true);
    EXPECT_EQ(Group(1), "5");
    EXPECT_EQ(Marks(1), "&1 - &3 -");
    w->cmdAuxMod_Click(817);
    EXPECT_EQ(Sent(), QStringList({ "1:W 817,5:1:WRITE" }));
    EXPECT_EQ(C().Caption(QStringLiteral("cmdAuxMod"), 817), "Edit Aux 1");
    EXPECT_EQ(w->Cntrlr().AuxOut1Mode(), 1);
    EXPECT_EQ(Boxes(1), "xoxo");

    // Cancel puts every group back to view, whichever was being edited.
    w->cmdAuxMod_Click(818);
    w->cmdAuxMod_Click(819);
    w->cmdAuxMod_Click(0);
    for (int g = 1; g <= 3; ++g) {
        EXPECT_EQ(C().Caption(QStringLiteral("cmdAuxMod"), 816 + g), QStringLiteral("Edit Aux %1").arg(g));
        EXPECT_EQ(Boxes(g).toLower(), Boxes(g));
    }
    EXPECT_EQ(w->Cntrlr().AuxOut2Mode(), 1);
    EXPECT_EQ(w->Cntrlr().AuxOut3Mode(), 1);
    EXPECT_TRUE(Sent().isEmpty());
}

TEST_F(AuxOutputs, controllerValuesShowAsBoxes)
{
    Load(8);
    w->PSetAuxGroup(2, 10);
    EXPECT_EQ(Boxes(2), "oxox");
    EXPECT_EQ(Group(2), "10");
    EXPECT_EQ(Marks(2), "- &2 - &4");
    for (int bad : { 16, -1 }) {
        w->PSetAuxGroup(2, bad);
        EXPECT_EQ(Boxes(2), "oxox");
    }
    w->PSetAuxGroup(2, 8);
    EXPECT_EQ(Group(2), "8");
    // A group value below a box's weight never goes negative.
    C().SetCaption(QStringLiteral("lblAuxGrp"), 2, QStringLiteral("3"));
    w->PSetAuxBox(2, 3, false);
    EXPECT_EQ(Group(2), "0");

    w->PEnableAuxFrames(false);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(C().Get(QStringLiteral("fraAux"), i).enabled);
    w->PAuxHighlight(QStringLiteral("chkAux3"), 1, true);
    EXPECT_EQ(C().Get(QStringLiteral("chkAux3"), 1).backColor, 0x00FF00u);
    w->PAuxHighlight(QStringLiteral("chkAux3"), 1, false);
    EXPECT_EQ(C().Get(QStringLiteral("chkAux3"), 1).backColor, kOleSysButtonFace);
}
