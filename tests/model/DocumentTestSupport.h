// Set-up of the document tests: a resource folder with the product families
// of tests/fixtures/model/documents, a program mode that tests choose, a
// project-file loader that records what it is asked, and picture areas whose
// pictures are copied into the picture folder the way saving moves them.
#pragma once

#include "ETApplicationControl.h"
#include "ETImage.h"
#include "ETItemFotoBookLoader.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelFactory.h"
#include "ETPhotoFunPageFactory.h"
#include "ETPhotoFunPageListModel.h"
#include "PageTestSupport.h"
#include "../products/ProductTestSupport.h"
#include "ZelkTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <functional>
#include <memory>

namespace DocumentTestSupport {

// Copies the document fixtures into a new resource folder; the folder, empty on failure.
inline QString useDocumentResources()
{
    return ProductTestSupport::useResources(ZelkTest::fixture(QStringLiteral("model/documents")));
}

// The application's program mode as the document sees it.
class ModeControl : public ETApplicationControl
{
public:
    ModeControl() { ETApplicationControl::install(this); }
    ~ModeControl() override { ETApplicationControl::install(nullptr); }

    ETProgramModeID currentModeID() const override { return static_cast<ETProgramModeID>(mode); }
    bool changeTo(int modeId) override
    {
        mode = modeId;
        return true;
    }
    bool raiseHomePage() override { return true; }
    void gotoFotoMode(ETProductGroup) override {}
    ETProductGroup checkQualityChange(ETProductGroup group) override { return group; }
    void newProject(const ETProductType&, const QString&, bool) override {}
    void newProjectWithTemplate(const ETProductType&, const QString&, const QString&, bool) override {}
    void loadProjectFromFile() override {}

    int mode = 2;
};

// A project-file loader that records its calls and answers as told.
class RecordingLoader : public ETItemFotoBookLoader
{
public:
    RecordingLoader() { ETItemFotoBookLoader::setInstance(this); }
    ~RecordingLoader() override { ETItemFotoBookLoader::setInstance(nullptr); }

    bool saveFotoBook(const QFileInfo& file, ETPhotoFunModel* model, const QString& imageFolder) override
    {
        savedFiles.append(file.absoluteFilePath());
        imageFolders.append(imageFolder);
        savedModels.append(model);
        return saveResult;
    }
    bool loadFotoBook(const QFileInfo& file, ETPhotoFunModel*) override
    {
        loadedFiles.append(file.absoluteFilePath());
        return loadResult;
    }
    QByteArray saveFotoBookToMemory(ETPhotoFunModel*, const QString& imageFolder, const QString& restoreCopyOf) override
    {
        memoryFolders.append(imageFolder);
        memoryRestoreCopiesOf.append(restoreCopyOf);
        return memoryContent;
    }

    bool saveResult = true;
    bool loadResult = true;
    QByteArray memoryContent = "<fotobook/>";
    QStringList savedFiles;
    QStringList imageFolders;
    QList<ETPhotoFunModel*> savedModels;
    QStringList loadedFiles;
    QStringList memoryFolders;
    QStringList memoryRestoreCopiesOf;
};

// A picture area: its picture is copied into the picture folder on saving
// (and the picture then refers to the copy), unless told to fail.
class PictureArea : public PageTestSupport::TestArea
{
public:
    PictureArea(ETPhotoFunPage* page, const QString& file)
        : TestArea(page, QRect(100, 100, 500, 400), IMAGEAREA), myImage(new ETImage(QFileInfo(file)))
    {
    }
    ~PictureArea() override { delete myImage; }

    ETImage* image() const override { return myImage; }
    bool hasImage() const override { return true; }
    bool relocateImage(const QDir& folder) override
    {
        ++relocations;
        if (duringRelocation)
            duringRelocation();
        if (fail)
            return false;
        const QString target = folder.absoluteFilePath(myImage->fileInfo().fileName());
        if (QFileInfo(target).canonicalFilePath() == myImage->fileInfo().canonicalFilePath())
            return true;
        if (!QFile::exists(target) && !QFile::copy(myImage->absoluteFilePath(), target))
            return false;
        delete myImage;
        myImage = new ETImage(QFileInfo(target));
        return true;
    }

    bool fail = false;
    int relocations = 0;
    std::function<void()> duringRelocation;

private:
    ETImage* myImage;
};

// A new document of the product type, set up with its default pages.
inline std::unique_ptr<ETPhotoFunModel> document(int productTypeId)
{
    const ETProductType type(productTypeId);
    std::unique_ptr<ETPhotoFunModel> model(ETPhotoFunModelFactory::instance()->createEmptyModel(type));
    model->setUp(type, QStringLiteral("normal"));
    return model;
}

// New normal pages of the document, owned by the caller until inserted.
inline ETPhotoFunPageList newPages(ETPhotoFunModel* model, int count, ETPhotoFunPageType type = NORMALPAGE)
{
    ETPhotoFunPageFactory factory(model);
    ETPhotoFunPageList pages;
    for (int i = 0; i < count; ++i)
        pages.append(factory.createPage(type));
    return pages;
}

} // namespace DocumentTestSupport
