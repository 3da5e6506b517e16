#pragma once

#include <QFileDialog>
#include <QString>

class QAbstractButton;
class QDialog;
class QMessageBox;
class QProgressDialog;
class QWidget;

// Where the requester's boxes, dialogs and file choosers get their answers.
// This class shows the real windows and waits for the user; tests install a
// scripted source that answers at once and records what was asked, so that
// no modal window ever blocks a test. Every call comes on the GUI thread.
class ETRequesterAnswerSource
{
public:
    // A file or folder chooser as the requester wants it.
    struct FileRequest
    {
        enum Kind { OpenFile, SaveFile, ExistingDirectory };
        Kind kind = OpenFile;
        QWidget* parent = nullptr;
        QString caption;
        // The folder the chooser starts in.
        QString directory;
        // The proposed file (save): its name is preselected.
        QString selectedFile;
        QString filter;
        // Save: appended by the chooser to a name typed without suffix.
        QString defaultSuffix;
        QFileDialog::Options options;
    };

    virtual ~ETRequesterAnswerSource();

    // Runs the fully built box modally. The requester reads the answer from
    // the box's clickedButton() afterwards (null when it was closed without
    // a button).
    virtual void execMessageBox(QMessageBox* box);
    // Runs one of the requester's own dialogs modally; its result code.
    virtual int execDialog(QDialog* dialog);
    // The chosen file or folder; an empty text when cancelled.
    virtual QString execFileDialog(const FileRequest& request);
    // Whether the user pressed the cancel button of the progress window.
    virtual bool progressCanceled(QProgressDialog* dialog);

    // The installed source, or the one that shows real windows.
    static ETRequesterAnswerSource* current();
    // Installs a source (not owned; it must outlive its use); null restores
    // the real windows.
    static void install(ETRequesterAnswerSource* source);
};
