/*
 * Runs a photo book document: its product type, page-number position, page-count choices, matching
 * catalogue product and the text on its spine. Setting the type with update on leads to
 * productTypeUpdated(), which adds, refits or removes the spine text for the current page count
 * and theme. Conversions go through a converter that is set to ask the user, and undo records
 * carry the page-number position beside the pages. Both constructors clear the dirty flag as their
 * last step, so a book just made or read counts as unchanged.
 */
#include "ETPhotoFunModelFotoBook.h"

#include "ETFotoBookConverter.h"
#include "ETItemFotoBook.h"
#include "ETKeyAccountTexts.h"
#include "ETMath.h"
#include "ETMementoFotoBookModel.h"
#include "ETMementoPageListModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunPosition.h"
#include "ETPhotoFunText.h"
#include "ETProductFotoBook.h"
#include "ETProductRegistry.h"

#include <QDebug>

ETPhotoFunModelFotoBook::ETPhotoFunModelFotoBook() : ETPhotoFunModel(8), pageNumberTemplate(tr("Seite %"))
{
    setProductType(ETProductType(6), true);
    connect(this, &ETPhotoFunModel::productTypeChanged, pageListModel(),
            &ETPhotoFunPageListModel::everythingChanged);
    clearDirty();
}

// The outline of the page numbers starts switched off here, while a new book keeps the header's
// default of on. The initialisers run before load(), so values that loading stores replace them.
ETPhotoFunModelFotoBook::ETPhotoFunModelFotoBook(const QFileInfo& file)
    : ETPhotoFunModel(8)
    , pageNumberTemplate(tr("Seite %"))
    , pageNumberOutlineEnabled(false)
    , pageNumberOutlineColor(QColor())
{
    setFile(file);
    load();
    fixSuffix();
    clearDirty();
}

bool ETPhotoFunModelFotoBook::hasPageNumbers(int) const
{
    return pageNumberPosition > 0;
}

void ETPhotoFunModelFotoBook::setPageNumbers(int on)
{
    // Any positive value ends up as position 4, so switching the numbers on does not keep another
    // position held before. Zero and negative values switch them off.
    pageNumberPosition = on > 0 ? 4 : 0;
}

ETMementoModel* ETPhotoFunModelFotoBook::createMemento() const
{
    return new ETMementoFotoBookModel(const_cast<ETPhotoFunModelFotoBook*>(this), productType(), theme(),
                                      pageListModel()->createMemento(), mementoValue(0), mementoValue(1),
                                      pageNumberPosition);
}

int ETPhotoFunModelFotoBook::currentBookTypeFor(int binding, int orientation)
{
    switch (binding) {
    case 2:
    case 4: return orientation == 1 ? 6 : 8;
    case 8: return 9;
    case 1:
    case 64:
        qWarning("ETPhotoFunModelFotoBook::currentBookTypeFor gibt immer softcover zurück. todo fix");
        return orientation == 1 ? 14 : 16;
    // convert() refuses type 0, so convertForBinding() with an unlisted binding answers false and
    // leaves the book alone.
    default: return 0;
    }
}

bool ETPhotoFunModelFotoBook::convertForBinding(int binding)
{
    return convert(ETProductType(currentBookTypeFor(binding, productType().orientation())));
}

bool ETPhotoFunModelFotoBook::convert(const ETProductType& type)
{
    // The book's own type is refused as well: a book of type 6 with orientation 1, asked for
    // binding 2, is given type 6 again and the answer is false.
    if (type.id() == 0 || type == productType())
        return false;
    ETFotoBookConverter converter(this, type);
    converter.setAskUser(true);
    return converter.convert();
}

void ETPhotoFunModelFotoBook::setProductType(const ETProductType& type, bool update)
{
    // The base stores the type first, because productTypeUpdated() reads it back through
    // productType(). With update off the spine text stays as it was until someone calls
    // productTypeUpdated().
    ETPhotoFunModel::setProductType(type, update);
    if (update)
        productTypeUpdated();
}

void ETPhotoFunModelFotoBook::restoreMemento(const ETMementoModel* memento)
{
    ETPhotoFunModel::restoreMemento(memento);
    if (const auto* book = qobject_cast<const ETMementoFotoBookModel*>(memento))
        pageNumberPosition = book->pageNumberPosition();
}

ETProductAbstract* ETPhotoFunModelFotoBook::product() const
{
    // Priced by its inner pages: the book with the fewest pages() that holds them all.
    const int normal = numberOfNormalPages();
    ETProductFotoBook* best = nullptr;
    for (ETProductFotoBook* book : ETProductRegistry::instance()->fotoBookProducts()) {
        // With 30 normal pages and books of 26, 50 and 74 pages, 26 is too small and 50 wins over
        // 74. Between equal page counts the first one found stays, and if none is large enough the
        // result is null.
        if (!book->hasType(productType()) || book->pages() < normal)
            continue;
        if (!best || book->pages() < best->pages())
            best = book;
    }
    return best;
}

int ETPhotoFunModelFotoBook::contentWarning() const
{
    return usedImages().isEmpty() ? 3 : 0;
}

ETOrderableItem* ETPhotoFunModelFotoBook::createItem()
{
    return new ETItemFotoBook(this);
}

bool ETPhotoFunModelFotoBook::convertTo(int number)
{
    return convertToDerivedType(number);
}

QStringList ETPhotoFunModelFotoBook::pageCountTexts() const
{
    QStringList texts;
    const int step = pageStep();
    // A step of zero would keep the loop below from ever ending.
    if (step <= 0)
        return texts;
    for (int n = minNumberOfPages(); n <= maxNumberOfPages(); n += step)
        texts.append(tr("%1 Seiten").arg(n));
    return texts;
}

int ETPhotoFunModelFotoBook::pageCountForStep(int step) const
{
    // With a minimum of 26 and a step of 8, step 2 means 42 pages. stepForPageCount() is the
    // reverse and rounds down between steps: 45 pages give 19 / 8, which is step 2.
    return minNumberOfPages() + pageStep() * step;
}

int ETPhotoFunModelFotoBook::stepForPageCount(int pages) const
{
    const int step = pageStep();
    if (step == 0)
        return 1;
    return (pages - minNumberOfPages()) / step;
}

QStringList ETPhotoFunModelFotoBook::bindingTexts(int number) const
{
    return derivedBindingTexts(number);
}

void ETPhotoFunModelFotoBook::productTypeUpdated()
{
    // The width available for the text depends on the number of normal pages, so a changed page
    // count can make the spine text appear, move or vanish even when the type stays the same.
    const int normalPages = numberOfNormalPages();
    const int textWidth = productType().spineTextWidth(normalPages);
    const bool wanted = theme().useSpineText() && textWidth > 0;

    ETPhotoFunText* spineText = nullptr;
    int rotation = 90;
    for (ETPhotoFunPage* page : pageListModel()->pages()) {
        for (ETPhotoFunArea* area : page->areas().filterByType(TEXTAREA)) {
            auto* text = qobject_cast<ETPhotoFunText*>(area);
            if (!text || !text->isSpineText())
                continue;
            if (!wanted) {
                // Nothing else holds a spine text once it is off its page.
                page->removeArea(text);
                delete text;
                continue;
            }
            // An existing text is reused with its rotation; the 90 set above applies only to a new
            // one.
            spineText = text;
            rotation = text->rotation();
        }
    }
    if (!wanted)
        return;
    // Only a book with a spine page has a place for the text.
    ETPhotoFunPage* spine = pageListModel()->spinePage();
    if (!spine)
        return;

    const QSize spineSize = spine->usableSize();
    // Centred across the spine with 50 units free at each end: a spine of 400 by 3000 and a text
    // width of 200 give x 100, y 50, width 200 and height 2900. The rectangle is then turned by
    // -90 degrees for the rotated text.
    const QRect upright(spineSize.width() / 2 - textWidth / 2, 50, textWidth, spineSize.height() - 100);
    const ETPhotoFunPosition position =
        ETPhotoFunPosition(spine, ETMath::rotateRect(upright, -90), rotation, 1).toFirstBuddyCoordinates();
    if (!spineText) {
        spineText = new ETPhotoFunText(position, 1, QStringLiteral(" "), 1);
        // As HTML the blank would vanish; the new text holds it as its text.
        spineText->document()->setPlainText(QStringLiteral(" "));
        spineText->setTextAlignment(Qt::AlignCenter, true);
        // Added to the page the position names, which after the change to first-buddy coordinates
        // need not be the spine page itself.
        position.page()->addArea(spineText, false);
    }
    // Done for a text that was already there too, since its place and its largest font size follow
    // the page count. The lower font limit is kept.
    spineText->setPosition(position);
    spineText->setTextSizeRange(spineText->textSizeRange().first,
                                productType().maxFontHeightCorrected(normalPages));
}

bool ETPhotoFunModelFotoBook::saveAs()
{
    const QString product = ETKeyAccountTexts::instance()->text(3);
    const QString proposed = proposedFileName(product + QStringLiteral(".qpt"));
    const bool saved = runSaveAs(product + QStringLiteral(" (*.qpt)"),
                                 tr("Bitte wählen Sie einen Dateinamen für Ihr Fotobuch"), proposed, true);
    // The flag is cleared only after a file was really saved; otherwise the changes still count as
    // unsaved.
    if (saved)
        clearDirty();
    return saved;
}
