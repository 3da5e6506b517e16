/*
 * Assembles the assistant's tabs to suit the product and gathers their choices into one settings
 * record. The dialog sits between the tabs: a change of the pool or of the theme contents reaches
 * imagePoolChanged(), which recounts both and emits bookContentChanged() back to the picture tab,
 * and a new binding from the cover tab is relayed as productTypeChanged(). Tabs a product does not
 * get stay null, so the getters fall back to defaults. okPressed() makes the last checks before
 * the base class accepts.
 */
#include "ETAutoBookDialog.h"

#include "ETAppearanceConfig.h"
#include "ETAutoBookDialogController.h"
#include "ETAutoBookDialogProductSettingsAbstract.h"
#include "ETAutoBookDialogTabContent.h"
#include "ETAutoBookDialogTabCover.h"
#include "ETAutoBookDialogTabHelp.h"
#include "ETAutoBookDialogTabImages.h"
#include "ETAutoBookDialogTabOptionsBackground.h"
#include "ETAutoBookDialogTabOptionsClustering.h"
#include "ETAutoBookDialogTabOptionsFiltering.h"
#include "ETAutoBookDialogTabOptionsLayout.h"
#include "ETAutoBookDialogTabOptionsLayoutFixed.h"
#include "ETConfigEditor.h"
#include "ETController.h"
#include "ETImageListModelClustered.h"
#include "ETKeyAccountTexts.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunModel.h"
#include "ETProductKind.h"
#include "ETRequesterController.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>

namespace {
// Button bits of the tab dialog: help button and apply-now button; photo
// prints have no apply-now button.
constexpr int ETAutoBookDialogButtons = 70;
constexpr int ETAutoBookDialogPrintsButtons = 6;
// The appearance background of the dialog.
constexpr int ETAutoBookDialogBackground = 25;
// Kind masks: photo books, calendars, both.
constexpr int ETAutoBookDialogBooks = 1;
constexpr int ETAutoBookDialogCalendars = 2;
constexpr int ETAutoBookDialogBooksAndCalendars = 3;
// Grouping of calendars (by month) and of every other product.
constexpr int ETAutoBookDialogCalendarClustering = 1;
constexpr int ETAutoBookDialogOtherClustering = 5;
// "No choice" of a missing option tab.
constexpr int ETAutoBookDialogNoChoice = 256;
} // namespace

ETAutoBookDialog::ETAutoBookDialog(QWidget* parent, ETController* controller, const ETProductType& productType,
                                   int existingPages, bool startFromScratch, const QString& okText,
                                   const QString& headIcon, const QString& logo)
    : ETTabDialog(parent, headIcon, okText,
                  productType.id() == PrintsProductType ? ETAutoBookDialogPrintsButtons : ETAutoBookDialogButtons, logo)
    , m_controller(controller)
    , m_productType(productType)
{
    m_categories = new ETAutoBookDialogController(this);
    const int kind = productType.productKind();

    ETKeyAccountTexts* texts = ETKeyAccountTexts::instance();
    setWindowTitle(texts->text(kind == ProductKindPhotoBook ? 4 : kind == ProductKindCalendar ? 14 : 10));
    if (kind == ProductKindCalendar && applyNowButton())
        applyNowButton()->setText(tr("Auswahl anzeigen"));
    ETAppearanceConfig::instance()->applyBackground(this, ETAutoBookDialogBackground);

    if (productType.id() != PrintsProductType) {
        // The content tab has to be the first one added: okPressed() opens the picture tab by
        // index 1 whenever theme contents are offered.
        if (offersThemeContents()) {
            m_content = new ETAutoBookDialogTabContent(this, controller, productType, m_categories);
            addTab(m_content, tr("Inhalte"));
            connect(m_content, &ETAutoBookDialogTabContent::boughtContentChanged, this,
                    &ETAutoBookDialog::imagePoolChanged);
        }
        // The help is a page beside the tabs, not a tab. It brings its own cancel and ok signals
        // because the button row is hidden while it shows.
        if (ETConfigEditor::instance()->autoBookWizardStartOnHelp()) {
            m_help = new ETAutoBookDialogTabHelp(this, controller);
            addPage(m_help);
            connect(m_help, &ETAutoBookDialogTabHelp::cancelClicked, this, &ETTabDialog::cancelPressed);
            connect(m_help, &ETAutoBookDialogTabHelp::okClicked, this, &ETAutoBookDialog::continueNormalOperation);
        }
    }

    m_images = new ETAutoBookDialogTabImages(this, controller, productType, existingPages, startFromScratch);
    addTab(m_images, tr("Bilder"));
    connect(m_images, &ETAutoBookDialogTabImages::imagePoolChanged, this, &ETAutoBookDialog::imagePoolChanged);
    // The other half of the loop: the picture tab reports a changed pool, the dialog answers with
    // the counts of pictures and content pages.
    connect(this, &ETAutoBookDialog::bookContentChanged, m_images, &ETAutoBookDialogTabImages::bookContentChanged);
    // Slots run in the order of their connection, so the picture tab comes to the front before its
    // pool is reorganised.
    connect(this, &ETTabDialog::applyNowButtonPressed, this, &ETAutoBookDialog::gotoImageTab);
    connect(this, &ETTabDialog::applyNowButtonPressed, m_images->poolModel(), &ETImageListModelClustered::reOrganize);
    connect(m_images, &ETAutoBookDialogTabImages::followLink, this, &ETAutoBookDialog::followLink);
    connect(this, &ETAutoBookDialog::productTypeChanged, m_images, &ETAutoBookDialogTabImages::productTypeChanged);

    // Bit 1 brings cover, background, layout and grouping, bit 2 without bit 1 the background and
    // the fixed layout; with neither bit these tabs stay null.
    if (kind & ETAutoBookDialogBooks) {
        m_cover = new ETAutoBookDialogTabCover(this, controller, productType);
        addTab(m_cover, tr("Einband"));
        connect(m_cover, &ETAutoBookDialogTabCover::productTypeChanged, this, &ETAutoBookDialog::productTypeChanged);
    }

    if (kind & ETAutoBookDialogBooksAndCalendars) {
        m_background = new ETAutoBookDialogTabOptionsBackground(this, controller, productType);
        addTab(m_background, tr("Hintergrund"));
        if (kind & ETAutoBookDialogBooks) {
            m_layout = new ETAutoBookDialogTabOptionsLayout(this, controller, productType);
            addTab(m_layout, tr("Layout"));
            m_clustering = new ETAutoBookDialogTabOptionsClustering(this, controller, productType);
            addTab(m_clustering, tr("Gruppierung"));
        } else if (kind & ETAutoBookDialogCalendars) {
            m_layoutFixed = new ETAutoBookDialogTabOptionsLayoutFixed(this, controller, productType);
            addTab(m_layoutFixed, tr("Layout"));
        }
    }
    m_filtering = new ETAutoBookDialogTabOptionsFiltering(this, controller, productType);
    addTab(m_filtering, tr("Automatische Bildauswahl"));
    connect(m_filtering, &ETAutoBookDialogTabOptionsFiltering::followLink, this, &ETAutoBookDialog::followLink);

    checkWindowControls();
    setMinimumSize(880, 700);
    setSizeGripEnabled(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint);

    // Pictures the program was started with arrived before the tabs were
    // wired: the product settings learn of them now.
    if (m_images->imageCount() > 0)
        imagePoolChanged();

    // Page 0 holds the tabs and page 1 the help; continueNormalOperation() goes back to page 0 and
    // restores the buttons.
    if (m_help) {
        setButtonRowVisible(false);
        setCurrentPage(1);
    }
}

ETAutoBookDialog::~ETAutoBookDialog() = default;

bool ETAutoBookDialog::offersThemeContents() const
{
    // The class is asked by name through Qt's meta-object system, which also accepts derived
    // classes. Without a controller the answer is false.
    return m_controller && m_controller->inherits("ETPhotoFunController") && !m_controller->hasNormalTheme();
}

ETImageList ETAutoBookDialog::images() const
{
    // m_images is still null while the picture tab is being constructed, so a call back into the
    // dialog from there gets an empty list.
    return m_images ? m_images->images() : ETImageList();
}

ETProductType ETAutoBookDialog::productType()
{
    // The binding can be changed on the cover tab, so its type goes before the one of the product
    // settings; the type from the constructor is the last resort.
    if (m_cover)
        return m_cover->productType();
    return productSettings() ? productSettings()->productType() : m_productType;
}

ETAutoBookDialogProductSettingsAbstract* ETAutoBookDialog::productSettings() const
{
    return m_images ? m_images->productSettings() : nullptr;
}

int ETAutoBookDialog::pageCount() const
{
    return productSettings() ? productSettings()->pageCount() : 1;
}

ETTemplateList ETAutoBookDialog::contentTemplates() const
{
    return m_content ? m_content->selectedTemplates() : ETTemplateList();
}

int ETAutoBookDialog::clusteringFlags() const
{
    // The kind comes from the type given to the constructor. A photo book reads its grouping tab,
    // a calendar gets 1, everything else 5.
    const int kind = m_productType.productKind();
    if (kind == ProductKindPhotoBook)
        return m_clustering ? m_clustering->value() : ETAutoBookDialogOtherClustering;
    if (kind == ProductKindCalendar)
        return ETAutoBookDialogCalendarClustering;
    return ETAutoBookDialogOtherClustering;
}

ETAutoBookSettings ETAutoBookDialog::settings() const
{
    const ETAutoBookDialogProductSettingsAbstract* product = productSettings();
    // A tab this product lacks contributes 256: a calendar, for example, has no m_layout and
    // passes 256 for the layout but 1 for the grouping.
    ETAutoBookSettings settings(contentTemplates(), product->startFromScratch() ? 1 : 0, product->imagesPerPage(),
                                product->emptyPages(), product->imageCapacity(),
                                m_filtering ? m_filtering->value() : ETAutoBookDialogNoChoice,
                                m_background ? m_background->value() : ETAutoBookDialogNoChoice,
                                m_layout ? m_layout->value() : ETAutoBookDialogNoChoice, clusteringFlags());
    settings.calendarTemplates.clear();
    settings.clusters = nullptr;
    m_images->completeSettings(settings);
    return settings;
}

void ETAutoBookDialog::imagePoolChanged()
{
    // Damaged pictures are left out of the product: the settings count
    // only the pictures that can be used.
    const int pictures = m_images ? m_images->usableImageCount() : 0;
    const int contentPages = m_content ? m_content->pagesUsed(false) : 0;
    emit bookContentChanged(pictures, contentPages);
}

void ETAutoBookDialog::continueNormalOperation()
{
    setButtonRowVisible(true);
    setCurrentPage(0);
}

void ETAutoBookDialog::followLink(QString link)
{
    // Links come from texts such as the description of the product settings, whose goto-grouping
    // leads to the picture selection tab. An unknown link, or one to a tab this product lacks,
    // leaves the current tab as it is.
    QWidget* target = nullptr;
    if (link == QLatin1String("goto-grouping"))
        target = m_filtering;
    else if (link == QLatin1String("goto-images"))
        target = m_images;
    else if (link == QLatin1String("goto-fixed-layout"))
        target = m_layoutFixed;
    if (target)
        tabWidget()->setCurrentWidget(target);
}

void ETAutoBookDialog::gotoImageTab()
{
    tabWidget()->setCurrentWidget(m_images);
}

void ETAutoBookDialog::okPressed()
{
    if (offersThemeContents() && productSettings()) {
        // For a photo book this counts the pages of theme contents, the extra page some books add
        // and the kept pages. In a book of 26 pages 24 are accepted and 25 refused; the user then
        // lands on the picture tab.
        const int contents = productSettings()->contentPages(true);
        const int pages = productSettings()->pageCount();
        // At least two pages must stay for pictures.
        if (contents > pages - 2) {
            ETRequesterController::instance()->contentDoesNotFit();
            tabWidget()->setCurrentIndex(1);
            return;
        }
    }
    const int pictures = m_images ? m_images->imageCount() : 0;
    // Without a content tab this is true, so the question about an empty book comes up only where
    // contents could have been chosen but none were and the pool is empty.
    const bool contents = !m_content || m_content->selectedCount() > 0;
    if (pictures < 1 && !contents && !ETRequesterController::instance()->askCreateEmptyFotoBook())
        return;
    ETTabDialog::okPressed();
}

bool ETAutoBookDialog::isContentValid()
{
    return true;
}

QWidget* ETAutoBookDialog::clusterParentWidget()
{
    return this;
}

ETImageList ETAutoBookDialog::clusterSourceImages()
{
    return images();
}

