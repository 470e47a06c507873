// Reading and writing profile files, and the commands Open, Save and Save As with their dialogs.
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLoggingCategory>
#include <QPointer>
#include <QSaveFile>
#include <QTreeWidget>

#include <optional>

#include "core/AppGlobals.h"
#include "coreui/ModalRun.h"
#include "platform/CommitSaveFile.h"
#include "profilemodel/EditorError.h"
#include "profilemodel/ProfileFiles.h"
#include "profiles/EditorBusy.h"
#include "profiles/ProfileTexts.h"
#include "profiles/frmOpen.h"
#include "profiles/frmProfile.h"

Q_DECLARE_LOGGING_CATEGORY(lcEditor)

namespace
{

// The caption's file name: the name after the last folder separator up to its first "." (the whole
// name when it has none).
QString captionName(const QString &path)
{
    QString name = path;
    const qsizetype sep = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    if (sep >= 0)
        name = name.mid(sep + 1);
    const qsizetype dot = name.indexOf(u'.');
    return dot >= 0 ? name.left(dot) : name;
}

bool writeWhole(const QString &path, const QByteArray &bytes, QString *error)
{
    // The file is replaced whole or not at all: a failed save never leaves half a profile behind.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !CommitSaveFile(file)) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace

bool frmProfile::OpenProfile()
{
    try {
        if (m_blnUnsavedChanges
            && ProfileMsgBox(ProfileTexts::kOpenUnsaved, 292, ProfileTexts::kWarning) == 7)
            return false;
        // An editor that was never shown has not read its settings yet; without them a Fahrenheit
        // Tavrel V file would be taken as Celsius.
        if (!m_blnFormLoaded && !m_settingsLoaded)
            LoadIniValues();
        QString path;
        if (!ShowOpenSaveDialog(false, path, false))
            return false;
        ReadProfileFile(path);
        return true;
    } catch (const std::exception &e) {
        qCWarning(lcEditor) << "frmProfile.OpenProfile:" << e.what();
        return false;
    }
}

void frmProfile::markLoaded(const QString &path)
{
    m_blnProfileSaved = true;
    if (m_blnFormLoaded)
        setWindowTitle(captionName(path) + QStringLiteral(" - Profile Editor (") + m_chamberName + u')');
    MarkChanges(true);
    m_profileName = path;
}

void frmProfile::ReadProfileFile(const QString &path)
{
    if (IsTvpPath(path)) {
        ReadTvpFile(path);
        return;
    }
    if (FileHasContent(path)) {
        m_list.ResetProfile();
        QFile file(path);
        const bool ok = file.open(QIODevice::ReadOnly) && ReadMvpBytes(file.readAll(), m_list);
        if (!ok) {
            ProfileMsgBox(ProfileTexts::kLoadError, 0, QString());
            // The list no longer holds the saved profile: it must not be offered for download.
            MarkChanges(false);
        } else {
            markLoaded(path);
        }
    }
    if (m_blnFormLoaded)
        RedrawProgramList(false);
}

void frmProfile::ReadTvpFile(const QString &path)
{
    if (FileHasContent(path)) {
        m_list.ResetProfile();
        QFile file(path);
        // The file's unit applies to this read only; the editor keeps showing its own.
        const bool ok = file.open(QIODevice::ReadOnly) && ReadTvpBytes(file.readAll(), m_list, Display);
        if (!ok) {
            ProfileMsgBox(ProfileTexts::kLoadError, 0, QString());
            MarkChanges(false);
        } else {
            markLoaded(path);
        }
    }
    if (m_blnFormLoaded)
        RedrawProgramList(false);
}

bool frmProfile::WriteProfileFile(const QString &path, bool askOverwrite)
{
    // Only Yes overwrites: the question closed unanswered (the program's end closes it) keeps the file.
    if (askOverwrite && FileHasContent(path)
        && ProfileMsgBox(ProfileTexts::kOverwrite, 292, ProfileTexts::kFileExists) != 6)
        return false;
    if (IsTvpPath(path))
        return WriteTvpFile(path);
    QString error;
    if (!writeWhole(path, MvpFileBytes(m_list), &error)) {
        qCWarning(lcEditor) << "saving" << path << "failed:" << error;
        ProfileMsgBox(ProfileTexts::kSaveError, 0, QString());
        return false;
    }
    m_blnProfileSaved = true;
    setWindowTitle(captionName(path) + QStringLiteral(" - Profile Editor (") + m_chamberName + u')');
    MarkChanges(true);
    m_profileName = path;
    return true;
}

bool frmProfile::WriteTvpFile(const QString &path)
{
    QString error;
    try {
        if (writeWhole(path, TvpFileBytes(m_list, Display), &error))
            return true;
    } catch (const std::exception &e) {
        error = EditorErrorOf(e).description;
    }
    qCWarning(lcEditor) << "saving" << path << "failed:" << error;
    ProfileMsgBox(ProfileTexts::kSaveError, 0, QString());
    return false;
}

bool frmProfile::ShowOpenSaveDialog(bool save, QString &path, bool modal)
{
    if (m_dialogUp)
        return false;
    m_dialogUp = true;
    BusyScope busy(*this);
    try {
        QString answer;
        if (FOpenDialogUnattended(save, answer)) {
            m_dialogUp = false;
            if (answer.isNull())
                return false;
            path = answer;
            return true;
        }
        // The dialog is a window of its own. The editor holds its own deletion off while the dialog
        // waits (BusyScope), so only the dialog can go meanwhile: it then answers as a cancel.
        ModalRun<frmOpen> dialog(new frmOpen);
        dialog->isSave(save);
        dialog->isClosed = false;
        if (modal) {
            dialog->setWindowModality(Qt::ApplicationModal);
            dialog.Exec();
        } else {
            QEventLoop wait;
            connect(dialog.get(), &QDialog::finished, &wait, &QEventLoop::quit);
            connect(dialog.get(), &QObject::destroyed, &wait, &QEventLoop::quit);
            dialog->show();
            if (!dialog->isClosed)
                wait.exec();
        }
        m_dialogUp = false;
        if (!dialog.Alive())
            return false;
        const bool chosen = dialog->isClosed && !dialog->wasCanceled;
        if (chosen)
            path = dialog->FileName;
        return chosen;
    } catch (const std::exception &e) {
        m_dialogUp = false;
        const EditorErrorInfo info = EditorErrorOf(e);
        GenericError(info.number, info.description, QStringLiteral("frmProfile.ShowOpenSaveDialog"));
        return false;
    }
}

bool frmProfile::chooseCloseSavePath(QString &path)
{
    BusyScope busy(*this);
    QString answer;
    if (FOpenDialogUnattended(true, answer)) {
        path = answer;
        return !answer.isNull();
    }
    ModalRun<QFileDialog> dialog(new QFileDialog(this, QString(), GS_strProfileFolder));
    dialog->setObjectName(QStringLiteral("CommonDialog1"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog->setNameFilters({ QStringLiteral("All Files (*.*)"), QStringLiteral("Profile Files (*.mvp)") });
    dialog->selectNameFilter(QStringLiteral("Profile Files (*.mvp)"));
    // The editor puts its deletion off while the dialog waits (BusyScope), so the dialog does not go
    // with it; were it gone, it would answer as a cancel.
    const std::optional<int> result = dialog.Exec();
    if (!result || *result != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return false;
    path = dialog->selectedFiles().first();
    return true;
}

void frmProfile::OnNewOpen()
{
    const QPointer<QWidget> before = focusWidget();
    try {
        if (m_blnUnsavedChanges
            && ProfileMsgBox(ProfileTexts::kOpenUnsaved, 292, ProfileTexts::kWarning) == 7)
            return;
        cbStepType_KeyDown(27);
        m_currentTag.clear();
        hideAllPanels();
        QString path;
        if (ShowOpenSaveDialog(false, path, true))
            ReadProfileFile(path);
        if (m_graphView)
            UpdateGraph();
        focusAfterSwap(before, ProgList);
    } catch (const std::exception &e) {
        qCWarning(lcEditor) << "frmProfile.OnNewOpen:" << e.what();
    }
}

void frmProfile::OnNewSave()
{
    try {
        if (!m_profileName.isEmpty())
            WriteProfileFile(m_profileName, false);
        else
            OnNewSaveAs();
    } catch (const std::exception &e) {
        qCWarning(lcEditor) << "frmProfile.OnNewSave:" << e.what();
    }
}

void frmProfile::OnNewSaveAs()
{
    try {
        QString path;
        if (ShowOpenSaveDialog(true, path, true))
            WriteProfileFile(path, true);
    } catch (const std::exception &e) {
        qCWarning(lcEditor) << "frmProfile.OnNewSaveAs:" << e.what();
    }
}
