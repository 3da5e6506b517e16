// libFuzzer target: a whole project file. The input is parsed into the read
// tree the program opens project files with, and its root read by the
// project reader into a fresh photo book over the program's
// shipped resources, with a picture folder holding a.jpg, a picture file of
// no bytes (leer.jpg) and a background template in the registry; pictures
// that fail to decode are announced as in the program. Windows the reader opens are closed at once. The
// target aborts when an area has no size or still has its signals held
// back, or when a picture's master is not a picture file.
// fuzz-library: zelkonline zelkeditor zelkcanvas zelkcore
// fuzz-packages: Qt6Xml
#include "ETImage.h"
#include "ETImageLoader.h"
#include "ETItemFotoBookLoaderVersion3_0.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelFactory.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETProductType.h"
#include "ETTemplate.h"
#include "ETTemplateRegistry.h"
#include "ETXMLReadTree.h"
#include "project_fuzz_setup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

QString g_project;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const QDir dir(zelkfuzz::setUpProjectFuzzing(argc, argv));
    ETImageLoader::installServices();
    g_project = dir.filePath(QStringLiteral("projekt"));
    const QString pictures = g_project + QStringLiteral("/Urlaub_qpt-Dateien");
    if (!QDir().mkpath(pictures))
        std::abort();
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    if (!photo.save(pictures + QStringLiteral("/a.jpg"), "JPEG")
        || !photo.save(pictures + QStringLiteral("/a_alpha.png"), "PNG"))
        std::abort();
    QFile empty(pictures + QStringLiteral("/leer.jpg"));
    if (!empty.open(QIODevice::WriteOnly))
        std::abort();
    empty.close();
    auto* templ = new ETTemplate();
    templ->setName(QStringLiteral("Urlaub"));
    templ->setCategory(2);
    templ->setBackgroundType(1);
    templ->setThemes({QStringLiteral("normal")});
    templ->fileParts().setKind(1);
    templ->fileParts().setFolder(pictures);
    templ->setFileName(QStringLiteral("a.jpg"));
    ETTemplateRegistry::instance()->addTemplate(templ);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ETXMLReadTree document;
    // A tree that does not parse keeps what was read before the error.
    (void)document.setContent(bytes);

    const ETProductType type(6);
    std::unique_ptr<ETPhotoFunModel> model(ETPhotoFunModelFactory::instance()->createEmptyModel(type));
    if (!model)
        std::abort();
    const QDir project(g_project);
    ETItemFotoBookLoaderVersion3_0::instance()->loadFotoBook(document.documentElement(), model.get(), project,
                                                             QDir(g_project + QStringLiteral("/Urlaub_qpt-Dateien")));
    zelkfuzz::buildTexts(model.get());
    for (ETPhotoFunPage* page : model->pageListModel()->pages()) {
        for (ETPhotoFunArea* area : page->areas()) {
            if (area->rect().width() <= 0 || area->rect().height() <= 0 || !area->signalsEnabled())
                std::abort();
            // Master pictures are linked only from existing picture files.
            if (ETImage* image = area->image(); image && image->masterImage() != image
                                                && !QFileInfo(image->masterImage()->absoluteFilePath()).isFile())
                std::abort();
        }
    }
    zelkfuzz::closeDocument(model);
    return 0;
}
