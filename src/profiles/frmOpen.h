#pragma once
// The editor's own file dialog for opening and saving profiles: a drive list, a folder list, a file
// list filtered by the chosen file type, a name box and Save (or Open) and Cancel. A typed name
// without "." gets the extension of the chosen type (".mvp" for "All Files"). The folder last shown is
// remembered for the program run in GS_strProfileFolder, which the main window stores as the option
// ProfilePath when the program ends; the first dialog of a run opens in GS_strProfilePath, or in the
// program folder when that is empty or cannot be listed.
#include <QDialog>
#include <QString>

#include <functional>

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// True once the first dialog of the program run has set the profile folder.
extern bool GB_blnProfileFolderInit;

class frmOpen : public QDialog
{
    Q_OBJECT
public:
    explicit frmOpen(QWidget *parent = nullptr);
    ~frmOpen() override;

    // True: a save dialog ("Save"); false: an open dialog ("Open").
    void isSave(bool save);

    QString DefaultFileType = QStringLiteral(".mvp");
    QString FileTypes() const { return m_fileTypes; }
    // Entries "description|pattern" separated by ","; refills the type list and selects the first.
    void setFileTypes(const QString &types);
    qint16 FileTypeSelected() const;
    void setFileTypeSelected(qint16 selected);
    void InitFileTypes(qint16 selected);
    void UpdateCurrentFileType(qint16 selected);

    QString FileName;
    bool isClosed = false;
    bool wasCanceled = false;

    // The folder shown.
    QString Folder() const { return m_folder; }
    void setFolder(const QString &folder);
    // The pattern the file list is filtered by ("*.mvp").
    QString Pattern() const { return m_pattern; }

    QComboBox *Drive1 = nullptr;
    QListWidget *Dir1 = nullptr;
    QListWidget *File1 = nullptr;
    QLineEdit *txtFileName = nullptr;
    QComboBox *cboFileType = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdCancel = nullptr;

    void cmdSave_Click();
    void cmdCancel_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void File1_DblClick(QListWidgetItem *item);
    void Drive1_Change();
    void fillDirs();
    void fillFiles();

    QString m_fileTypes;
    QString m_folder;
    QString m_pattern = QStringLiteral("*.*");
    int m_lastGoodDrive = 0;
};

// Tests and unattended runs answer the editor's file dialogs (open, save and Close's save dialog)
// with a function of their own: given whether it is a save dialog, it returns the chosen path, or a
// null text for Cancel. Without a hook, under MERVANE32_AUTOANSWER every file dialog is cancelled.
using frmOpenHook = std::function<QString(bool save)>;
void FOpenDialogSetHook(frmOpenHook hook);
// The hook's answer for a dialog: true when the dialog must not be shown (path holds the answer, a
// null text for Cancel).
bool FOpenDialogUnattended(bool save, QString &path);
