/*
 * Rebuilds a document from the root element of a first-version project file. The root's attributes
 * pick the product, which sets the model up and gets its page count; only then are the child nodes
 * handed in file order to the SVG renderer, each for a page that already exists. Nodes and
 * document pages are counted separately, because some old calendar nodes are skipped. Notes about
 * page counts and unread pages are gathered on the way and shown in one warning, which does not
 * make the load fail.
 */
#include "ETItemFotoBookLoaderVersion1_0.h"

#include "ETCrossSellingRegistry.h"
#include "ETDocumentDirectSteps.h"
#include "ETItemFotoBookLoaderVersion3_0.h"
#include "ETLogInfo.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunSVGRenderer.h"
#include "ETProductCalendar.h"
#include "ETProductFotoBook.h"
#include "ETProductKind.h"
#include "ETProductRegistry.h"
#include "ETProgressDialogController.h"
#include "ETProjectReaderSteps.h"
#include "ETRequesterController.h"
#include "ETTemplateRegistry.h"
#include "ETVersionConfig.h"
#include "ETXMLBuilder.h"

#include <QDebug>
#include <QDomElement>
#include <QFileInfo>

#include <algorithm>

namespace {

// Far above any real book; a damaged count stops here.
constexpr int Version1PageLimit = 2000;

} // namespace

ETItemFotoBookLoaderVersion1_0* ETItemFotoBookLoaderVersion1_0::instance()
{
    static ETItemFotoBookLoaderVersion1_0 loader;
    return &loader;
}

bool ETItemFotoBookLoaderVersion1_0::isOlderVersion(int programVersion)
{
    // The version is one number, major * 1000000 + minor * 1000 + rest: 3003000 gives 3 and 3 and
    // counts as older, 3004000 gives 3 and 4 and does not. The last three digits play no part.
    return programVersion / 1000000 <= 3 && (programVersion % 1000000) / 1000 <= 3;
}

bool ETItemFotoBookLoaderVersion1_0::loadFotoBook(const QDomNode& root, ETPhotoFunModel* model,
                                                  const QDir& projectFolder, const QDir& pictureFolder)
{
    if (root.isNull() || !model)
        return false;
    ETXMLBuilder xml;
    const QString themeId = xml.getAttribute(root, QStringLiteral("theme"), QStringLiteral("normal"));
    const QString productName =
        xml.getAttribute(root, QStringLiteral("productname"), ETItemFotoBookLoaderVersion3_0::defaultProductName());
    const int productTypeId = xml.getIntAttribute(root, QStringLiteral("producttype"), -1);
    const int programVersion = xml.getIntAttribute(root, QStringLiteral("programversion"), 0);
    // Must stay ahead of everything that touches the model or shows a notice, so that a refused
    // file leaves no trace.
    if (programVersion > ETVersionConfig::instance()->versionAsNumber())
        return false;
    // Before the product is looked up, so the user hears of it either way.
    if (isOlderVersion(programVersion))
        ETRequesterController::instance()->olderVersionFotoBook();

    // The product type and its templates.
    const ETProductType type = ETProjectReaderSteps::soldTypeOf(
        productTypeId != -1 ? ETProductType(productName, productTypeId) : ETProductType(productName));
    ETTemplateRegistry::instance()->loadTemplates(type);
    xml.getAttribute(root, QStringLiteral("fotobooksize"), QStringLiteral("A6"));
    const ETTheme theme = ETProjectReaderSteps::applyStartDateAndTheme(
        model, type, xml.getAttribute(root, QStringLiteral("startdatecalendarium")), themeId);
    // A damaged count must not make the document grow without end.
    const int normalPages =
        std::clamp(xml.getIntAttribute(root, QStringLiteral("normalpages"), 26), 0, Version1PageLimit);
    const QString totalPagesText = xml.getAttribute(root, QStringLiteral("totalpages"), QString());
    const QString imageDir = xml.getAttribute(root, QStringLiteral("imagedir"), QStringLiteral("undefined"));
    // The caller's folder stays in use unless the file's own folder passes the checks below.
    QDir effectiveFolder = pictureFolder;
    if (imageDir != QLatin1String("undefined")) {
        // Only a folder inside the project's folder (or that folder itself).
        const QString base = QFileInfo(projectFolder.absolutePath()).canonicalFilePath();
        // Canonical paths have ".." and symbolic links resolved and are empty for a path that does
        // not exist, so the comparison sees the real place. With the project in /p/book,
        // "../other" becomes /p/other and is not taken.
        const QString named =
            QFileInfo(QDir::cleanPath(projectFolder.absolutePath() + QLatin1Char('/') + imageDir)).canonicalFilePath();
        // The slash added to the base keeps a neighbour such as /p/book2 from passing as a folder
        // inside /p/book.
        if (!base.isEmpty() && !named.isEmpty() && QFileInfo(named).isDir()
            && (named == base || named.startsWith(base + QLatin1Char('/'))))
            effectiveFolder = QDir(named);
    }

    ETProductRegistry* registry = ETProductRegistry::instance();
    ETProductAbstract* product = nullptr;
    // A product kind without a case here leaves the product null, and the load ends just below.
    switch (type.productKind()) {
    case ProductKindPhotoBook: product = registry->fotoBookProduct(type, 26); break;
    case ProductKindCalendar: product = registry->calendarProduct(type); break;
    case ProductKindGift:
    case ProductKindGreetingCard: product = registry->productByTypeCode(type.name(), 1023); break;
    default: break;
    }
    // The model has already gone through applyStartDateAndTheme by now, so unlike the version
    // check this false does not promise an untouched document.
    if (!product) {
        qWarning("ETItemFotoBookLoader::loadFotoBook kein Produkt gefunden. +DROP");
        return false;
    }

    ETPhotoFunPageListModel* pages = model->pageListModel();
    ETProgressDialogController progress;
    progress.start(tr("Lade Produkt"), pages->numberOfPages(true, true) + normalPages);
    // The type comes from the product found, not from the file. Set-up is given the theme
    // "normal", so the file's theme follows afterwards.
    model->setUp(ETProductType(ETCrossSellingRegistry::productTypeCode(product)), QStringLiteral("normal"));
    // The reading loop below never adds a page; the pages it is to fill must exist from here on.
    ETDocumentDirectSteps::access()->changePageCount(model, normalPages, 1);
    model->setTheme(theme);

    // Every child node is a page element, comments included.
    const QDomNodeList children = root.childNodes();
    QStringList notes;
    QString totalPagesNote;
    const int totalPages = ETProjectReaderSteps::pageElementsToRead(totalPagesText, children.count(), &totalPagesNote);
    if (!totalPagesNote.isEmpty())
        notes.append(totalPagesNote);
    if (children.count() != totalPages)
        qCDebug(zelkLog).noquote() << QStringLiteral("ETItemFotoBookLoader::loadFotoBook XML datei enthält falsche "
                                                     "Anzahl an <svg> tags. %1, erwartet: %2")
                                          .arg(children.count())
                                          .arg(totalPages);

    // The pages are emptied before reading, otherwise areas already on them would stay beside
    // those from the file.
    for (ETPhotoFunPage* page : pages->pages())
        ETDocumentDirectSteps::access()->removeAreas(page, 0x1FF, 6, true);
    const bool singleSided = type.isSingleSided();
    const bool calendar = type.productKind() == ProductKindCalendar;
    // Index of the next document page to fill. It falls behind i with each skipped node: if node 0
    // is skipped, node 1 goes to page 0.
    int pageIndex = 0;
    // The page elements taken, skipped ones included.
    int taken = 0;
    for (int i = 0; i < totalPages; ++i) {
        progress.increaseProgress(1);
        if (i >= children.count()) {
            qCDebug(zelkLog).noquote() << QStringLiteral(
                                              "ETItemFotoBookLoaderVersion1_0::loadFotoBook: only %1 page elements, "
                                              "%2 expected; the rest stays empty.")
                                              .arg(children.count())
                                              .arg(totalPages);
            break;
        }
        // A comment node turns into a null element here, yet unless the calendar rule skips it, it
        // still uses up a page.
        const QDomElement element = children.at(i).toElement();
        const int pageType = xml.getIntAttribute(element, QStringLiteral("type"), 0);
        if (programVersion <= 3003000 && calendar
            && (pageType == EMPTYPAGE || (pageType == CALENDARBACK && singleSided))) {
            // A skipped node counts as taken, so it is not reported as left out later, but
            // pageIndex stays for the next node.
            taken = i + 1;
            continue;
        }
        ETPhotoFunPage* page = pages->page(pageIndex);
        if (!page) {
            qCDebug(zelkLog).noquote() << QStringLiteral(
                                              "ETItemFotoBookLoaderVersion1_0::loadFotoBook: the document has %1 "
                                              "pages; page element %2 and those after it are left out.")
                                              .arg(pageIndex)
                                              .arg(i);
            // Leaving before taken moves on lets the count below include this node as well.
            break;
        }
        // Held back while the renderer fills the page; the signals of the areas themselves are
        // resumed for the whole document after the loop.
        page->setSignalsEnabled(false);
        ETPhotoFunSVGRenderer::instance()->loadPage(element, page, effectiveFolder);
        page->setSignalsEnabled(true);
        ++pageIndex;
        taken = i + 1;
    }
    // Page elements with content beyond those read: the document lacks
    // them, and saved over the file it would lose them.
    int leftOut = 0;
    // With 26 nodes, none skipped, and 24 document pages, taken ends at 24 and nodes 24 and 25 are
    // looked at. Nodes without children, and those that are not elements, hold nothing to lose and
    // are not counted.
    for (int i = taken; i < children.count(); ++i) {
        const QDomElement element = children.at(i).toElement();
        if (!element.isNull() && element.hasChildNodes())
            ++leftOut;
    }
    if (leftOut > 0) {
        notes.append(ETProjectReaderSteps::unreadPagesNote(leftOut));
        model->setFileContentLeftOut(true);
    }
    // The notifications held back while the areas were made go out once.
    ETProjectReaderSteps::resumeAreaSignals(pages, &progress);
    progress.finish(0);
    // Notes inform the user only; the document counts as loaded and the result is still true.
    if (!notes.isEmpty())
        ETRequesterController::instance()->warning(tr("Fehler beim Laden"), notes.join(QLatin1Char('\n')));
    return true;
}
