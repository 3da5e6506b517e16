/*
 * Answers with real modal Qt windows unless another source has been installed; current() and
 * install() share the same ETInstalledService slot, so a change there reaches every later caller
 * of current().
 */
#include "ETRequesterAnswerSource.h"

#include "ETInstalledService.h"

#include <QDialog>
#include <QMessageBox>
#include <QProgressDialog>

ETRequesterAnswerSource::~ETRequesterAnswerSource() = default;

void ETRequesterAnswerSource::execMessageBox(QMessageBox* box)
{
    box->exec();
}

int ETRequesterAnswerSource::execDialog(QDialog* dialog)
{
    return dialog->exec();
}

// Blocks in the chooser's own event loop. The dialog lives on the stack and is gone on return, so
// only the chosen path leaves this method.
QString ETRequesterAnswerSource::execFileDialog(const FileRequest& request)
{
    QFileDialog dialog(request.parent, request.caption, request.directory, request.filter);
    dialog.setOptions(request.options);
    switch (request.kind) {
    case FileRequest::OpenFile:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case FileRequest::SaveFile:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(request.defaultSuffix);
        break;
    case FileRequest::ExistingDirectory:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::Directory);
        break;
    }
    if (!request.selectedFile.isEmpty())
        dialog.selectFile(request.selectedFile);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // value(0) yields an empty text for an empty list, the same result as a cancelled chooser.
    return dialog.selectedFiles().value(0);
}

bool ETRequesterAnswerSource::progressCanceled(QProgressDialog* dialog)
{
    // No window means nothing was cancelled.
    return dialog && dialog->wasCanceled();
}

ETRequesterAnswerSource* ETRequesterAnswerSource::current()
{
    return ETInstalledService<ETRequesterAnswerSource, ETRequesterAnswerSource>::instance();
}

void ETRequesterAnswerSource::install(ETRequesterAnswerSource* source)
{
    ETInstalledService<ETRequesterAnswerSource, ETRequesterAnswerSource>::install(source);
}
