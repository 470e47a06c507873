// The step list: its columns and rows, the row selection that ties the list to the panels, the popup
// menu and the step commands (add, insert mode, delete, change type, copy, paste, add to end, move).
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>

#include <algorithm>
#include <optional>

#include "coreui/ModalRun.h"
#include "profilemodel/EditorError.h"
#include "profilemodel/StepListText.h"
#include "profiles/ProfileTexts.h"
#include "profiles/frmProfile.h"

namespace
{

void report(frmProfile *editor, const std::exception &e, const char *source)
{
    const EditorErrorInfo info = EditorErrorOf(e);
    editor->GenericError(info.number, info.description, QLatin1String(source));
}

[[noreturn]] void noSelection()
{
    throw EditorError(91, QStringLiteral("Object variable or With block variable not set"));
}

[[noreturn]] void listFull()
{
    throw EditorError(kErrIndexOutOfBounds, ProfileTexts::kFullList);
}

} // namespace

void frmProfile::RedrawProgramHeaders()
{
    try {
        ProgList->clear();
        ProgList->setColumnCount(9);
        ProgList->setHeaderLabels(StepListHeaders(Display));
        const QList<int> &widths = StepListColumnTwips();
        for (int c = 0; c < widths.size(); ++c)
            ProgList->setColumnWidth(c, Px(widths[c]));
    } catch (const std::exception &e) {
        report(this, e, "frmProfile.RedrawProgramHeaders");
    }
}

void frmProfile::RedrawProgramList(bool withHeaders)
{
    try {
        if (withHeaders)
            RedrawProgramHeaders();
        ProgList->clear();
        QList<QTreeWidgetItem *> rows;
        rows.reserve(m_list.StepCount());
        clsSTEP step;
        for (qint16 p = 1; p <= m_list.StepCount(); ++p) {
            m_list.GetStep(p, step);
            rows << new QTreeWidgetItem(StepRowCells(step, Display));
        }
        ProgList->addTopLevelItems(rows);
        // The columns keep at least their design widths and grow where the screen font needs more.
        const QList<int> &widths = StepListColumnTwips();
        for (int c = 0; c < widths.size(); ++c) {
            ProgList->resizeColumnToContents(c);
            ProgList->setColumnWidth(c, std::max(Px(widths[c]), ProgList->columnWidth(c)));
        }
        if (!m_currentTag.isEmpty()) {
            const int n = currentStepNumber();
            const int row = n <= 0 ? 1 : n;
            // A remembered number beyond the last row selects nothing.
            if (row <= ProgList->topLevelItemCount())
                selectRow(row, false);
        }
    } catch (const std::exception &e) {
        report(this, e, "frmProfile.RedrawProgramList");
    }
}

void frmProfile::selectRow(int row, bool scroll)
{
    if (row <= 0) {
        ProgList->clearSelection();
        return;
    }
    QTreeWidgetItem *item = ProgList->topLevelItem(row - 1);
    if (!item)
        throw EditorError(kErrIndexOutOfBounds, EditorErrorText(kErrIndexOutOfBounds));
    ProgList->setCurrentItem(item);
    item->setSelected(true);
    if (scroll)
        ProgList->scrollToItem(item);
}

int frmProfile::selectedRow() const
{
    const auto selected = ProgList->selectedItems();
    return selected.isEmpty() ? 0 : ProgList->indexOfTopLevelItem(selected.first()) + 1;
}

void frmProfile::ProgList_ItemClick(int row)
{
    try {
        bool applied = false;
        if (m_blnStepChanged) {
            const qint16 answer = ProfileMsgBox(
                QStringLiteral(
                    "You have made changes to the selected step.  You must save the changes before selecting "
                    "another step.  Do you want to save the changes?"),
                67, QStringLiteral("Save Step Changes?"));
            if (answer == 6) {
                cmdApply_Click(currentStoredStep().StepType(), 1);
                applied = true;
            } else if (answer == 7) {
                m_blnStepChanged = false;
            } else if (answer == 2) {
                selectRow(m_currentTag.isEmpty() ? 0 : currentStepNumber(), false);
                return;
            }
            if (m_blnStepChanged) {
                ProfileMsgBox(QStringLiteral("You must correct the step before choosing another one."), 64,
                    QStringLiteral("Cannot change step"));
                return;
            }
        }
        if (!ProgList->isEnabled()) {
            selectRow(currentStepNumber(), true);
            return;
        }
        if (!m_graphView) {
            clsSTEP step;
            m_list.GetStep(qint16(row), step);
            ShowStepData(step);
        }
        m_currentTag = QString::number(row);
        if (applied) {
            RedrawProgramList(false);
            selectRow(currentStepNumber(), false);
        }
    } catch (const std::exception &e) {
        report(this, e, "frmProfile.ProgList.ItemClick");
    }
}

void frmProfile::addStep(qint16 type, const char *source)
{
    try {
        cbStepType_KeyDown(27);
        if (type == clsSTEP::Ramp)
            MarkChanges(false);
        clsSTEP step;
        step.setStepType(type);
        if (type == clsSTEP::Ramp) {
            step.setArgs(0, 0);
            for (int e = 5; e <= 10; ++e)
                step.setArgs(e, 0);
        } else if (type == clsSTEP::Loop) {
            step.setArgs(17, 0);
            step.setArgs(18, 0);
        } else if (type == clsSTEP::Stop) {
            step.setArgs(22, 0);
        }
        qint16 position = 0;
        if (m_blnInsertMode && ProgList->topLevelItemCount() > 0) {
            const int selected = selectedRow();
            if (selected == 0)
                noSelection();
            // A full list takes nothing: no step is lost, and none that was not added becomes current.
            if (m_list.InsertStep(qint16(selected), step) == 0)
                listFull();
            position = qint16(selected);
        } else {
            position = m_list.AddStep(step);
            if (position < 1)
                listFull();
        }
        if (type != clsSTEP::Ramp)
            MarkChanges(false);
        RedrawProgramList(false);
        selectRow(position, true);
        clsSTEP shown;
        m_list.GetStep(position, shown);
        ShowStepData(shown);
        m_currentTag = QString::number(position);
    } catch (const std::exception &e) {
        report(this, e, source);
    }
}

void frmProfile::OnInsert()
{
    try {
        m_blnInsertMode = !m_blnInsertMode;
        QAction *button = m_tb["TB_INSERT"];
        button->setText(m_blnInsertMode ? QStringLiteral("Insert") : QStringLiteral("Add"));
        button->setToolTip(m_blnInsertMode ? QStringLiteral("Change from Insert Step mode to Add Step mode")
                                           : QStringLiteral("Change from Add Step mode to Insert Step mode"));
        button->setChecked(m_blnInsertMode);
        m_pnlMode->setText(
            m_blnInsertMode ? QStringLiteral("Insert Step Mode") : QStringLiteral("Add Step Mode"));
    } catch (const std::exception &e) {
        report(this, e, "frmProfile.OnInsert");
    }
}

void frmProfile::OnDelete()
{
    const QPointer<QWidget> before = focusWidget();
    try {
        cbStepType_KeyDown(27);
        hideAllPanels();
        const bool hadCurrent = !m_currentTag.isEmpty();
        const qint16 number = hadCurrent ? currentStepNumber() : 0;
        // Edits not applied belonged to the deleted step; they must never be applied to another one.
        if (m_list.DeleteStep(number) == 1)
            m_blnStepChanged = false;
        if (m_list.StepCount() > 0)
            m_currentTag = QString::number(hadCurrent ? number - 1 : -1);
        else
            m_currentTag.clear();
        RedrawProgramList(false);
        MarkChanges(false);
        focusAfterSwap(before, ProgList);
    } catch (const std::exception &e) {
        report(this, e, "frmProfile.OnDelete");
    }
}

void frmProfile::MnuPopupCopy_Click()
{
    try {
        if (m_currentTag.isEmpty())
            return;
        m_objCopiedStep = std::make_unique<clsSTEP>();
        m_list.GetStep(currentStepNumber(), *m_objCopiedStep);
        m_blnStepCopied = true;
    } catch (const std::exception &e) {
        report(this, e, "frmProfile.MnuPopupCopy.Click");
    }
}

void frmProfile::MnuPopupPaste_Click()
{
    try {
        if (m_currentTag.isEmpty() || !m_blnStepCopied)
            return;
        MarkChanges(false);
        if (m_list.InsertStep(currentStepNumber(), *m_objCopiedStep) == 0
            && m_list.StepCount() >= clsProfileList::kMaxSteps)
            listFull();
        RedrawProgramList(false);
    } catch (const std::exception &e) {
        report(this, e, "frmProfile.MnuPopupPaste.Click");
    }
}

void frmProfile::mnuPopupAdd_Click()
{
    try {
        if (!m_blnStepCopied)
            return;
        MarkChanges(false);
        m_list.AddStep(*m_objCopiedStep);
        RedrawProgramList(false);
    } catch (const std::exception &e) {
        report(this, e, "frmProfile.mnuPopupAdd.Click");
    }
}

void frmProfile::ProgList_MouseDown(const QPoint &globalPos)
{
    popupMenu(globalPos, "frmProfile.ProgList.MouseDown");
}

void frmProfile::ProgList_MenuKey()
{
    // The menu opened from the keyboard stands under the row the keys are on, where the pointer's
    // menu stands at the pointer; like that one it acts on the current step.
    QPoint at;
    if (QTreeWidgetItem *row = ProgList->currentItem()) {
        ProgList->scrollToItem(row);
        const QRect cell = ProgList->visualItemRect(row);
        at = QPoint(
            std::max(cell.left(), 0), std::min(cell.bottom() + 1, ProgList->viewport()->height() - 1));
    }
    popupMenu(ProgList->viewport()->mapToGlobal(at), "frmProfile.ProgList.KeyDown");
}

void frmProfile::popupMenu(const QPoint &globalPos, const char *source)
{
    try {
        if (m_graphView)
            return;
        ModalRun<QMenu> mnuPopup(new QMenu(QStringLiteral("Popup"), this));
        mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
        QAction *change = mnuPopup->addAction(QStringLiteral("&Change"));
        mnuPopup->addSeparator();
        QAction *copy = mnuPopup->addAction(QStringLiteral("C&opy Step"));
        QAction *paste = mnuPopup->addAction(QStringLiteral("&Paste Step"));
        QAction *add = mnuPopup->addAction(QStringLiteral("Add To End"));
        paste->setEnabled(m_blnStepCopied);
        add->setEnabled(m_blnStepCopied);
        // Should the editor be deleted while the menu is up, the menu goes with it, and nothing of the
        // editor is touched after it.
        const std::optional<QAction *> answer = mnuPopup.Exec(globalPos);
        if (!answer)
            return;
        QAction *chosen = *answer;
        if (chosen == change)
            MnuPopupChange_Click();
        else if (chosen == copy)
            MnuPopupCopy_Click();
        else if (chosen == paste)
            MnuPopupPaste_Click();
        else if (chosen == add)
            mnuPopupAdd_Click();
    } catch (const std::exception &e) {
        report(this, e, source);
    }
}

void frmProfile::ProgList_DblClick()
{
    if (!m_graphView)
        openTypeEditor(true, "frmProfile.ProgList.BeforeLabelEdit");
}

void frmProfile::ProgList_StartLabelEdit()
{
    // F2 edits the highlighted row's label as a double click on it does; with no row highlighted there
    // is no label to edit, and nothing happens.
    if (selectedRow() != 0)
        ProgList_DblClick();
}

void frmProfile::MnuPopupChange_Click()
{
    if (!m_graphView)
        openTypeEditor(false, "frmProfile.MnuPopupChange.Click");
}

void frmProfile::openTypeEditor(bool byLabelEdit, const char *source)
{
    try {
        // The box takes the focus before the list is shut, so that the focus goes straight from the one
        // to the other: Qt would move it off the shut list to the next control, a step panel's, and a
        // screen reader would be told of that control on the way.
        cbStepType->show();
        cbStepType->raise();
        cbStepType->setFocus();
        ProgList->setEnabled(false);
        ProgList->setStyleSheet(
            byLabelEdit ? QStringLiteral("QTreeWidget { background-color: palette(midlight); }") : QString());
        const auto selected = ProgList->selectedItems();
        if (selected.isEmpty())
            noSelection();
        QTreeWidgetItem *row = selected.first();
        const QRect cell = ProgList->visualItemRect(row);
        const int extraLeft = byLabelEdit ? Px(20) : 0;
        const int extraWidth = byLabelEdit ? Px(300) : 0;
        cbStepType->setGeometry(ProgList->x() + ProgList->header()->sectionPosition(1) + extraLeft,
            ProgList->y() + ProgList->header()->height() + cell.top(),
            ProgList->header()->sectionSize(1) + extraWidth, cbStepType->sizeHint().height());
        cbStepType->clear();
        for (qint16 t = 0; t <= 4; ++t)
            cbStepType->addItem(StepTypeName(t));
        cbStepType->setProperty("Tag", m_currentTag);
        cbStepType->setCurrentIndex(cbStepType->findText(row->text(1)));
    } catch (const std::exception &e) {
        report(this, e, source);
    }
}

bool frmProfile::startDrag(int row)
{
    // The step dragged is the current one; a press on another row first makes it current, with the
    // question about unapplied edits.
    if (m_currentTag.isEmpty() || currentStepNumber() != row)
        ProgList_ItemClick(row);
    return !m_currentTag.isEmpty() && currentStepNumber() == row;
}

void frmProfile::ProgList_OLEDragDrop(int targetRow)
{
    try {
        const qint16 count = m_list.StepCount();
        const int target = targetRow > 0 ? targetRow : count + 1;
        if (m_currentTag.isEmpty())
            return;
        const qint16 current = currentStepNumber();
        if (current < 1 || current > count)
            return;
        qint16 position = current;
        if (target != current) {
            // A move needs no free slot, so a full list reorders like any other.
            position = m_list.MoveStep(current, qint16(target));
            if (position == 0)
                return;
            MarkChanges(false);
        }
        RedrawProgramList(false);
        selectRow(position, false);
        m_currentTag = QString::number(position);
        if (!m_graphView) {
            clsSTEP moved;
            m_list.GetStep(position, moved);
            ShowStepData(moved);
        }
    } catch (const std::exception &e) {
        report(this, e, "frmProfile.ProgList.OLEDragDrop");
    }
}
