// The profile editor and its dialogs as a screen reader meets them (AccessibleNames.h).
#include <QComboBox>

#include "AccessibleNames.h"
#include "EditorFixture.h"
#include "coreui/frmMsgBox.h"

namespace
{

using EditorNames = EditorFixture;

QString Lines(const QStringList &faults)
{
    return faults.join(u'\n');
}

} // namespace

// The step list with one step of each type, each step's panel shown, the set-up pages and the graph.
TEST_F(EditorNames, editorWithEveryStepPanelSetupPageAndGraph)
{
    frmProfile *e = editor();
    NameChanges heard;
    for (const char *key : { "TB_ADD_RAMP", "TB_HOLD", "TB_LOOP", "TB_START", "TB_STOP" })
        e->Toolbar1_ButtonClick(QLatin1String(key));
    for (int row = 1; row <= e->ProgList->topLevelItemCount(); ++row) {
        click(e, row);
        SCOPED_TRACE(row);
        EXPECT_EQ(Lines(AccessibleNameFaults(e)), QString());
    }
    // The step type box laid over a row is read by the column it edits.
    e->MnuPopupChange_Click();
    ASSERT_TRUE(e->cbStepType->isVisible());
    EXPECT_EQ(Lines(AccessibleNameFaults(e)), QString()) << "the step type box";
    e->cbStepType_KeyDown(27);
    e->Toolbar1_ButtonClick(QStringLiteral("TB_SETUP"));
    EXPECT_EQ(Lines(AccessibleNameFaultsOnEveryPage(e)), QString());
    e->Toolbar1_ButtonClick(QStringLiteral("TB_CANCEL"));
    e->Toolbar1_ButtonClick(QStringLiteral("TB_GRAPH"));
    EXPECT_EQ(Lines(AccessibleNameFaults(e)), QString());
    EXPECT_EQ(Lines(heard.Repeats()), QString()) << "each redraw tells only what changed";
}

TEST_F(EditorNames, saveAndOpenDialogs)
{
    for (bool save : { true, false }) {
        SCOPED_TRACE(save);
        frmOpen dialog;
        dialog.isSave(save);
        dialog.setFolder(home->path());
        dialog.show();
        EXPECT_EQ(Lines(AccessibleNameFaults(&dialog)), QString());
    }
}

TEST_F(EditorNames, messageDialog)
{
    frmMsgBox box;
    box.Title = QStringLiteral("Profile Editor");
    box.Prompt = QStringLiteral("Save the changes?");
    box.Buttons = 3; // Yes, No and Cancel
    box.SetupMsgbox();
    box.show();
    EXPECT_EQ(Lines(AccessibleNameFaults(&box)), QString());
}
