#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QPointer>

#include "TestSupport.h"
#include "chamber/ChamberWindowModel.h"
#include "chamberui/ChamberProfileEditor.h"
#include "core/clsChamber.h"
#include "profiles/frmOpen.h"

// The chamber window's editor is a real frmProfile for the window's chamber: a hidden one lets the
// operator pick the file a download takes, and goes without a window left behind.
TEST(ChamberProfileEditor, aHiddenEditorReadsTheChambersProfileFile)
{
    TempProgramFolder home(false);
    {
        // The chamber's editor settings: channel 1 in Fahrenheit, so the file's 77 F reads as 25 C.
        QFile f(home.file(QStringLiteral("hot.tvp")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("= QYVINFO 1 0 0 1\r\n=STP 0 1 0  770 -10000 0 0 0 0 0 0 0 0 0 0 0 -10000\r\n");
    }
    auto record = std::make_shared<clsChamber>();
    record->setChamberID(9);
    record->setChamberName(QStringLiteral("OVEN B"));
    record->setChamberMode(1);
    ChamberWindowModel window;
    window.DBChamberSet(record);

    QStringList answers { QString(), home.file(QStringLiteral("hot.tvp")) };
    FOpenDialogSetHook([&answers](bool) { return answers.isEmpty() ? QString() : answers.takeFirst(); });
    auto editor = std::make_unique<ChamberProfileEditor>(window);
    QPointer<frmProfile> form = editor->Editor();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->ChamberID(), 9);
    EXPECT_EQ(form->ChamberName(), window.ChamberName());
    EXPECT_EQ(form->ChamberMode(), 1);

    EXPECT_FALSE(editor->OpenProfile()) << "the operator cancelled the dialog";
    EXPECT_FALSE(editor->ProfileReady());
    ASSERT_TRUE(editor->OpenProfile());
    EXPECT_TRUE(editor->ProfileReady());
    EXPECT_TRUE(editor->ProfileData().startsWith(QStringLiteral("1,0,25,-1000,")));
    EXPECT_EQ(editor->ProfileName(), home.file(QStringLiteral("hot.tvp")));
    EXPECT_FALSE(editor->Visible());

    editor.reset();
    FOpenDialogSetHook({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}
