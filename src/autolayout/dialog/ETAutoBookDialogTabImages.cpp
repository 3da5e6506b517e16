/*
 * Builds a splitter in which a folder and picture browser on the left feeds a pool on the right;
 * images() and completeSettings() hand the pool on to the assistant. Pictures can enter the pool
 * from the program's start list or through addSelectedImagesToPool(). The tab's own signals act as
 * a hub: createRightPanel() connects them to the pool and to the one settings widget chosen by
 * product kind, whose answers come back as the gauge value and the description text. The left
 * panel is built first, so m_poolModel is still null while that panel is set up.
 */
#include "ETAutoBookDialogTabImages.h"

#include "ETActionFactory.h"
#include "ETAutoBookDialog.h"
#include "ETAutoBookDialogProductSettings.h"
#include "ETAutoBookDialogProductSettingsCalendar.h"
#include "ETAutoBookDialogProductSettingsFoto.h"
#include "ETAutoBookSettings.h"
#include "ETClusterList.h"
#include "ETConfigGeneral.h"
#include "ETDirView.h"
#include "ETFotoBookGauge.h"
#include "ETIconSizeSlider.h"
#include "ETImage.h"
#include "ETImageListModelClustered.h"
#include "ETImageListView.h"
#include "ETImageListViewClustered.h"
#include "ETImageLoader.h"
#include "ETLeftSideController.h"
#include "ETProductKind.h"
#include "ETTemplate.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <mutex>

namespace {
// The source list's view and model flags, the pool's view flags.
constexpr int ETImagesTabSourceViewFlags = 16;
constexpr int ETImagesTabSourceModelFlags = 2;
constexpr int ETImagesTabPoolViewFlags = 39;

// Guards the stored function object, not the run of the function itself.
std::mutex etImagesTabStartMutex;

// The local static is built on first use, so a source can be installed early without depending on
// initialisation order across files. The reference leads to shared state, so callers hold
// etImagesTabStartMutex while they use it.
ETAutoBookDialogTabImages::StartPictures& etImagesTabStartPictures()
{
    static ETAutoBookDialogTabImages::StartPictures source;
    return source;
}

// Copies the source under the lock and calls the copy after releasing it. The mutex is not
// recursive, so a source that called setStartPicturesSource() from inside would otherwise
// deadlock. Without an installed source the result is an empty list, because calling an empty
// std::function would throw.
QStringList etImagesTabTakeStartPictures()
{
    ETAutoBookDialogTabImages::StartPictures source;
    {
        const std::scoped_lock lock(etImagesTabStartMutex);
        source = etImagesTabStartPictures();
    }
    return source ? source() : QStringList();
}
} // namespace

// Replaces an earlier source, and an empty function removes it. Each tab built later calls the
// source again, so handing the pictures over just once is up to the source.
void ETAutoBookDialogTabImages::setStartPicturesSource(StartPictures source)
{
    const std::scoped_lock lock(etImagesTabStartMutex);
    etImagesTabStartPictures() = std::move(source);
}

// A null iconName and an icon that cannot be loaded both end as a null pixmap and so share the
// 20-pixel gap. The parent owns the returned widget, which in turn owns its icon and label.
QWidget* ETAutoBookDialogTabImages::createHeading(QWidget* parent, const char* iconName, const QString& text)
{
    auto* heading = new QWidget(parent);
    auto* row = new QHBoxLayout(heading);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    auto* icon = new QLabel(heading);
    const QPixmap picture = iconName ? ETImageLoader::icon(QString::fromLatin1(iconName)) : QPixmap();
    if (picture.isNull())
        icon->setFixedWidth(20);
    else
        icon->setPixmap(picture);
    icon->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(icon);
    auto* label = new QLabel(QStringLiteral(" ") + text, heading);
    QFont font = label->font();
    font.setWeight(QFont::Bold);
    label->setFont(font);
    label->setWordWrap(false);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(label, 1);
    return heading;
}

// The order of the steps matters: createRightPanel() uses the members set in the initialiser list
// and creates m_poolModel, which the start pictures need.
ETAutoBookDialogTabImages::ETAutoBookDialogTabImages(ETAutoBookDialog* dialog, ETController* controller,
                                                     const ETProductType& type, int existingPages,
                                                     bool startFromScratch)
    : QSplitter(dialog)
    , m_dialog(dialog)
    , m_controller(controller)
    , m_actionFactory(std::make_unique<ETActionFactory>())
{
    setChildrenCollapsible(false);
    addWidget(createLeftPanel());
    addWidget(createRightPanel(type, existingPages, startFromScratch));

    // The pictures the program was started with go into the first pool.
    const QStringList startPictures = etImagesTabTakeStartPictures();
    if (!startPictures.isEmpty())
        m_poolModel->loadFiles(startPictures);

    // The dialog may be null. Its template signals are passed on as the tab's own, so the calendar
    // settings connect to the tab alone; for other product kinds nothing in this class listens to
    // them.
    if (dialog) {
        connect(dialog, &ETAutoBookDialog::upperTemplateChanged, this, &ETAutoBookDialogTabImages::upperTemplateChanged);
        connect(dialog, &ETAutoBookDialog::lowerTemplateChanged, this, &ETAutoBookDialogTabImages::lowerTemplateChanged);
    }
}

// Defined here because the header only forward-declares ETActionFactory, and unique_ptr needs the
// complete type to delete it.
ETAutoBookDialogTabImages::~ETAutoBookDialogTabImages() = default;

QWidget* ETAutoBookDialogTabImages::createLeftPanel()
{
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(5);
    layout->addWidget(
        createHeading(panel, "wizard/icon_count_01.png", tr("Ziehen Sie Bilder oder Ordner von hier nach rechts:")));

    auto* splitter = new QSplitter(Qt::Vertical, panel);
    splitter->setChildrenCollapsible(false);
    layout->addWidget(splitter, 1);
    m_dirView = new ETDirView(splitter);
    m_dirView->setMinimumHeight(50);
    splitter->addWidget(m_dirView);

    m_sourceModel = new ETImageListModel(ETImagesTabSourceModelFlags, this);
    m_sourceView = new ETImageListView(splitter, ETImagesTabSourceViewFlags);
    m_sourceView->setObjectName(QStringLiteral("sourcepictures"));
    m_sourceView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_sourceView->setUniformItemSizes(true);
    m_sourceView->setModel(m_sourceModel);
    splitter->addWidget(m_sourceView);
    // A reset of the source list emits imagePoolChanged() just as one of the pool does, so a
    // listener cannot tell from the signal which of the two changed and has to read the pool's
    // counts again.
    connect(m_sourceModel, &QAbstractItemModel::modelReset, this, &ETAutoBookDialogTabImages::imagePoolChanged);
    connect(m_sourceView, &ETImageListView::addSelectedImages, this, &ETAutoBookDialogTabImages::addSelectedImagesToPool);
    m_sourceModel->clearAndDeleteImageList(true);

    // Connected before setCurrentDirectory() below, so that a loadDirectory signal sent during
    // that call already reaches the source model.
    connect(m_dirView, &ETDirView::loadDirectory, m_sourceModel, &ETImageListModel::loadDirectory);
    // The folder the image browser shows; the pictures folder when it shows
    // none, never the file system's root.
    QString folder = ETLeftSideController::instance()->currentDirectory();
    if (folder.isEmpty())
        folder = ETConfigGeneral::instance()->picturesStartFolder();
    m_dirView->setCurrentDirectory(folder);
    return panel;
}

QWidget* ETAutoBookDialogTabImages::createRightPanel(const ETProductType& type, int existingPages,
                                                    bool startFromScratch)
{
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(5, 5, 5, 5);
    grid->setSpacing(5);
    // Row 5 holds the pool, so spare height goes there and not to the settings and texts above it
    // or the zoom row below.
    grid->setRowStretch(5, 1);

    m_description = new QLabel(tr("<b>Ziehen Sie einfach Dateien oder Ordner aus dem linken Bereich nach rechts!</b>"),
                               panel);
    m_description->setObjectName(QStringLiteral("description"));
    m_description->setWordWrap(true);
    connect(m_description, &QLabel::linkActivated, this, &ETAutoBookDialogTabImages::followLink);

    m_poolModel = new ETImageListModelClustered(m_dialog, this);
    m_poolView = new ETImageListViewClustered(panel, ETImagesTabPoolViewFlags);
    m_poolView->setObjectName(QStringLiteral("pool"));
    m_poolView->setModel(m_poolModel);
    connect(m_poolModel, &QAbstractItemModel::modelReset, this, &ETAutoBookDialogTabImages::imagePoolChanged);
    connect(m_poolModel, &ETImageListModel::iconsResized, m_poolView, &ETImageListView::iconsResized);
    // A zoom step travels from the slider through resizeIcons to the pool model, and the model's
    // iconsResized then tells the view.
    connect(this, &ETAutoBookDialogTabImages::resizeIcons, m_poolModel, &ETImageListModel::resizeIcons);
    if (m_dialog)
        connect(m_poolModel, &ETImageListModel::modelHasContent, m_dialog, &ETTabDialog::contentValid);
    connect(this, &ETAutoBookDialogTabImages::rotateMarkedImagesCCW, m_poolView,
            &ETImageListViewClustered::rotateMarkedImagesCCW);
    connect(this, &ETAutoBookDialogTabImages::rotateMarkedImagesCW, m_poolView,
            &ETImageListViewClustered::rotateMarkedImagesCW);

    // The kinds are tested as bits, so one mask covers both. With a gauge the pool spans columns 0
    // to 3 and the gauge takes column 4; without one the pool spans all five and m_gauge stays
    // null.
    if (type.productKind() & (ProductKindPhotoBook | ProductKindCalendar)) {
        m_gauge = new ETFotoBookGauge(panel, ETFotoBookGauge::Vertical);
        m_gauge->setObjectName(QStringLiteral("gauge"));
        grid->addWidget(m_gauge, 5, 4);
        grid->addWidget(m_poolView, 5, 0, 1, 4);
    } else {
        grid->addWidget(m_poolView, 5, 0, 1, 5);
    }

    // Each branch connects the signals its widget can use: page counts and product type for the
    // book, templates for the calendar, the picture count alone for the rest. The lambdas drop the
    // page number, and passing the widget as context ends the connection when the widget dies, so
    // the captured pointer is not used afterwards.
    switch (type.productKind()) {
    case ProductKindPhotoBook: {
        auto* book = new ETAutoBookDialogProductSettings(panel, m_controller, type, existingPages, startFromScratch);
        connect(this, &ETAutoBookDialogTabImages::bookContentChanged, book,
                &ETAutoBookDialogProductSettings::bookContentChanges);
        connect(this, &ETAutoBookDialogTabImages::productTypeChanged, book,
                &ETAutoBookDialogProductSettings::productTypeChanged);
        m_productSettings = book;
        break;
    }
    case ProductKindCalendar: {
        auto* calendar = new ETAutoBookDialogProductSettingsCalendar(panel, m_controller, type);
        connect(this, &ETAutoBookDialogTabImages::upperTemplateChanged, calendar,
                &ETAutoBookDialogProductSettingsCalendar::upperTemplateChanged);
        connect(this, &ETAutoBookDialogTabImages::lowerTemplateChanged, calendar,
                &ETAutoBookDialogProductSettingsCalendar::lowerTemplateChanged);
        connect(this, &ETAutoBookDialogTabImages::bookContentChanged, calendar,
                [calendar](int pictures, int) { calendar->countImagesChanged(pictures); });
        m_productSettings = calendar;
        break;
    }
    default: {
        auto* prints = new ETAutoBookDialogProductSettingsFoto(panel, m_controller, type);
        connect(this, &ETAutoBookDialogTabImages::bookContentChanged, prints,
                [prints](int pictures, int) { prints->countImagesChanged(pictures); });
        m_productSettings = prints;
        break;
    }
    }
    // Every branch above has set m_productSettings, so the connections common to all kinds need no
    // null check.
    connect(m_productSettings, &ETAutoBookDialogProductSettingsAbstract::fillingDegreeChanged, this,
            &ETAutoBookDialogTabImages::setGaugeValue);
    connect(m_productSettings, &ETAutoBookDialogProductSettingsAbstract::textualDescriptionOfContentChanged, this,
            &ETAutoBookDialogTabImages::setTextualDescriptionOfContent);
    connect(m_productSettings, &ETAutoBookDialogProductSettingsAbstract::followLink, this,
            &ETAutoBookDialogTabImages::followLink);

    grid->addWidget(m_productSettings, 0, 0, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("<hr>"), panel), 1, 0, 1, 5);
    grid->addWidget(m_description, 2, 0, 1, 5);

    auto* zoomRow = new QHBoxLayout;
    zoomRow->setContentsMargins(0, 0, 0, 0);
    zoomRow->setSpacing(5);
    zoomRow->addWidget(new QLabel(tr("Ansicht Zoom: "), panel));
    auto* zoom = new ETIconSizeSlider(panel);
    zoom->setObjectName(QStringLiteral("zoom"));
    // Set before the connections below, so restoring the stored size neither emits resizeIcons nor
    // writes the preference back.
    zoom->setValue(ETConfigGeneral::instance()->defaultIconSizeWizard());
    connect(zoom, &QSlider::valueChanged, this, &ETAutoBookDialogTabImages::resizeIcons);
    connect(zoom, &QSlider::valueChanged, ETConfigGeneral::instance(), &ETConfigGeneral::setDefaultIconSizeWizard);
    zoomRow->addWidget(zoom, 2);
    zoomRow->addStretch(1);

    struct ActionRow
    {
        int type;
        QString text;
        const char* icon;
        const char* target;
    };
    // The targets are SIGNAL and SLOT strings looked up at run time: renaming one of these members
    // without changing its string still compiles, but the button then does nothing. The rotate
    // rows trigger the tab's own signals, which are already connected to the pool view.
    const ActionRow rows[] = {
        {134, tr("Markierte Bilder im Uhrzeigersinn drehen"), "rotateclockwise", SIGNAL(rotateMarkedImagesCW())},
        {135, tr("Markierte Bilder gegen den Uhrzeigersinn drehen"), "rotateanticlockwise",
         SIGNAL(rotateMarkedImagesCCW())},
        {109, tr("Bilder aus Auswahl entfernen"), "deletepicturebin", SLOT(deleteSelectedImages())}};
    for (const ActionRow& row : rows) {
        QAction* action = m_actionFactory->createAction(row.type, row.text, row.text, QString::fromLatin1(row.icon),
                                                        this, row.target, Qt::AutoConnection);
        // Ties the action's life to the tab.
        action->setParent(this);
        if (row.type == 109)
            action->setShortcut(QKeySequence(Qt::Key_Delete));
        auto* button = new QToolButton(panel);
        // This also adds the action to the button, which gives the Delete shortcut a widget in the
        // window to work from.
        button->setDefaultAction(action);
        zoomRow->addWidget(button);
    }
    grid->addLayout(zoomRow, 6, 0, 1, 5);
    return panel;
}

// Returns an empty list as long as createRightPanel() has not made the pool model.
ETImageList ETAutoBookDialogTabImages::images() const
{
    return m_poolModel ? m_poolModel->images() : ETImageList();
}

// Counts every entry, including broken pictures; completeSettings() relies on this full number.
int ETAutoBookDialogTabImages::imageCount() const
{
    return int(images().size());
}

// Leaves out null entries, broken files and those already known to be damaged: of 10 entries with
// one of each, 7 remain. Damage not yet noticed still counts, so the number may drop later
// although the pool stays the same.
int ETAutoBookDialogTabImages::usableImageCount() const
{
    const ETImageList pool = images();
    return int(std::count_if(pool.cbegin(), pool.cend(),
                             [](const ETImage* picture) {
                                 // The count the assistant will leave out: no decode of every photo.
                                 return picture && !picture->isBroken() && !picture->isDamagedAsFarAsKnown();
                             }));
}

// The caller must have filled settings.clusteringFlags, because the cluster list is built with it.
void ETAutoBookDialogTabImages::completeSettings(ETAutoBookSettings& settings) const
{
    // Cleared first, so a record used before does not keep old clusters when the check below
    // fails.
    settings.clusters = nullptr;
    // A preview counts only while its clusters hold exactly the pool's
    // pictures: otherwise pictures removed since would get in, or added
    // ones be lost, and the compiler chooses afresh.
    if (m_poolModel && !m_poolModel->clusters().isEmpty()) {
        int covered = 0;
        // Ranges include both ends: 0 to 3 and 4 to 9 give 4 + 6 = 10 pictures, which must equal
        // imageCount().
        for (const ETImageListModelClustered::Range& range : m_poolModel->clusters())
            covered += range.second - range.first + 1;
        if (covered == imageCount())
            settings.clusters = m_poolModel->createClusterList(
                {{QStringLiteral("clusteringFlags"), settings.clusteringFlags}});
    }
    // Runs last, so the product settings see the clusters already decided.
    m_productSettings->completeSettings(settings);
}

// Reached by name from the action table in createRightPanel(). It goes through the view because
// the selection belongs there.
void ETAutoBookDialogTabImages::deleteSelectedImages()
{
    m_poolView->removeSelectedImages();
}

// Replaces the opening hint. Links in the new text still arrive at followLink, since the
// connection belongs to the label.
void ETAutoBookDialogTabImages::setTextualDescriptionOfContent(QString s)
{
    m_description->setText(s);
}

// The settings of all product kinds are connected here, but only photo books and calendars have a
// gauge; for others the value is dropped.
void ETAutoBookDialogTabImages::setGaugeValue(double value)
{
    if (m_gauge)
        m_gauge->setValue(value);
}

// Connected while the left panel is built, when the pool model does not exist yet; it must not run
// before the constructor has made the right panel.
void ETAutoBookDialogTabImages::addSelectedImagesToPool()
{
    m_poolModel->addImages(m_sourceView->selectedImages(), false);
}
