// Doubles for the picture-list views and the left-side controller: an action
// context with a settable program mode and mode controller, a mode
// controller that records what the views hand it, and small picture files.
#pragma once

#include "PictureFiles.h"
#include "ZelkTest.h"

#include "ETActionContext.h"
#include "ETController.h"
#include "ETImage.h"
#include "ETItemRegistry.h"
#include "ETImageLoader.h"
#include "ETLogger.h"
#include "ETOrderableItemList.h"
#include "ETPhotoFunPageList.h"
#include "ETPlatformIndependent.h"

namespace ImageListTestSupport {

class ModeContext : public ETActionContext
{
public:
    int mode = 5;
    ETController* controller = nullptr;

    int currentProgramMode() const override { return mode; }
    ETController* currentController() const override { return controller; }
};

// A mode controller that records the commands of the picture lists.
class RecordingModeController : public ETController
{
public:
    explicit RecordingModeController(int flags = 0) : ETController(flags, nullptr, "RecordingModeController") {}

    ETPhotoFunPageList pages;
    QStringList calls;
    ETOrderableItemList added;

    ETPhotoFunPageList currentPages() override { return pages; }
    void setImageBackground(ETPhotoFunPage* page, ETImage* image, bool both) override
    {
        calls << QStringLiteral("background %1 %2 %3").arg(pages.indexOf(page)).arg(nameOf(image)).arg(both);
    }
    void makeCollage(const ETImageList& images, ETPhotoFunPage* page, bool both) override
    {
        QStringList names;
        for (ETImage* image : images)
            names << nameOf(image);
        calls << QStringLiteral("collage %1 %2 %3").arg(pages.indexOf(page)).arg(names.join(QLatin1Char('+'))).arg(both);
    }
    void findInBook(ETImage* image) override { calls << QStringLiteral("find %1").arg(nameOf(image)); }
    void addList(const ETOrderableItemList& items) override { added += items; }

    static QString nameOf(ETImage* image) { return image ? image->fileInfo().fileName() : QStringLiteral("-"); }
};

// Loaders, the repository's resources and the context with the controller
// as the current mode's; false when the resources are missing.
inline bool prepare(ModeContext* context, ETController* controller)
{
    ETImageLoader::installServices();
    if (!ETPlatformIndependent::setResourceDir(ZelkTest::sourceResourcesDir()))
        return false;
    ETPlatformIndependent::instance()->setUseWriteableResourceDir(false);
    ETActionContext::install(context);
    context->controller = controller;
    return true;
}

inline ETImage* picture(const QString& folder, const QString& name, const QColor& colour = Qt::gray,
                        const QByteArray& exifDate = {})
{
    const QString path = PictureFiles::write(folder, name, QSize(40, 30), colour, exifDate);
    return path.isEmpty() ? nullptr : ETItemRegistry::instance()->imageForFile(QFileInfo(path));
}

inline QStringList namesOf(const ETImageList& images)
{
    QStringList names;
    for (ETImage* image : images)
        names << (image ? image->fileInfo().fileName() : QStringLiteral("-"));
    return names;
}

// The program log's text so far.
inline QString programLog()
{
    ETLogger::instance()->close();
    return QString::fromLatin1(ETLogger::invert(ZelkTest::readFile(ETLogger::defaultPath())));
}

} // namespace ImageListTestSupport
