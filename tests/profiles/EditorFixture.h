/*
 * Test fixture for driving frmProfile editors. SetUp gives each test a new program folder and
 * installs hooks so that message boxes and open dialogs are answered from the fixture's own
 * queues. Editors made through editor() are recorded, and TearDown deletes them before removing
 * both hooks. The static helpers read the step list as 1-based rows of cell texts, click rows with
 * real mouse events, and report which step-data panel is visible.
 */
#pragma once
// Editors on a fresh program folder, with every question and file dialog answered by the test: each
// question is kept as "title|prompt|buttons" and answered from a queue (the first button when the
// queue is empty); each file dialog takes the next path of its queue (a null text cancels).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QFile>
#include <QPointer>
#include <QTreeWidget>

#include <deque>
#include <memory>

#include "OpenDialogQueue.h"
#include "TestSupport.h"
#include "coreui/frmMsgBox.h"
#include "profilemodel/ProfilerIni.h"
#include "profiles/frmOpen.h"
#include "profiles/frmProfile.h"

struct EditorFixture : ::testing::Test {
    std::unique_ptr<TempProgramFolder> home;
    QStringList questions;
    std::deque<qint16> answers;
    std::deque<QString> files;
    QList<QPointer<frmProfile>> editors;
    // Runs inside the hook after the question is recorded and before an answer is taken, so a test
    // can act while the question is up.
    std::function<void()> duringQuestion;

    void SetUp() override
    {
        home = std::make_unique<TempProgramFolder>(false);
        FMsgBoxSetHook([this](const QString &title, const QString &prompt, qint16 buttons) -> qint16 {
            questions << title + u'|' + prompt + u'|' + QString::number(buttons);
            if (duringQuestion)
                duringQuestion();
            if (!answers.empty()) {
                const qint16 a = answers.front();
                answers.pop_front();
                return a;
            }
            // With the queue empty, the answer depends on the low three bits of buttons: 3 or 4
            // give 6, 5 gives 2, and anything else gives 1. For example, buttons 0x24 & 7 = 4, so
            // the answer is 6.
            switch (buttons & 7) {
            case 3:
            case 4:
                return 6;
            case 5:
                return 2;
            default:
                return 1;
            }
        });
        AnswerOpenDialogsFrom(files);
    }

    void TearDown() override
    {
        // Editors that were already destroyed leave a null QPointer, and delete on null does
        // nothing.
        for (const QPointer<frmProfile> &e : editors)
            delete e.data();
        FMsgBoxSetHook({});
        FOpenDialogSetHook({});
    }

    frmProfile *editor(
        qint32 id = 7, const QString &name = QStringLiteral("OVEN A"), qint32 mode = 5, bool show = true)
    {
        auto *e = new frmProfile;
        e->setChamberID(id);
        e->setChamberName(name);
        e->setChamberMode(mode);
        // Recorded so TearDown frees the editor. Passing show=false lets a test set the editor up
        // before it appears.
        editors << e;
        if (show)
            e->Show();
        return e;
    }

    // Delivers pending deleteLater events, so QPointers to closed editors become null.
    static void processDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QString file(const QString &name) const { return home->file(name); }
    QByteArray read(const QString &name) const { return home->read(name); }
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    static QStringList row(const frmProfile *e, int r)
    {
        QStringList cells;
        // Rows are 1-based, and a row out of range gives an empty list.
        const QTreeWidgetItem *item = e->ProgList->topLevelItem(r - 1);
        if (item)
            for (int c = 0; c < e->ProgList->columnCount(); ++c)
                cells << item->text(c);
        return cells;
    }
    static int selected(const frmProfile *e)
    {
        const auto items = e->ProgList->selectedItems();
        // Returns the 1-based row of the first selected item, or 0 when nothing is selected.
        return items.isEmpty() ? 0 : e->ProgList->indexOfTopLevelItem(items.first()) + 1;
    }
    // A click on a row as the operator makes it: the row is selected, then the editor hears of it.
    static void click(frmProfile *e, int r)
    {
        QTreeWidgetItem *item = e->ProgList->topLevelItem(r - 1);
        ASSERT_NE(item, nullptr);
        // Scrolls first so the click point falls inside the viewport.
        e->ProgList->scrollToItem(item);
        QTest::mouseClick(
            e->ProgList->viewport(), Qt::LeftButton, {}, e->ProgList->visualItemRect(item).center());
    }
    static QStringList types(const frmProfile *e)
    {
        QStringList out;
        for (int r = 1; r <= e->ProgList->topLevelItemCount(); ++r)
            out << row(e, r).value(1);
        return out;
    }
    static int visiblePanel(const frmProfile *e)
    {
        // Returns the first visible panel among the five, or -1 when none is visible.
        for (int i = 0; i < 5; ++i)
            if (e->P.frmStepData[size_t(i)]->isVisible())
                return i;
        return -1;
    }
};
