#include "ETPhotoFunControllerPageCount.h"

#include "ETFotoBookPageBundle.h"
#include "ETGraphicsScene.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunControllerAreaActions.h"
#include "ETPhotoFunControllerCommands.h"
#include "ETPhotoFunControllerDetail.h"
#include "ETPhotoFunControllerNavigation.h"
#include "ETPhotoFunDoublePageListModel.h"
#include "ETPhotoFunModelFotoBook.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageList.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunPageNumber.h"
#include "ETTextOutline.h"
#include "ETPhotoFunPosition.h"
#include "ETProductSet.h"
#include "ETProductType.h"
#include "ETProductVariantIdentifiers.h"
#include "ETProductVariantListModel.h"
#include "ETUndoManager.h"
#include "ETUndoManagerPages.h"

#include <QComboBox>
#include <QDate>
#include <QGraphicsItem>
#include <QList>
#include <QObject>
#include <QPair>
#include <QRect>
#include <QSignalBlocker>
#include <QSize>
#include <QString>
#include <QWidget>

using namespace ETPhotoFunControllerDetail;

ETPhotoFunControllerPageCount::ETPhotoFunControllerPageCount(ETPhotoFunController& editor)
    : QObject(&editor), myEditor(editor)
{
}

ETPhotoFunModel* ETPhotoFunControllerPageCount::document() const
{
    return myEditor.photoFunModel();
}

void ETPhotoFunControllerPageCount::initPageAdjustCombobox()
{
    if (!document())
        return;
    for (QWidget* widget : myEditor.widgetsOf(PageCountRole)) {
        if (auto* box = qobject_cast<QComboBox*>(widget)) {
            const QSignalBlocker blocker(box);
            box->clear();
            box->addItems(document()->pageCountTexts());
            box->setCurrentIndex(-1);
        }
    }
    updatePageAdjustCombobox();
    // The bindings the document's theme allows, its own one chosen.
    myEditor.setComboItems(EditorBindingRole, document()->bindingTexts(document()->theme().bindings()),
                  document()->productType().bindingName());
}

void ETPhotoFunControllerPageCount::updatePageAdjustCombobox()
{
    if (!document())
        return;
    const int entry = document()->stepForPageCount(document()->numberOfPages(false, false));
    for (QWidget* widget : myEditor.widgetsOf(PageCountRole)) {
        if (auto* box = qobject_cast<QComboBox*>(widget)) {
            const QSignalBlocker blocker(box);
            box->setCurrentIndex(entry);
        }
    }
}

void ETPhotoFunControllerPageCount::setPagesToComboboxValue(int index)
{
    myEditor.commands()->noteCommand("setPagesToComboboxValue");
    if (!document())
        return;
    const int wanted = document()->pageCountForStep(index);
    const int done = ETUndoManager::instance()->pages()->changePageCount(document(), wanted, 0);
    updatePageNumbering();
    if (!done || document()->numberOfPages(false, false) != wanted)
        emit myEditor.countPagesChanged(uint(document()->numberOfPages(false, false)));
}

int ETPhotoFunControllerPageCount::changePageCount(int count, int flags)
{
    if (!document())
        return 0;
    const int row = myEditor.navigation()->currentDoublePageRow();
    const int before = document()->numberOfPages(true, true);
    ETUndoManager::instance()->pages()->changePageCount(document(), count, flags);
    const int spreads = myEditor.navigation()->spreadCount();
    myEditor.gotoDoublePage(row < spreads ? row : spreads - 1);
    updatePageAdjustCombobox();
    updatePageNumbering();
    return document()->numberOfPages(true, true) - before;
}

void ETPhotoFunControllerPageCount::clearDoublePageAndMoveToEnd()
{
    const ETPhotoFunPageList pages = myEditor.visiblePages();
    if (pages.isEmpty())
        return;
    const int row = myEditor.navigation()->spreadModel()->rowOfPage(pages.first());
    myEditor.navigation()->spreadModel()->clearDoublePageAndMoveToEnd(row);
    updatePageNumbering();
    myEditor.gotoDoublePage(row);
    // The row stays the current one, so its selection tells of no change:
    // the page area shows the spread now at the row (the one that followed).
    myEditor.navigation()->followActiveSpread();
}

void ETPhotoFunControllerPageCount::moveEmptyDoublePagesToFront()
{
    const ETPhotoFunPageList pages = myEditor.visiblePages();
    if (pages.isEmpty())
        return;
    const int row = myEditor.navigation()->spreadModel()->rowOfPage(pages.first());
    const bool moved = ETUndoManager::instance()->pages()->moveEmptyDoublePagesToFront(pages.first()) != 0;
    updatePageNumbering();
    if (!moved)
        return;
    // The empty spread now lies at the shown row, in front of the spread
    // that was shown: the page area shows it, as the overview marks it.
    myEditor.gotoDoublePage(row);
    myEditor.navigation()->followActiveSpread();
}

void ETPhotoFunControllerPageCount::updatePageNumbering()
{
    auto* book = qobject_cast<ETPhotoFunModelFotoBook*>(document());
    if (!book)
        return;
    const int mode = book->pageNumberPosition;
    const ETPhotoFunPageList pages = book->pageListModel()->pages();
    if (mode != 0) {
        for (ETPhotoFunPage* page : pages) {
            const int number = page->numberInBook();
            if (number < book->firstNumberedPage)
                continue;
            // Area coordinates start at the trimmed page's corner: the
            // numbers keep their distance from the edges the book is cut to.
            const QSize size = page->usableSize();
            const int m = book->pageNumberMargin;
            const int s = book->pageNumberFontSize;
            const int top = mode >= 1 && mode <= 3 ? m : size.height() - m - 2 * s;
            const QRect rect(m, top, size.width() - 2 * m, 2 * s);
            const ETPhotoFunPosition position
                = ETPhotoFunPosition(page, rect, 0, 0).toFirstBuddyCoordinates();
            ETPhotoFunPageNumber* area = ETPhotoFunPageNumber::onPage(page);
            if (!area) {
                area = new ETPhotoFunPageNumber(position, 1);
                page->addArea(area, true);
            }
            area->textTemplate = book->pageNumberTemplate;
            area->numberFormat = book->pageNumberFormat;
            area->updateText();
            area->setTextSize(uint(s), true);
            area->setWholeTextBold(book->pageNumberFontFlags[0] != 0);
            area->setWholeTextItalic(book->pageNumberFontFlags[1] != 0);
            area->setWholeTextColor(book->pageNumberColor);
            area->setWholeTextBackground(book->pageNumberBackground);
            area->setOutline(ETTextOutline(book->pageNumberOutlineEnabled, book->pageNumberOutlineColor,
                                           book->pageNumberOutlineWidth));
            // Without a family of its own the number keeps its text's one.
            if (!book->pageNumberFont.isEmpty())
                area->setWholeTextFamily(book->pageNumberFont);
            area->numberAlignment = ETPhotoFunPageNumber::alignmentOn(mode, page);
            area->setWholeTextAlignment(Qt::Alignment(area->numberAlignment));
            // Placed once its letters are final: the box is as the settings
            // make it, grown only as far as these letters need, not as far
            // as the ones it had before (the editor's text size while it was
            // made, another family) did. It keeps its place above the
            // page's frames. So the numbers stand as they stood once the
            // settings are put back.
            ETPhotoFunPosition placed = position;
            placed.setZPosition(area->zPosition());
            area->setPosition(placed);
            area->contentChanged();
            if (ETPhotoFunPage* holder = ETPhotoFunControllerAreaActions::pageHoldingArea(area))
                holder->areaChanged(area);
        }
    }
    for (ETPhotoFunPage* page : pages) {
        ETPhotoFunPageNumber* area = ETPhotoFunPageNumber::onPage(page);
        if (!area)
            continue;
        const bool shown = mode != 0 && page->numberInBook() >= book->firstNumberedPage;
        if (QGraphicsItem* item = area->graphicsItem())
            item->setVisible(shown);
    }
}

void ETPhotoFunControllerPageCount::changeProductParameter(const QString& parameter)
{
    myEditor.commands()->noteCommand("changeProductParameter");
    if (!document() || parameter == document()->productParameter())
        return;
    // A step of the history as the variant is: the project counts as changed,
    // and undo gives the gift its size before (the box and the title follow
    // the document, see followProductParameter).
    ETUndoManager::instance()->setProductSize(document(), parameter);
}

void ETPhotoFunControllerPageCount::showProductParameter()
{
    if (!document() || !myParameterBox)
        return;
    // A gift without a size of its own is ordered as the first product of
    // its set: the box shows that one's size.
    QString size = document()->productParameter();
    if (size.isEmpty())
        size = ETProductSet(document()->productType()).defaultScale();
    if (size.isEmpty())
        return;
    const int entry = myParameterBox->findText(size, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entry >= 0) {
        const QSignalBlocker quiet(myParameterBox);
        myParameterBox->setCurrentIndex(entry);
    }
}

void ETPhotoFunControllerPageCount::followProductParameter()
{
    if (!document())
        return;
    showProductParameter();
    myEditor.updateWindowTitle();
    emit myEditor.productParameterChanged();
}

void ETPhotoFunControllerPageCount::setProductSet(const ETProductSet& set)
{
    if (!mySizeOrVariantStack)
        return;
    const ETProductType type = set.type();
    if (set.products().size() >= 2) {
        // Several sizes of the gift: the size box offers them.
        if (myParameterBox) {
            const QSignalBlocker quiet(myParameterBox);
            myParameterBox->clear();
            myParameterBox->addItems(ETProductSet::scales(set.products()));
        }
        mySizeOrVariantStack->setCurrentIndex(SizePage);
        return;
    }
    ETProductVariantIdentifiers* variants = ETProductVariantIdentifiers::instance();
    if (!myVariantBox || !variants->hasVariants(type)) {
        mySizeOrVariantStack->setCurrentIndex(NoSizeOrVariantPage);
        return;
    }
    myEditor.setLabelText(VariantLabelRole, tr("<b>%1:</b>").arg(variants->variantTypeName(type)));
    auto* list = new ETProductVariantListModel(type);
    // The box owns its list: setting the next one deletes it.
    list->setParent(myVariantBox);
    {
        const QSignalBlocker quiet(myVariantBox);
        myVariantBox->setModel(list);
    }
    myVariantBox->setMinimumContentsLength(list->maxNameLength());
    mySizeOrVariantStack->setCurrentIndex(VariantPage);
}

void ETPhotoFunControllerPageCount::showProductVariant()
{
    if (!document() || !myVariantBox || !ETProductVariantIdentifiers::instance()->hasVariants(myEditor.currentProductType()))
        return;
    auto* list = qobject_cast<ETProductVariantListModel*>(myVariantBox->model());
    if (!list)
        return;
    // A new gift takes the first variant, as it is made: no change of the
    // user's, so no step of the history. An opened one shows its own.
    if (document()->productVariant().isEmpty()) {
        const QString code = list->variantCodeFor(myVariantBox->currentText());
        if (!code.isEmpty())
            document()->setProductVariant(code);
        return;
    }
    followProductVariant();
}

void ETPhotoFunControllerPageCount::followProductVariant()
{
    if (!document())
        return;
    auto* list = myVariantBox ? qobject_cast<ETProductVariantListModel*>(myVariantBox->model()) : nullptr;
    const QString code = document()->productVariant();
    for (int row = 0; list && row < list->rowCount(); ++row) {
        const QString name = list->data(list->index(row, 0), Qt::DisplayRole).toString();
        if (list->variantCodeFor(name) == code) {
            const QSignalBlocker quiet(myVariantBox);
            myVariantBox->setCurrentIndex(row);
            break;
        }
    }
    // The product's picture around the page shows the variant.
    if (myEditor.activeBundle() && myEditor.activeBundle()->scene())
        myEditor.activeBundle()->scene()->update();
}

void ETPhotoFunControllerPageCount::setStartYear(int year)
{
    myEditor.commands()->noteCommand("setStartYear");
    if (!document())
        return;
    // The start boxes follow the document: showing its own date again (after
    // the settings dialog, an undo or a redo) is no change and no step.
    const QDate start = document()->startDate();
    if (start.isValid() && start.year() == year)
        return;
    ETUndoManager::instance()->setCalendarDate(document(), QDate(year, start.month(), start.day()));
}

void ETPhotoFunControllerPageCount::setStartMonth(int month)
{
    myEditor.commands()->noteCommand("setStartMonth");
    if (!document())
        return;
    const QDate start = document()->startDate();
    if (start.isValid() && start.month() == month)
        return;
    ETUndoManager::instance()->setCalendarDate(document(), QDate(start.year(), month, start.day()));
}

void ETPhotoFunControllerPageCount::setBindingType(const QString& binding)
{
    myEditor.commands()->noteCommand("setBindingType");
    if (!document())
        return;
    // The box lists the bindings of the alternative product types in their
    // order; the document converts itself to the type of the chosen one.
    const int mask = document()->theme().bindings();
    const int entry = document()->bindingTexts(mask).indexOf(binding);
    const QList<int> bindings = document()->productType().alternativeBindings(mask);
    const int shownRow = myEditor.navigation()->currentDoublePageRow();
    const bool done = entry >= 0 && entry < bindings.size() && document()->convertTo(bindings.at(entry));
    // The book is another product now: a change of the project (asked about
    // when it is left), which the history cannot take back.
    if (done)
        document()->setDirty();
    ETUndoManager::instance()->clearUndoStack();
    if (!done)
        myEditor.setComboText(EditorBindingRole, document()->productType().bindingName());
    // The converted book forms its spreads anew, which leaves the storyboard
    // without a current spread: the spread shown before (the cover, where the
    // binding is seen) becomes current again, and with it the canvas and the
    // template panels follow the new pages.
    if (myEditor.navigation()->currentDoublePageRow() < 0 && myEditor.navigation()->spreadCount() > 0)
        myEditor.gotoDoublePage(qBound(0, shownRow, myEditor.navigation()->spreadCount() - 1));
    myEditor.emitLayoutAndBackgroundPageTypeChanged();
}

void ETPhotoFunControllerPageCount::setProductParameterBox(QComboBox* box)
{
    myParameterBox = box;
    if (box)
        connect(box, &QComboBox::textActivated, this, &ETPhotoFunControllerPageCount::changeProductParameter);
}

void ETPhotoFunControllerPageCount::setProductVariantBox(QComboBox* box)
{
    myVariantBox = box;
    if (box)
        connect(box, &QComboBox::textActivated, this, &ETPhotoFunControllerPageCount::changeProductVariant);
}

void ETPhotoFunControllerPageCount::changeProductVariant(const QString& variant)
{
    myEditor.commands()->noteCommand("changeProductVariant");
    auto* list = myVariantBox ? qobject_cast<ETProductVariantListModel*>(myVariantBox->model()) : nullptr;
    if (!document() || !list)
        return;
    const QString code = list->variantCodeFor(variant);
    if (code.isEmpty() || code == document()->productVariant())
        return;
    // A step of the history: the project counts as changed, and undo gives
    // the gift its variant before (the box and the picture follow the
    // document, see followProductVariant).
    ETUndoManager::instance()->setProductVariant(document(), code);
}
