// Saving and opening a generated photo book of 100 pages (or as many as
// --pages says, beyond the largest book of the shipped catalogue as well)
// with four pictures, a text and a clipart on every page, against the floor
// of the XML work alone:
// saving = building the project document and writing it, against parsing
// the same file and writing it back with QDomDocument::toByteArray(1);
// opening = reading the file and filling a fresh book as the program opens
// a project, against parsing it;
// opening with texts = the same with every text's document built, as
// showing and saving the book need it. One warm-up run of each, then
// program and floor alternate in pairs (BenchPairs.h).
//
//   bench_projectfile [--runs N] [--pages N]
//
// Prints the medians of both sides and the median ratio with its spread;
// runs with several page counts show how saving and opening grow with the
// book.

#include "BenchPairs.h"

#include "ETAbstractDecoration.h"
#include "ETDecorationRegistry.h"
#include "ETGraphicsCanvasMaker.h"
#include "ETPhotoFunEditorAccess.h"
#include "ETImage.h"
#include "ETItemFotoBookLoader.h"
#include "ETItemFotoBookLoaderVersion3_0.h"
#include "ETItemRegistry.h"
#include "ETOnlineServiceAccess.h"
#include "ETPhotoFunClipart.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelFactory.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageFactory.h"
#include "ETPhotoFunPageList.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunText.h"
#include "ETPlatformIndependent.h"
#include "ETUndoManager.h"
#include "ETUndoManagerPages.h"
#include "ETXMLBuilder.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Pages added a step at a time, as adding pages in the editor does, past
// the largest book of the catalogue, which the editor keeps to.
void addPagesBeyondTheCatalogue(ETPhotoFunModel* model, int wanted)
{
    const ETPhotoFunPageFactory factory(model);
    ETPhotoFunPageListModel* pages = model->pageListModel();
    const int step = std::max(1, model->productType().pageStep());
    while (model->numberOfNormalPages() < wanted) {
        const int position = pages->lastNonEmptyIndex() + 1;
        ETPhotoFunPageList created;
        for (int i = 0; i < step; ++i)
            created.append(factory.createPage(NORMALPAGE));
        model->insertPages(created, position);
        for (ETPhotoFunPage* page : std::as_const(created))
            factory.applyDefaultTemplates(page, model->theme(), pages->alignmentOf(page), 0);
    }
}

std::unique_ptr<ETPhotoFunModel> makeBook(const QString& pictures, int pageCount)
{
    const ETProductType type(6);
    std::unique_ptr<ETPhotoFunModel> model(ETPhotoFunModelFactory::instance()->createEmptyModel(type));
    model->setUp(type, QStringLiteral("normal"));
    ETUndoManager::instance()->pages()->changePageCount(model.get(), std::min(pageCount, type.maxNumOfPages()), 1);
    addPagesBeyondTheCatalogue(model.get(), pageCount);
    QList<ETImage*> images;
    for (int i = 0; i < 4; ++i) {
        QImage image(160, 120, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i * 60, 200, 200));
        const QString path = pictures + QStringLiteral("/bild%1.jpg").arg(i);
        image.save(path);
        images << ETItemRegistry::instance()->imageForFile(QFileInfo(path));
    }
    ETAbstractDecoration* clipart = ETDecorationRegistry::instance()->cliparts().value(0);
    for (ETPhotoFunPage* page : model->pageListModel()->pages()) {
        for (int i = 0; i < 4; ++i) {
            auto* photo = new ETPhotoFunImage(page, QRect(100 + i * 600, 100, 500, 400), 0, 1);
            photo->setImageState(images.at(i), QPointF(-10, -5), 3.5, 1, nullptr);
            photo->setZPosition(i + 1, false);
            page->addArea(photo, false);
        }
        auto* text = new ETPhotoFunText(page, QRect(100, 700, 1500, 200), 0, 0);
        text->setHtml(QStringLiteral("<p>Ein Tag am Meer, <b>Sommer</b> %1</p>").arg(page->numberInBook()));
        text->setZPosition(5, false);
        page->addArea(text, false);
        auto* decoration = new ETPhotoFunClipart(page, QRect(2000, 700, 300, 300), 10, 1);
        decoration->setClipart(clipart);
        decoration->setZPosition(6, false);
        page->addArea(decoration, false);
    }
    return model;
}

// Every text of the book with its document built.
void buildTexts(ETPhotoFunModel* model)
{
    for (ETPhotoFunPage* page : model->pageListModel()->pages()) {
        for (ETPhotoFunArea* area : page->areas()) {
            if (auto* text = dynamic_cast<ETPhotoFunText*>(area))
                text->buildDocument();
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ETGraphicsCanvasMaker::install();
    ETPhotoFunEditorAccess::install();
    ETOnlineServiceAccess::install();
    QCommandLineParser parser;
    QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("measured pairs"), QStringLiteral("N"),
                                  QStringLiteral("15"));
    QCommandLineOption pagesOption(QStringLiteral("pages"), QStringLiteral("normal pages of the book"),
                                   QStringLiteral("N"), QStringLiteral("100"));
    parser.addOption(runsOption);
    parser.addOption(pagesOption);
    parser.process(app);
    const int runs = std::max(1, parser.value(runsOption).toInt());
    const int pageCount = std::max(2, parser.value(pagesOption).toInt());

    QTemporaryDir dir;
    const QString resources = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../resources");
    ETPlatformIndependent::setResourceDir(QDir(resources).absolutePath());
    ETPlatformIndependent::setWriteableResourceDir(dir.filePath(QStringLiteral("schreibbar")));
    const QString pictures = dir.filePath(QStringLiteral("Buch_qpt-Dateien"));
    QDir().mkpath(pictures);
    auto book = makeBook(pictures, pageCount);
    const QFileInfo file(dir.filePath(QStringLiteral("Buch.qpt")));
    const QFileInfo copy(dir.filePath(QStringLiteral("Kopie.qpt")));
    ETItemFotoBookLoaderVersion3_0* loader = ETItemFotoBookLoaderVersion3_0::instance();
    ETXMLBuilder builder;

    const auto save = [&] {
        const QDomDocument doc = loader->renderFotoBook(book.get(), QDir(dir.path()), nullptr, nullptr,
                                                        QStringLiteral("Buch_qpt-Dateien"), false);
        builder.saveDocument(doc, file);
    };
    save();
    QFile source(file.absoluteFilePath());
    source.open(QIODevice::ReadOnly);
    const QByteArray text = source.readAll();
    const auto saveFloor = [&] {
        QDomDocument doc;
        (void)doc.setContent(text);
        QFile out(copy.absoluteFilePath());
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        out.write(doc.toByteArray(1));
    };
    // The number of pages of the opened book.
    const auto open = [&](bool withTexts) {
        std::unique_ptr<ETPhotoFunModel> model(ETPhotoFunModelFactory::instance()->createEmptyModel(ETProductType(6)));
        ETItemFotoBookLoader::instance()->loadFotoBook(file, model.get());
        if (withTexts)
            buildTexts(model.get());
        return model->numberOfPages(true, true);
    };
    const auto openFloor = [&] {
        QDomDocument doc;
        (void)doc.setContent(text);
    };
    saveFloor();
    // A failed open is quick: its ratio would mean nothing.
    const int pages = book->numberOfPages(true, true);
    if (pages < 2 || open(true) != pages) {
        std::fprintf(stderr, "bench_projectfile: the saved book does not open again (%d pages saved)\n", pages);
        return 1;
    }
    openFloor();
    std::printf("file: %lld bytes, %d pages (%d normal pages)\n", static_cast<long long>(text.size()),
                book->numberOfPages(true, true), book->numberOfNormalPages());
    BenchPairs::print("save", BenchPairs::pairs(runs, save, saveFloor));
    BenchPairs::print("open", BenchPairs::pairs(runs, [&] { open(false); }, openFloor));
    BenchPairs::print("open, texts built", BenchPairs::pairs(runs, [&] { open(true); }, openFloor));
    return 0;
}
