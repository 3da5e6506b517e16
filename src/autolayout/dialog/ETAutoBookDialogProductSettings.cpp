/*
 * Keeps the page count and the average of pictures per page of a photo book in step with the pool
 * and describes the result in words and as a filling degree. The slider works in tenths, so 25
 * stands for 2.5 pictures. Changing the pages moves the slider, a changed pool moves both, and
 * moving the slider leaves the pages alone. Setting one control from code fires its signal and so
 * overwrites m_lastChange; the handlers therefore set it again before updateContent(), whose text
 * and empty page count depend on it.
 */
#include "ETAutoBookDialogProductSettings.h"

#include "ETAutoBookDialogTabImages.h"
#include "ETTemplate.h"
#include "ETTemplateRegistry.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>

#include <algorithm>

namespace {
// The product type whose books add a page of their own to theme contents.
constexpr int ETBookSettingsExtraContentPageType = 13;
// The proposed page count assumes this many pictures per page, in tenths.
constexpr int ETBookSettingsProposedTenths = 25;
// Proposed page counts keep this distance from the smallest book.
constexpr int ETBookSettingsProposedPageSteps = 8;

// The average in tenths that spreads n pictures over p pages.
int etBookSettingsSuggestedTenths(int pages, int pictures)
{
    // Avoids a division by zero with the slider's starting value of 3.0. A negative page count,
    // possible when contents exceed the book, ends at the lower bound of 10.
    if (pages == 0)
        return 30;
    // 45 pictures on 20 pages give 22, raised to 23 for the remainder of 5. 50 pictures on 20
    // pages give 25 and become 26, because 50 is no multiple of 20.
    int tenths = (10 * pictures) / pages;
    // The remainder of the pictures, not of ten times them, is asked.
    if (pictures % pages != 0)
        ++tenths;
    return std::max(tenths, 10);
}
} // namespace

ETAutoBookDialogProductSettings::ETAutoBookDialogProductSettings(QWidget* parent, ETController* controller,
                                                                 const ETProductType& type, int existingPages,
                                                                 bool startFromScratch)
    : ETAutoBookDialogProductSettingsAbstract(parent, controller, type)
    , m_existingPages(existingPages)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(5);

    // A book without pages has nothing to overwrite: m_overwrite stays null and startFromScratch()
    // answers true.
    if (existingPages >= 1) {
        m_overwrite = new QCheckBox(tr("Mit leerem Fotobuch starten (vorhandene Inhalte überschreiben)"), this);
        m_overwrite->setObjectName(QStringLiteral("startfromscratch"));
        m_overwrite->setChecked(startFromScratch);
        connect(m_overwrite, &QCheckBox::toggled, this, &ETAutoBookDialogProductSettings::startFromScratchToggled);
        grid->addWidget(m_overwrite, 3, 0);
    } else {
        grid->addWidget(new QWidget(this), 3, 0);
    }

    auto* pagesRow = new QHBoxLayout;
    pagesRow->addWidget(ETAutoBookDialogTabImages::createHeading(this, "wizard/icon_count_02.png",
                                                                 tr("Wählen Sie die Seitenzahl:  ")));
    m_pages = new QSpinBox(this);
    m_pages->setObjectName(QStringLiteral("pagecount"));
    pagesRow->addWidget(m_pages);
    pagesRow->addStretch(1);
    grid->addLayout(pagesRow, 4, 0);

    auto* averageRow = new QHBoxLayout;
    averageRow->addWidget(ETAutoBookDialogTabImages::createHeading(this, nullptr, tr("Bilderdurchschnitt pro Seite: ")));
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("imagesperpage"));
    averageRow->addWidget(m_slider, 3);
    m_valueLabel = new QLabel(this);
    m_valueLabel->setObjectName(QStringLiteral("imagesperpagevalue"));
    averageRow->addWidget(m_valueLabel);
    grid->addLayout(averageRow, 5, 0);

    setPageRange(type.minNumOfPages(), type.maxNumOfPages(), type.pageStep());
    m_pages->setValue(m_pages->minimum());
    const QPair<int, int> range = imagesPerPageRange(type);
    setImagesPerPageRange(range.first, range.second);
    m_slider->setSingleStep(1);
    m_slider->setTickInterval(10);
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_slider->setValue(30);
    // The label beside the slider shows its value from the start.
    showImagesPerPage();

    // Connected after the starting values are set, so that setting them does not count as a change
    // by the user.
    connect(m_pages, &QSpinBox::valueChanged, this, &ETAutoBookDialogProductSettings::pageCountChanged);
    connect(m_slider, &QSlider::sliderMoved, this, &ETAutoBookDialogProductSettings::imagesPerPageChanged);
    connect(m_slider, &QSlider::sliderReleased, this, &ETAutoBookDialogProductSettings::imagesPerPageChanged);
    connect(m_slider, &QSlider::valueChanged, this, &ETAutoBookDialogProductSettings::imagesPerPageChanged);
}

QPair<int, int> ETAutoBookDialogProductSettings::imagesPerPageRange(const ETProductType& type)
{
    int lowest = 1000;
    int highest = 0;
    for (const ETTemplate* layout : ETTemplateRegistry::instance()->layoutTemplates(type)) {
        const int areas = layout->areas().imageAreaCount();
        lowest = std::min(lowest, areas);
        highest = std::max(highest, areas);
    }
    // Without layouts (or with a layout without pictures) a page takes one
    // picture at least.
    if (lowest == 0 || lowest == 1000)
        lowest = 1;
    // The top is one below the smaller of the largest layout and the type's spacing: layouts of 1
    // to 12 pictures with a spacing of 10 give 1 to 9. Without layouts the result is 1 to 1.
    highest = std::min(highest, type.spacing());
    if (highest < 2)
        highest = 2;
    return {lowest, std::max(lowest, highest - 1)};
}

void ETAutoBookDialogProductSettings::setPageRange(int minimum, int maximum, int step)
{
    m_pages->setRange(minimum, maximum);
    m_pages->setSingleStep(step);
    m_pages->setEnabled(minimum != maximum);
}

void ETAutoBookDialogProductSettings::setImagesPerPageRange(int lowest, int highest)
{
    m_slider->setRange(10 * lowest, 10 * highest);
}

bool ETAutoBookDialogProductSettings::startFromScratch() const
{
    return !m_overwrite || m_overwrite->isChecked();
}

int ETAutoBookDialogProductSettings::pageCount() const
{
    return m_pages->value();
}

double ETAutoBookDialogProductSettings::imagesPerPage() const
{
    return m_slider->value() / 10.0;
}

int ETAutoBookDialogProductSettings::freePages() const
{
    return pageCount() - contentPages(true);
}

int ETAutoBookDialogProductSettings::emptyPages() const
{
    // Pages left empty are reported only after the slider was moved last. 40 pictures at 2.5 need
    // 16 pages, so 24 free pages leave 8 empty. The average cannot be zero, as the range starts at
    // one picture or more.
    if (m_lastChange != PicturesPerPage)
        return 0;
    return std::max(0, freePages() - int(m_pictures / imagesPerPage()));
}

int ETAutoBookDialogProductSettings::imageCapacity() const
{
    // Rounded down: 7 free pages at 2.3 pictures hold 16.
    return int(freePages() * imagesPerPage());
}

int ETAutoBookDialogProductSettings::contentPages(bool withExtraPage) const
{
    // The extra page goes with theme contents and is not counted without them. For type 13 with 4
    // content pages and 10 kept pages the result is 15, or 14 without the extra page.
    int contents = 0;
    if (m_contentPages != 0)
        contents = m_contentPages + (withExtraPage && m_productType.id() == ETBookSettingsExtraContentPageType ? 1 : 0);
    const int kept = startFromScratch() ? 0 : m_existingPages;
    return contents + kept;
}

double ETAutoBookDialogProductSettings::suggestedImagesPerPage(int pages, int pictures)
{
    return etBookSettingsSuggestedTenths(pages, pictures) / 10.0;
}

int ETAutoBookDialogProductSettings::suggestedPageCount(int pictures) const
{
    // Whole pages at 2.5 pictures each, not fewer than the quotient.
    int pages = (10 * pictures + ETBookSettingsProposedTenths - 1) / ETBookSettingsProposedTenths + contentPages(true);
    if (pages >= m_pages->maximum())
        return m_pages->maximum();
    if (pages < m_pages->minimum())
        return m_pages->minimum();
    // Rounds up to a multiple of 8 above the smallest book. 100 pictures without contents need 40
    // pages; with a minimum of 26 the distance 14 grows to 16, giving 42.
    while ((pages - m_pages->minimum()) % ETBookSettingsProposedPageSteps != 0)
        ++pages;
    return pages;
}

double ETAutoBookDialogProductSettings::fillingDegree(int pages) const
{
    if (pages <= 0) {
        // No page is left for pictures: an empty pool fills nothing, any
        // picture counts as on one page.
        if (m_pictures == 0)
            return 0.0;
        pages = 1;
    }
    // 71 pictures on 24 pages make 2.96 per page. At a setting of 3.0 that is a degree of 0.99,
    // but it exceeds 2.9 and so counts as exactly 1.0. 69 pictures make 2.875 and keep their
    // degree of 0.96.
    const double perPage = double(m_pictures) / pages;
    const double degree = perPage / imagesPerPage();
    // A book within a tenth of a picture per page counts as full.
    if (degree < 1.0 && perPage / (imagesPerPage() - 0.1) > 1.0)
        return 1.0;
    return degree;
}

bool ETAutoBookDialogProductSettings::tooManyPictures() const
{
    // Both sides are in tenths and 64 bits wide, so the products cannot overflow. With 154 pages
    // at most and a slider maximum of 90, 1386 pictures still fit and 1387 are too many.
    return qint64(m_productType.maxNumOfPages()) * m_slider->maximum() < qint64(m_pictures) * 10;
}

void ETAutoBookDialogProductSettings::adjustSliderToPages()
{
    const int tenths = etBookSettingsSuggestedTenths(freePages(), m_pictures);
    m_slider->setValue(std::clamp(tenths, m_slider->minimum(), m_slider->maximum()));
}

void ETAutoBookDialogProductSettings::adjustPagesToPool()
{
    // The pages come first, since the slider follows from the free pages. The second call is
    // needed when the page count stays the same, because the spin box then sends no signal.
    m_pages->setValue(suggestedPageCount(m_pictures));
    adjustSliderToPages();
}

void ETAutoBookDialogProductSettings::pageCountChanged()
{
    m_lastChange = Pages;
    adjustSliderToPages();
    // Moving the slider has run imagesPerPageChanged() in between, which set PicturesPerPage.
    m_lastChange = Pages;
    updateContent();
}

void ETAutoBookDialogProductSettings::imagesPerPageChanged()
{
    m_lastChange = PicturesPerPage;
    updateContent();
}

void ETAutoBookDialogProductSettings::bookContentChanges(int countPictures, int countPagesUsedByContent)
{
    m_lastChange = PoolOrOverwrite;
    if (countPictures == m_pictures && countPagesUsedByContent == m_contentPages)
        return;
    m_pictures = countPictures;
    m_contentPages = countPagesUsedByContent;
    adjustPagesToPool();
    m_lastChange = PoolOrOverwrite;
    updateContent();
}

void ETAutoBookDialogProductSettings::startFromScratchToggled()
{
    m_lastChange = PoolOrOverwrite;
    if (m_pictures == 0)
        return;
    adjustPagesToPool();
    m_lastChange = PoolOrOverwrite;
    updateContent();
}

void ETAutoBookDialogProductSettings::productTypeChanged(int newBinding)
{
    // Takes over just the binding of the new type. If the present page count lies outside the new
    // range, the spin box corrects it and pageCountChanged() follows.
    m_productType = m_productType.typeWithBinding(ETProductType(newBinding).binding());
    m_pages->setRange(m_productType.minNumOfPages(), m_productType.maxNumOfPages());
}

void ETAutoBookDialogProductSettings::updateContent()
{
    emit fillingDegreeChanged(fillingDegree(freePages()));
    const QString text = description();
    emit textualDescriptionOfContentChanged(text);
    // Also while the pool is empty: the label never shows another value
    // than the slider.
    showImagesPerPage();
}

void ETAutoBookDialogProductSettings::showImagesPerPage()
{
    m_valueLabel->setText(tr(" (%1)").arg(imagesPerPage(), 0, 'f', 1));
}

QString ETAutoBookDialogProductSettings::average(double value)
{
    return tr("(Ø %1 Bilder/Seite)").arg(value, 0, 'f', 1);
}

QString ETAutoBookDialogProductSettings::description() const
{
    const int pictures = m_pictures;
    if (pictures == 0)
        return tr("<b>Ziehen Sie einfach Dateien oder Ordner aus dem linken Bereich nach rechts!</b>");
    // The same limit as in the dialog's okPressed(). Past this point at least 2 pages are free.
    if (contentPages(true) > pageCount() - 2)
        return tr("<b><i>Die gewählten Inhalte passen nicht in das Buch. Löschen Sie zunächst Inhalte, oder "
                  "bestellen Sie mehr Seiten!</i></b>");

    const int suggested = suggestedPageCount(pictures);
    const int suggestedFree = suggested - contentPages(true);
    const double suggestedAverage = suggestedImagesPerPage(suggestedFree, pictures);
    QString recommendation;
    // arg() fills the lowest numbered marker each time, wherever it occurs: the pictures replace
    // both %1, the free pages %3 and the average %4.
    if (suggestedAverage == 1.0)
        recommendation = tr("<b>Empfehlung:</b> %1 Bilder werden auf maximal %1 von %3 Seiten verteilt %4.")
                             .arg(pictures)
                             .arg(suggestedFree)
                             .arg(average(1.0));
    else
        recommendation = tr("<b>Empfehlung:</b> %1 Bilder werden auf %2 Seiten verteilt %3.")
                             .arg(pictures)
                             .arg(suggestedFree)
                             .arg(average(suggestedAverage));

    const double chosen = imagesPerPage();
    // Positive when pictures do not fit, zero or negative when room is left. 80 pictures on 24
    // free pages at 3.0 find 72 places, so 8 are missing and 72 are placed.
    const int missing = pictures - imageCapacity();
    const int empty = emptyPages();
    const int free = freePages();
    QString text = recommendation;
    // After a change of the pool or the overwrite box the recommendation stands alone unless
    // pictures are left out.
    if (m_lastChange == Pages || m_lastChange == PicturesPerPage || missing > 0) {
        if (fillingDegree(pageCount()) == 1.0) {
            text = tr("<b>Ihre Einstellung:</b> Das Buch ist genau gefüllt.");
        } else {
            const int placed = std::min(pictures, pictures - missing);
            QString setting = tr("<b>Ihre Einstellung:</b> <font color=\"green\">%1</font> Bilder werden auf %2 "
                                 "Seiten verteilt %3")
                                  .arg(placed)
                                  .arg(free)
                                  .arg(average(chosen));
            if (missing > 0)
                setting += tr(", <b><font color=\"red\">%2</font></b> nicht. ").arg(missing);
            else if (empty > 0)
                setting = tr("<b>Ihre Einstellung:</b> <font color=\"green\">%1</font> Bilder werden auf %2 von %3 "
                             "Seiten verteilt %4.")
                              .arg(placed)
                              .arg(free - empty)
                              .arg(free)
                              .arg(average(chosen));
            else
                setting += QStringLiteral(". ");
            const QString filtered = tr("Die Bilder werden mit Hilfe der <a href=\"goto-grouping\">automatischen "
                                        "Bildauswahl</a> ausgefiltert.");
            // Both averages are whole tenths divided by 10, so equal settings compare equal. A
            // setting that matches the recommendation and leaves nothing over adds no text.
            if (suggestedAverage != chosen || empty != 0 || missing > 0) {
                if (tooManyPictures())
                    text = setting + QStringLiteral("<br>") + filtered + QStringLiteral("<br>")
                        + tr("<b>Empfehlung:</b> Bestellen Sie mehrere Bücher.");
                else
                    text = recommendation + QStringLiteral("<br>") + setting + QStringLiteral("<br>") + filtered;
            }
        }
    }
    // The extra page that contentPages(true) adds is not part of this number.
    if (m_contentPages > 0)
        text += tr("<br><b>Die redaktionellen Inhalte belegen %1 Seiten.</b>").arg(m_contentPages);
    if (!startFromScratch() && m_existingPages > 0)
        text += tr("<br><b>Die bereits vorhandenen Inhalte belegen %1 Seiten.</b>").arg(m_existingPages);
    return text;
}
