#include "ETPhotoFunController.h"

#include "ETPhotoFunControllerDetail.h"
#include "ETHumanReadable.h"
#include "ETProductAbstract.h"
#include "ETProductSet.h"
#include "ETProductVariantIdentifiers.h"
#include "ETProductVariantListModel.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QStackedWidget>

using namespace ETPhotoFunControllerDetail;

// ---- Navigation

int ETPhotoFunController::currentDoublePageRow() const
{
    return m_spreadSelection->currentIndex().row();
}

ETPhotoFunDoublePage ETPhotoFunController::currentDoublePage() const
{
    return m_spreadModel->doublePage(currentDoublePageRow());
}

void ETPhotoFunController::gotoDoublePage(int index)
{
    if (index < 0 || index >= m_spreadModel->rowCount())
        return;
    m_spreadSelection->setCurrentIndex(m_spreadModel->index(index),
                                       QItemSelectionModel::Clear | QItemSelectionModel::Select);
    toggleActions();
    ETSaveInBackground::instance()->startIfEnabled();
}

void ETPhotoFunController::gotoDoublePage(const ETPhotoFunDoublePage& spread)
{
    const ETPhotoFunPageList pages = spread.pages();
    if (!pages.isEmpty())
        gotoDoublePage(m_spreadModel->rowOfPage(pages.first()));
}

void ETPhotoFunController::gotoNextDoublePage()
{
    record("gotoNextDoublePage");
    const int row = currentDoublePageRow();
    if (row < m_spreadModel->rowCount() - 1)
        gotoDoublePage(row + 1);
}

void ETPhotoFunController::gotoPreviousDoublePage()
{
    record("gotoPreviousDoublePage");
    const int row = currentDoublePageRow();
    if (row > 0)
        gotoDoublePage(row - 1);
}

void ETPhotoFunController::gotoFirstDoublePage()
{
    record("gotoFirstDoublePage");
    if (currentDoublePageRow() != 0)
        gotoDoublePage(0);
}

void ETPhotoFunController::gotoLastDoublePage()
{
    record("gotoLastDoublePage");
    const int last = m_spreadModel->rowCount() - 1;
    if (currentDoublePageRow() != last)
        gotoDoublePage(last);
}

void ETPhotoFunController::gotoPageBundle(ETFotoBookPageBundle* bundle)
{
    if (bundle && bundle != m_activeBundle && bundle->firstPage())
        gotoDoublePage(m_spreadModel->rowOfPage(bundle->firstPage()));
}

void ETPhotoFunController::gotoArea(const ETPhotoFunArea* area)
{
    if (!area || !area->page() || !pageListModel())
        return;
    ETFotoBookPageBundle* bundle = pageListModel()->bundleOf(area->page());
    if (bundle != m_activeBundle)
        gotoPageBundle(bundle);
}

void ETPhotoFunController::gotoPage(int index)
{
    if (ETPhotoFunPageListModel* pages = pageListModel())
        gotoPage(pages->page(index));
}

void ETPhotoFunController::gotoPage(ETPhotoFunPage* page)
{
    record("gotoPage");
    if (page)
        gotoDoublePage(m_spreadModel->rowOfPage(page));
}

void ETPhotoFunController::showFirstSpread()
{
    gotoDoublePage(0);
}

void ETPhotoFunController::currentPageNumberChanged(const QModelIndex& current, const QModelIndex& previous)
{
    gotoDoublePage(current.row());
    currentDoublePageChanged(current, previous);
}

void ETPhotoFunController::currentDoublePageChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (current == previous)
        return;
    if (current.row() < 0) {
        logInfo(QStringLiteral("ETPhotoFunController::currentDoublePageChanged() hat newIndex==-1"));
        return;
    }
    ETLogger::instance()->log(QStringLiteral("PC: %1").arg(current.row()));
    ETPhotoFunPage* first = m_spreadModel->doublePage(current.row()).pages().value(0, nullptr);
    m_activeBundle = first && pageListModel() ? pageListModel()->bundleOf(first) : nullptr;
    emit activePageBundleChanged(m_activeBundle);
    emit displayRotationChanged(shownRotation());
    m_spreadModel->currentRowChanged(current.row(), previous.row());
    emitLayoutAndBackgroundPageTypeChanged();
}

void ETPhotoFunController::followActiveSpread()
{
    const int row = currentDoublePageRow();
    if (row < 0)
        return;
    ETPhotoFunPage* first = m_spreadModel->doublePage(row).pages().value(0, nullptr);
    ETFotoBookPageBundle* bundle = first && pageListModel() ? pageListModel()->bundleOf(first) : nullptr;
    if (bundle == m_activeBundle)
        return;
    m_activeBundle = bundle;
    emit activePageBundleChanged(m_activeBundle);
    m_spreadModel->currentRowChanged(row, row);
    emitLayoutAndBackgroundPageTypeChanged();
}

ETPhotoFunPageList ETPhotoFunController::visiblePages()
{
    return m_activeBundle ? m_activeBundle->pages() : ETPhotoFunPageList();
}

ETPhotoFunPage* ETPhotoFunController::currentPage()
{
    if (ETPhotoFunArea* area = currentArea(); area && area->page())
        return area->page();
    if (!m_activeBundle)
        return nullptr;
    if (ETPhotoFunPage* content = m_activeBundle->firstContentPage())
        return content;
    return m_activeBundle->firstPage();
}

ETPhotoFunArea* ETPhotoFunController::currentArea()
{
    return m_selectedAreas.value(0, nullptr);
}

int ETPhotoFunController::countImageAreasOfActivePage()
{
    ETPhotoFunPage* page = currentPage();
    if (!page)
        return 0;
    int count = 0;
    for (ETPhotoFunArea* area : page->areas())
        count += area && area->isImage() ? 1 : 0;
    return count;
}

void ETPhotoFunController::pageChanged(ETPhotoFunPage* page)
{
    m_notifications.append(QStringLiteral("pageChanged"));
    if (m_activeBundle && m_activeBundle->contains(page))
        toggleActions();
}

void ETPhotoFunController::pageDataChanged(const QModelIndex&, const QModelIndex&)
{
    m_notifications.append(QStringLiteral("pageDataChanged"));
    syncLayoutChooser();
    requestCheckActions();
}

void ETPhotoFunController::setSelectedAreas(ETPhotoFunAreaList areas, QRectF)
{
    record("setSelectedAreas");
    m_selectedAreas = areas;
    if (!areas.isEmpty())
        m_lastSelectionPage = currentPage();
    toggleActions();
    requestCheckActions();
}

// ---- View

int ETPhotoFunController::shownRotation() const
{
    const ETPhotoFunPage* first = m_activeBundle ? m_activeBundle->firstPage() : nullptr;
    const int index = first && pageListModel() ? pageListModel()->indexOf(const_cast<ETPhotoFunPage*>(first)) : 0;
    return m_model ? m_model->productType().effectiveRotation(index, m_displayRotation) : m_displayRotation;
}

void ETPhotoFunController::setDisplayRotation(int degrees)
{
    m_displayRotation = degrees;
    emit displayRotationChanged(shownRotation());
}

void ETPhotoFunController::rotateDisplayLeft()
{
    record("rotateDisplayLeft");
    setDisplayRotation(m_displayRotation <= 89 ? 270 : m_displayRotation - 90);
}

void ETPhotoFunController::rotateDisplayRight()
{
    record("rotateDisplayRight");
    setDisplayRotation(m_displayRotation > 180 ? 0 : m_displayRotation + 90);
}

void ETPhotoFunController::setEditorZoomFactor(int percent)
{
    ETPhotoFunPage* page = currentPage();
    ETFotoBookPageBundle* bundle = page && pageListModel() ? pageListModel()->bundleOf(page) : nullptr;
    if (!m_selectedAreas.isEmpty() && m_view && bundle) {
        QRect bounds;
        for (ETPhotoFunArea* area : m_selectedAreas)
            bounds |= area->firstBuddyPosition().rect();
        const QSize size = bundle->size();
        if (size.width() > 0 && size.height() > 0)
            m_view->setViewCenter(QPointF((bounds.x() + bounds.width() / 2.0) / size.width(),
                                          (bounds.y() + bounds.height() / 2.0) / size.height()));
    }
    emit editorZoomFactorChanged(percent / 100.0);
    if (m_zoomScrollArea)
        m_zoomScrollArea->setZoomFactor(percent / 100.0);
}

void ETPhotoFunController::showPreview()
{
    record("showPreview");
    Q_ASSERT_X(m_previewController, "ETPhotoFunController::showPreview", "no preview controller inited");
    if (!m_previewController)
        return;
    m_previewController->setModel(m_model);
    m_previewController->show(m_activeBundle);
}

void ETPhotoFunController::setGridEnabled(bool on)
{
    if (!qobject_cast<QAction*>(sender()))
        ETActionRegistry::instance()->setChecked(GridAction, on);
    m_gridEnabled = on;
    emit gridChanged(on);
    if (m_activeBundle && m_activeBundle->scene()) {
        m_activeBundle->scene()->update();
    }
}

// ---- Page count and numbering

void ETPhotoFunController::initPageAdjustCombobox()
{
    m_notifications.append(QStringLiteral("initPageAdjustCombobox"));
    if (!m_model)
        return;
    for (QWidget* widget : group(PageCountRole)) {
        if (auto* box = qobject_cast<QComboBox*>(widget)) {
            const QSignalBlocker blocker(box);
            box->clear();
            box->addItems(m_model->pageCountTexts());
            box->setCurrentIndex(-1);
        }
    }
    updatePageAdjustCombobox();
    // The bindings the document's theme allows, its own one chosen.
    setComboItems(EditorBindingRole, m_model->bindingTexts(m_model->theme().bindings()),
                  m_model->productType().bindingName());
}

void ETPhotoFunController::updatePageAdjustCombobox()
{
    if (!m_model)
        return;
    const int entry = m_model->stepForPageCount(m_model->numberOfPages(false, false));
    for (QWidget* widget : group(PageCountRole)) {
        if (auto* box = qobject_cast<QComboBox*>(widget)) {
            const QSignalBlocker blocker(box);
            box->setCurrentIndex(entry);
        }
    }
}

void ETPhotoFunController::setPagesToComboboxValue(int index)
{
    record("setPagesToComboboxValue");
    if (!m_model)
        return;
    const int wanted = m_model->pageCountForStep(index);
    const int done = ETUndoManager::instance()->changePageCount(m_model, wanted, 0);
    updatePageNumbering();
    if (!done || m_model->numberOfPages(false, false) != wanted)
        emit countPagesChanged(uint(m_model->numberOfPages(false, false)));
}

int ETPhotoFunController::changePageCount(int count, int flags)
{
    if (!m_model)
        return 0;
    const int row = currentDoublePageRow();
    const int before = m_model->numberOfPages(true, true);
    ETUndoManager::instance()->changePageCount(m_model, count, flags);
    const int spreads = m_spreadModel->rowCount();
    gotoDoublePage(row < spreads ? row : spreads - 1);
    updatePageAdjustCombobox();
    updatePageNumbering();
    return m_model->numberOfPages(true, true) - before;
}

void ETPhotoFunController::numOfPagesChanged(unsigned int count)
{
    m_notifications.append(QStringLiteral("numOfPagesChanged"));
    // The page list has formed its spreads anew: the shown one may be gone.
    followActiveSpread();
    updateWindowTitle();
    emit countPagesChanged(count);
}

void ETPhotoFunController::clearDoublePageAndMoveToEnd()
{
    const ETPhotoFunPageList pages = visiblePages();
    if (pages.isEmpty())
        return;
    const int row = m_spreadModel->rowOfPage(pages.first());
    m_spreadModel->clearDoublePageAndMoveToEnd(row);
    updatePageNumbering();
    gotoDoublePage(row);
}

void ETPhotoFunController::moveEmptyDoublePagesToFront()
{
    const ETPhotoFunPageList pages = visiblePages();
    if (pages.isEmpty())
        return;
    ETUndoManager::instance()->moveEmptyDoublePagesToFront(pages.first());
    updatePageNumbering();
}

void ETPhotoFunController::configurePageNumbering()
{
    record("configurePageNumbering");
    auto* book = qobject_cast<ETPhotoFunModelFotoBook*>(m_model);
    if (book && ETPhotoFunDialogFactory::instance()->pageNumberingDialog(book))
        updatePageNumbering();
}

void ETPhotoFunController::updatePageNumbering()
{
    auto* book = qobject_cast<ETPhotoFunModelFotoBook*>(m_model);
    if (!book)
        return;
    const int mode = book->pageNumberPosition;
    const ETPhotoFunPageList pages = book->pageListModel()->pages();
    auto numberAreaOf = [](ETPhotoFunPage* page) -> ETPhotoFunPageNumber* {
        for (ETPhotoFunArea* area : page->areas()) {
            if (auto* number = qobject_cast<ETPhotoFunPageNumber*>(area))
                return number;
        }
        return nullptr;
    };
    if (mode != 0) {
        for (ETPhotoFunPage* page : pages) {
            const int number = page->numberInBook();
            if (number < book->firstNumberedPage)
                continue;
            const QSize size = page->fullSize();
            const int m = book->pageNumberMargin;
            const int s = book->pageNumberFontSize;
            const int top = mode >= 1 && mode <= 3 ? m : size.height() - m - 2 * s;
            const QRect rect(m, top, size.width() - 2 * m, 2 * s);
            const ETPhotoFunPosition position
                = ETPhotoFunPosition(page, rect, 0, 0).toFirstBuddyCoordinates();
            ETPhotoFunPageNumber* area = numberAreaOf(page);
            if (area) {
                area->setPosition(position);
                page->areaChanged(area);
            } else {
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
            area->setTextBGColor(book->pageNumberBackground);
            area->setWholeTextFamily(book->pageNumberFont);
            const QPair<int, int> alignments = pageNumberAlignments(mode);
            area->numberAlignment = number % 2 == 0 ? alignments.first : alignments.second;
            area->setWholeTextAlignment(Qt::Alignment(area->numberAlignment));
        }
    }
    for (ETPhotoFunPage* page : pages) {
        ETPhotoFunPageNumber* area = numberAreaOf(page);
        if (!area)
            continue;
        const bool shown = mode != 0 && page->numberInBook() >= book->firstNumberedPage;
        if (QGraphicsItem* item = area->graphicsItem())
            item->setVisible(shown);
    }
}

QPair<int, int> ETPhotoFunController::pageNumberAlignments(int mode)
{
    switch (mode) {
    case 1:
    case 4:
        return {Qt::AlignLeft, Qt::AlignRight};
    case 2:
    case 5:
        return {Qt::AlignCenter, Qt::AlignCenter};
    default:
        return {Qt::AlignRight, Qt::AlignLeft};
    }
}

// ---- Template panels

ETPhotoFunPageType ETPhotoFunController::pageTypeForPanels() const
{
    static const QList<int> kept {64, 8, 256, 512, 1024, 2048, 4096};
    int type = 16;
    const ETPhotoFunDoublePage spread = currentDoublePage();
    if (ETPhotoFunPage* left = spread.left()) {
        const int own = int(left->type());
        type = own == 2 ? 2 : 16;
        if (kept.contains(own))
            type = own;
    }
    if (ETPhotoFunPage* right = spread.right()) {
        const int own = int(right->type());
        if (own == 2 || kept.contains(own))
            type = own;
    }
    return ETPhotoFunPageType(type);
}

void ETPhotoFunController::emitLayoutAndBackgroundPageTypeChanged()
{
    emit layoutAndBackgroundPageTypeChanged(pageTypeForPanels());
    syncLayoutChooser();
}

void ETPhotoFunController::syncLayoutChooser()
{
    if (!m_model || !m_model->horizontalPages() || !pageListModel() || !pageListModel()->isBookLikeProduct())
        return;
    const ETPhotoFunDoublePage spread = currentDoublePage();
    auto pictures = [](ETPhotoFunPage* page) {
        if (!page)
            return -1;
        int count = 0;
        for (ETPhotoFunArea* area : page->areasOnPage(6))
            count += area->isImage() ? 1 : 0;
        return count;
    };
    setLayoutChooserIndex(qMax(pictures(spread.left()), pictures(spread.right())));
}

// ---- Window title and product settings

void ETPhotoFunController::updateWindowTitle()
{
    if (!m_model || m_holdsStartDocument)
        return;
    // The project file's name; a project without a file yet shows its
    // product as the start screen names it ("Fotobuch A4").
    const QString title = m_model->fileInfo().exists() ? m_model->fileInfo().fileName() : productName();
    if (ETMainWindow* window = ETMainWindow::instance()) {
        window->setDocumentTitle(title);
        if (m_model->isDirty())
            window->markModified();
    }
}

QString ETPhotoFunController::productName() const
{
    // The name the start screen gives the article; an article it does not
    // offer (a book converted to another binding) is named as the catalogue
    // names the document's product, never by its code.
    const QString code = m_model->productType().name();
    const QString named = ETHumanReadable::instance()->startScreenText(code);
    if (named != code)
        return named;
    const ETProductAbstract* product = m_model->product();
    return product && !product->name().isEmpty() ? product->name() : code;
}

void ETPhotoFunController::changeProductParameter(const QString& parameter)
{
    record("changeProductParameter");
    if (!m_model)
        return;
    m_model->setProductParameter(parameter);
    updateWindowTitle();
    emit productParameterChanged();
}

void ETPhotoFunController::setProductSet(const ETProductSet& set)
{
    m_notifications.append(QStringLiteral("setProductSet"));
    if (!m_sizeOrVariantStack)
        return;
    const ETProductType type = set.type();
    if (set.products().size() >= 2) {
        // Several sizes of the gift: the size box offers them.
        if (m_parameterBox) {
            const QSignalBlocker quiet(m_parameterBox);
            m_parameterBox->clear();
            m_parameterBox->addItems(ETProductSet::scales(set.products()));
        }
        m_sizeOrVariantStack->setCurrentIndex(SizePage);
        return;
    }
    ETProductVariantIdentifiers* variants = ETProductVariantIdentifiers::instance();
    if (!m_variantBox || !variants->hasVariants(type)) {
        m_sizeOrVariantStack->setCurrentIndex(NoSizeOrVariantPage);
        return;
    }
    setLabelText(VariantLabelRole, tr("<b>%1:</b>").arg(variants->variantTypeName(type)));
    auto* list = new ETProductVariantListModel(type);
    // The box owns its list: setting the next one deletes it.
    list->setParent(m_variantBox);
    {
        const QSignalBlocker quiet(m_variantBox);
        m_variantBox->setModel(list);
    }
    m_variantBox->setMinimumContentsLength(list->maxNameLength());
    m_sizeOrVariantStack->setCurrentIndex(VariantPage);
}

void ETPhotoFunController::showProductVariant()
{
    if (!m_model || !m_variantBox || !ETProductVariantIdentifiers::instance()->hasVariants(currentProductType()))
        return;
    auto* list = qobject_cast<ETProductVariantListModel*>(m_variantBox->model());
    if (!list)
        return;
    // A new gift takes the first variant; an opened one shows its own.
    const QString code = m_model->productVariant();
    if (code.isEmpty()) {
        changeProductVariant(m_variantBox->currentText());
        return;
    }
    for (int row = 0; row < list->rowCount(); ++row) {
        const QString name = list->data(list->index(row, 0), Qt::DisplayRole).toString();
        if (list->variantCodeFor(name) == code) {
            const QSignalBlocker quiet(m_variantBox);
            m_variantBox->setCurrentIndex(row);
            return;
        }
    }
}

void ETPhotoFunController::setStartYear(int year)
{
    record("setStartYear");
    if (!m_model)
        return;
    // The start boxes follow the document: showing its own date again (after
    // the settings dialog, an undo or a redo) is no change and no step.
    const QDate start = m_model->startDate();
    if (start.isValid() && start.year() == year)
        return;
    ETUndoManager::instance()->setCalendarDate(m_model, QDate(year, start.month(), start.day()));
}

void ETPhotoFunController::setStartMonth(int month)
{
    record("setStartMonth");
    if (!m_model)
        return;
    const QDate start = m_model->startDate();
    if (start.isValid() && start.month() == month)
        return;
    ETUndoManager::instance()->setCalendarDate(m_model, QDate(start.year(), month, start.day()));
}

void ETPhotoFunController::setBindingType(const QString& binding)
{
    record("setBindingType");
    if (!m_model)
        return;
    // The box lists the bindings of the alternative product types in their
    // order; the document converts itself to the type of the chosen one.
    const int mask = m_model->theme().bindings();
    const int entry = m_model->bindingTexts(mask).indexOf(binding);
    const QList<int> bindings = m_model->productType().alternativeBindings(mask);
    const int shownRow = currentDoublePageRow();
    const bool done = entry >= 0 && entry < bindings.size() && m_model->convertTo(bindings.at(entry));
    // A binding change cannot be undone.
    ETUndoManager::instance()->clearUndoStack();
    if (!done)
        setComboText(EditorBindingRole, m_model->productType().bindingName());
    // The converted book forms its spreads anew, which leaves the storyboard
    // without a current spread: the spread shown before (the cover, where the
    // binding is seen) becomes current again, and with it the canvas and the
    // template panels follow the new pages.
    if (currentDoublePageRow() < 0 && m_spreadModel->rowCount() > 0)
        gotoDoublePage(qBound(0, shownRow, m_spreadModel->rowCount() - 1));
    emitLayoutAndBackgroundPageTypeChanged();
}

void ETPhotoFunController::showSettingsDialog()
{
    if (m_model)
        m_model->showSettingsDialog();
}

void ETPhotoFunController::startAssistant()
{
    record("startAssistant");
    if (!m_model)
        return;
    const int kind = currentProductType().productKind();
    // The white-label edition has no assistant: a book shows what the
    // automatic layout offers instead.
    if (ETAppearanceConfig::instance()->isWhiteLabelAssistant()) {
        if (kind == EditorBookKind)
            ETRequesterController::instance()->showFirstStepsDialog();
        return;
    }
    if (kind != EditorBookKind && !(kind == EditorCalendarKind && m_model->assistantAllowed()))
        return;
    const bool built = ETAutoLayoutAccess::instance()->startAssistant(this);
    emitLayoutAndBackgroundPageTypeChanged();
    if (built && ETAppearanceConfig::instance()->previewOnFinish() && m_previewController)
        showPreview();
}

bool ETPhotoFunController::isAutoLayoutProduct()
{
    const int kind = currentProductType().productKind();
    return kind == EditorBookKind || kind == EditorCalendarKind;
}
