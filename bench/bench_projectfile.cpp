// Saving and opening a generated photo book of 100 pages (or as many as
// --pages says, in the product's steps of 16 pages; beyond the largest book
// of the shipped catalogue, the bench's own price list offers the larger
// books) with four pictures, a text and a clipart on every page, against
// the floor of the XML work alone:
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
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunText.h"
#include "ETPlatformIndependent.h"
#include "ETUndoManager.h"
#include "ETUndoManagerPages.h"
#include "ETXMLBuilder.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// The shipped catalogue's A4 book (BKQ6) takes at most 72 pages and the
// program opens a project with no more pages than its product takes: for a
// larger book the bench's own writable resources offer BKQ6 books of more
// pages, in the catalogue's steps, up to the page count asked for. False
// when the price list cannot be read or written.
bool offerLargerBooks(const QString& resources, const QString& writable, int pageCount)
{
    const QString name = QStringLiteral("pricelist4104.xml");
    QFile source(QDir(resources).filePath(name));
    QDomDocument prices;
    if (!source.open(QIODevice::ReadOnly) || !prices.setContent(&source))
        return false;
    QDomElement articles = prices.documentElement().firstChildElement(QStringLiteral("articles"));
    QDomElement largest;
    QList<int> counts;
    for (QDomElement article = articles.firstChildElement(QStringLiteral("article")); !article.isNull();
         article = article.nextSiblingElement(QStringLiteral("article"))) {
        const QDomElement book = article.firstChildElement(QStringLiteral("printfun"));
        if (book.attribute(QStringLiteral("type")) != QLatin1String("BKQ6"))
            continue;
        counts << book.attribute(QStringLiteral("pages")).toInt();
        if (counts.last() >= *std::max_element(counts.cbegin(), counts.cend()))
            largest = article;
    }
    std::sort(counts.begin(), counts.end());
    if (largest.isNull() || counts.size() < 2)
        return false;
    const int step = counts.at(1) - counts.at(0);
    for (int pages = counts.last() + step, id = 1; pages - step < pageCount; pages += step, ++id) {
        QDomElement article = largest.cloneNode(true).toElement();
        article.setAttribute(QStringLiteral("id"), largest.attribute(QStringLiteral("id")).toInt() * 1000 + id);
        article.setAttribute(QStringLiteral("name"),
                             QStringLiteral("Fotobuch A4 Hardcover %1 Seiten").arg(pages + 2));
        article.firstChildElement(QStringLiteral("printfun")).setAttribute(QStringLiteral("pages"), pages);
        QDomElement lines = article.firstChildElement(QStringLiteral("order_txt_lines"));
        for (QDomElement line = lines.firstChildElement(QStringLiteral("line")); !line.isNull();
             line = line.nextSiblingElement(QStringLiteral("line"))) {
            if (line.text().startsWith(QLatin1String("PAGES=")))
                line.firstChild().setNodeValue(QStringLiteral("PAGES=%1").arg(pages));
        }
        articles.appendChild(article);
    }
    QDir().mkpath(writable);
    QFile target(QDir(writable).filePath(name));
    return target.open(QIODevice::WriteOnly | QIODevice::Truncate) && target.write(prices.toByteArray(1)) > 0;
}

std::unique_ptr<ETPhotoFunModel> makeBook(const QString& pictures, int pageCount)
{
    const ETProductType type(6);
    std::unique_ptr<ETPhotoFunModel> model(ETPhotoFunModelFactory::instance()->createEmptyModel(type));
    model->setUp(type, QStringLiteral("normal"));
    // The count in the product's steps (24, 40, ... for the BKQ6): the
    // editor adds pages a step at a time.
    ETUndoManager::instance()->pages()->changePageCount(model.get(), pageCount, 1);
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
    if (!offerLargerBooks(QDir(resources).absolutePath(), dir.filePath(QStringLiteral("schreibbar")), pageCount)) {
        std::fprintf(stderr, "bench_projectfile: the price list of the larger books cannot be written\n");
        return 1;
    }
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
