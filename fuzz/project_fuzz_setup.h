// Set-up shared by the fuzz targets that read projects (projectfile and
// projectentry; svgpage takes the application alone): a headless application
// over the shipped demo catalogue, a private writeable resource folder, every
// window closed without an answer and the program's messages silenced; each
// input's texts are built as when they are shown, and its document is closed
// as the program closes one. Header only, so that
// fuzz/run (which compiles one target file) and the replay build need
// nothing more.
#pragma once

#include "ETGraphicsCanvasMaker.h"
#include "ETOnlineServiceAccess.h"
#include "ETPhotoFunEditorAccess.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunText.h"
#include "ETPlatformIndependent.h"
#include "ETRequesterAnswerSource.h"
#include "ETUndoManager.h"
#include "fuzz_common.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace zelkfuzz {

// Every window is closed at once, as if the user pressed nothing.
class SilentAnswers : public ETRequesterAnswerSource
{
public:
    void execMessageBox(QMessageBox*) override {}
    int execDialog(QDialog*) override { return 0; }
    QString execFileDialog(const FileRequest&) override { return QString(); }
    bool progressCanceled(QProgressDialog*) override { return false; }
};

// Makes the headless application once; returns a private temporary folder
// for the target's own files, made once as well.
inline QString startApplication(int* argc, char*** argv)
{
    startHeadlessApplication(argc, argv);
    // The document makes its canvas items and takes its steps as in the program.
    ETGraphicsCanvasMaker::install();
    ETPhotoFunEditorAccess::install();
    ETOnlineServiceAccess::install();
    return privateFolder();
}

// startApplication() over the shipped catalogue, with the writeable resource
// folder in the temporary folder, the silent answers and no messages. Aborts
// when the catalogue or the folders cannot be had: a target running without
// them would test nothing.
inline QString setUpProjectFuzzing(int* argc, char*** argv)
{
    const QDir dir(startApplication(argc, argv));
    // The shipped catalogue: the repository's resources beside this file's
    // folder (an absolute path under fuzz/run), else the build's copy.
    QString resources = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../resources");
    if (!QFileInfo::exists(resources + QStringLiteral("/keyaccount.xml")))
        resources = QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources");
    if (!ETPlatformIndependent::setResourceDir(QDir(resources).absolutePath())
        || !ETPlatformIndependent::setWriteableResourceDir(dir.filePath(QStringLiteral("schreibbar"))))
        std::abort();
    static SilentAnswers answers;
    ETRequesterAnswerSource::install(&answers);
    silenceMessages();
    return dir.path();
}

// Ends one input's document as the program does when it closes one: the
// shared undo stack is emptied first (no command may outlive the pages and
// areas it points to), so no input leaves state behind for the next one and
// a finding replays alone.
// Read texts import their HTML when first needed: build every one, as
// showing the book would, so that the input's texts are imported too.
inline void buildTexts(ETPhotoFunModel* model)
{
    for (ETPhotoFunPage* page : model->pageListModel()->pages()) {
        for (ETPhotoFunArea* area : page->areas()) {
            if (auto* text = qobject_cast<ETPhotoFunText*>(area))
                text->buildDocument();
        }
    }
}

inline void closeDocument(std::unique_ptr<ETPhotoFunModel>& model)
{
    ETUndoManager::instance()->clear();
    model.reset();
}

} // namespace zelkfuzz
