/*
 * Searches the folder of a given picture for pictures that resemble it or were taken on the same
 * occasion. A run remembers the source picture, shows the options dialog and, when that is
 * accepted, filters the folder and hands the hits to the left side. The dialog's choices travel
 * two ways: as a comma-separated text in the configuration, which fills the next dialog, and as
 * members, which the filter steps read. So the options must be applied before filtering starts.
 */
#include "ETFilterController.h"

#include "ETConfigGeneral.h"
#include "ETFactory.h"
#include "ETImage.h"
#include "ETImageSimilarity.h"
#include "ETImageLoader.h"
#include "ETItemRegistry.h"
#include "ETItemUserInterface.h"
#include "ETLeftSideController.h"
#include "ETPlatformIndependent.h"
#include "ETProgressDisplay.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <memory>

namespace {

// Returned by reference because setDialogRunner assigns through it and showOptions reads it; while
// it is empty, the dialog runs its own exec.
ETFilterController::DialogRunner& etFilterDialogRunner()
{
    static ETFilterController::DialogRunner runner;
    return runner;
}

// These object names are the only link between the two dialog methods: createOptionsDialog sets
// them and applyOptions finds the widgets by them.
const QString FilterLookName = QStringLiteral("look");
const QString FilterOccasionName = QStringLiteral("occasion");
const QString FilterSliderName = QStringLiteral("slider");

} // namespace

ETFilterController* ETFilterController::instance()
{
    static ETFilterController* controller = new ETFilterController;
    return controller;
}

ETFilterController::ETFilterController()
    : ETController(0, nullptr, "ETFilterController")
{
}

void ETFilterController::setDialogRunner(DialogRunner runner)
{
    etFilterDialogRunner() = std::move(runner);
}

// The slider's 0 to 18 map to distances from 0.05 to 0.23; the default 8 gives 0.13. A larger
// threshold lets less similar pictures through.
double ETFilterController::thresholdFor(int slider)
{
    return slider * 0.01 + 0.05;
}

// Up to 8 the grid stays at 9; above that, integer division takes one off for every two steps: 9
// and 10 give 8, 11 and 12 give 7, and 18 gives 4. Looser searches thus compare on a coarser grid.
int ETFilterController::gridSizeFor(int slider)
{
    return slider <= 8 ? 9 : 9 - (slider - 7) / 2;
}

// The dialog has no parent, so the caller owns it and must delete it; showOptions does so through
// a unique_ptr.
QDialog* ETFilterController::createOptionsDialog()
{
    // The order is look, occasion, slider, as applyOptions writes it: "1,0,12" means look on,
    // occasion off, slider at 12. Missing entries read as empty text, which leaves a box unchecked
    // and the slider at its default.
    const QStringList stored = ETConfigGeneral::instance()->filterController().split(QLatin1Char(','));
    const auto storedValue = [&stored](int i) { return i < stored.size() ? stored.at(i).trimmed() : QString(); };

    auto* dialog = new QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint);
    dialog->setWindowTitle(tr("Ähnliche Bilder suchen"));
    ETFactory factory(this);
    auto* layout = new QVBoxLayout(dialog);
    layout->setSpacing(10);
    layout->setContentsMargins(10, 10, 10, 10);

    auto* intro = new QLabel(tr("<qt>Diese Funktion filtert die Bilder, die sie im aktuellen Verzeichnis markiert "
                                "haben. Zusätzlich werden Bilder ausgewählt, die:</qt>"),
                             dialog);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* occasionBox = new QGroupBox(dialog);
    auto* occasionLayout = new QHBoxLayout(occasionBox);
    occasionLayout->setContentsMargins(5, 5, 5, 5);
    auto* occasion = new QCheckBox(tr("bei der selben Gelegenheit fotografiert wurden"), occasionBox);
    occasion->setObjectName(FilterOccasionName);
    occasion->setChecked(storedValue(1) == QLatin1String("1"));
    occasionLayout->addWidget(occasion);
    layout->addWidget(occasionBox);

    auto* lookBox = new QGroupBox(dialog);
    auto* lookLayout = new QVBoxLayout(lookBox);
    lookLayout->setContentsMargins(5, 5, 5, 5);
    lookLayout->setSpacing(5);
    auto* look = new QCheckBox(tr("ähnlich aussehen"), lookBox);
    look->setObjectName(FilterLookName);
    look->setChecked(storedValue(0) == QLatin1String("1"));
    lookLayout->addWidget(look);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("fast gleich..."), lookBox));
    auto* slider = new QSlider(Qt::Horizontal, lookBox);
    slider->setObjectName(FilterSliderName);
    slider->setRange(0, 18);
    slider->setPageStep(1);
    slider->setValue(8);
    bool ok = false;
    const int storedSlider = storedValue(2).toInt(&ok);
    // Text that is no number keeps the 8 set above, and QSlider limits a number outside 0 to 18 to
    // that range.
    if (ok)
        slider->setValue(storedSlider);
    // The box got its state before the connection below exists, so the slider's first state has to
    // be set by hand.
    slider->setEnabled(look->isChecked());
    connect(look, &QCheckBox::toggled, slider, &QWidget::setEnabled);
    row->addWidget(slider, 1);
    row->addWidget(new QLabel(tr("... einigermaßen ähnlich"), lookBox));
    lookLayout->addLayout(row);
    layout->addWidget(lookBox);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(factory.createOkButton(dialog));
    buttons->addWidget(factory.createCancelButton(dialog));
    buttons->addStretch();
    layout->addLayout(buttons);

    dialog->setFixedSize(500, 250);
    dialog->setModal(true);
    return dialog;
}

// Saves the choices in the configuration even after a cancel, so the next dialog shows them again,
// but only an accepted dialog changes the members the search uses. If one of the three widgets is
// not found, neither is touched.
void ETFilterController::applyOptions(QDialog* dialog, bool accepted)
{
    auto* look = dialog->findChild<QCheckBox*>(FilterLookName);
    auto* occasion = dialog->findChild<QCheckBox*>(FilterOccasionName);
    auto* slider = dialog->findChild<QSlider*>(FilterSliderName);
    if (!look || !occasion || !slider)
        return;
    const int value = slider->value();
    ETConfigGeneral::instance()->setFilterController(QStringLiteral("%1,%2,%3")
                                                         .arg(look->isChecked() ? 1 : 0)
                                                         .arg(occasion->isChecked() ? 1 : 0)
                                                         .arg(value));
    if (!accepted)
        return;
    m_similarLook = look->isChecked();
    m_sameOccasion = occasion->isChecked();
    // Both values come from the same slider position: 12 gives a threshold of 0.17 and a grid of
    // 7.
    m_threshold = thresholdFor(value);
    m_gridSize = gridSizeFor(value);
}

bool ETFilterController::showOptions()
{
    std::unique_ptr<QDialog> dialog(createOptionsDialog());
    const DialogRunner& runner = etFilterDialogRunner();
    // A set runner replaces exec entirely, and its result alone decides whether the choices count
    // as accepted.
    const bool accepted = runner ? runner(dialog.get()) : dialog->exec() == QDialog::Accepted;
    applyOptions(dialog.get(), accepted);
    return accepted;
}

void ETFilterController::run(ETImage* sourceImage)
{
    // Set before the dialog opens, because the filter steps take the source from this member; a
    // cancelled dialog leaves it set.
    m_source = sourceImage;
    if (showOptions())
        filter();
}

// Without a source picture, or when its folder is gone or unreadable, the list is empty, and the
// steps after it then find nothing.
ETImageList ETFilterController::imagesOfFolder() const
{
    if (!m_source)
        return {};
    const QDir folder(m_source->fileInfo().absolutePath());
    if (!folder.exists() || !folder.isReadable())
        return {};
    QStringList paths =
        ETPlatformIndependent::instance()->findFiles(folder, ETImageLoader::fileFilters(), false, false);
    // Sorting by path fixes the order in which pictures are compared and listed as hits.
    paths.sort();
    ETImageList images;
    for (const QString& path : paths) {
        // Files for which the registry returns no picture are left out, so later steps need no
        // null check.
        if (ETImage* image = ETItemRegistry::instance()->imageForFile(QFileInfo(path), QUrl()))
            images << image;
    }
    return images;
}

ETImageList ETFilterController::similarByLook(const ETImageList& images)
{
    ETImageSimilarity* similarity = ETImageSimilarity::instance();
    std::unique_ptr<ETProgressDisplay> progress = ETItemUserInterface::startProgress(
        tr("%1 Vergleiche auf Ähnlichkeit...").arg(images.size()), int(images.size()));
    ETImageList found;
    for (ETImage* image : images) {
        // The source is taken without being compared with itself. For the others the distance must
        // lie strictly below the threshold.
        if (image == m_source || similarity->distance(image, m_source, m_gridSize) < m_threshold)
            found << image;
        if (progress) {
            progress->increaseProgress(1);
            // Cancelling ends the loop but keeps the hits so far, including the picture just
            // compared.
            if (progress->wasCanceled())
                break;
        }
    }
    return found;
}

ETImageList ETFilterController::sameOccasionAs(const ETImageList& images)
{
    // Returning here keeps a progress display from opening for nothing and the search from running
    // without a source.
    if (images.isEmpty())
        return {};
    std::unique_ptr<ETProgressDisplay> progress =
        ETItemUserInterface::startProgress(tr("Zeitlich ähnliche aussuchen..."), int(images.size()));
    // The display stays owned here and is only lent for the duration of the call.
    return ETImageSimilarity::instance()->occasionOf(images, m_source, progress.get());
}

// Both criteria work on the same folder list and are joined as "or": look hits come first,
// occasion hits are appended. Cancelling the look comparison does not skip the occasion step. With
// neither box checked the result is empty and the message appears.
void ETFilterController::filter()
{
    const ETImageList images = imagesOfFolder();
    ETImageList result;
    if (m_similarLook)
        result = similarByLook(images);
    if (m_sameOccasion)
        result += sameOccasionAs(images);
    ETLeftSideController::instance()->setSearchResults(result);
    // An empty list would leave the user looking at nothing: the folder's
    // pictures stay, and the user learns that the search found none.
    if (result.isEmpty())
        ETItemUserInterface::information(tr("Ähnliche Bilder suchen"), tr("Es wurden keine ähnlichen Bilder gefunden."));
}
