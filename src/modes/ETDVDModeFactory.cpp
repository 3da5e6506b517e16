/*
 * Assembles a mode page as three stacked blocks and ties their widgets to the one
 * ETDVDModeController instance. Edits in the title, duration and theme boxes go straight into the
 * controller's options, and the controller's signals bring changed values back to the boxes. The
 * blocks must be built from top to bottom: the picture list gives the controller its model and
 * view, and the bottom block then gives it the gauge and asks for the first filling text. The page
 * is registered for its program mode only after this wiring is complete.
 */
#include "ETDVDModeFactory.h"

#include "ETActionRegistry.h"
#include "ETAppearanceConfig.h"
#include "ETApplicationControl.h"
#include "ETConfigGeneral.h"
#include "ETDVDModeController.h"
#include "ETDVDOptions.h"
#include "ETDockWidgetManager.h"
#include "ETFotoBookGauge.h"
#include "ETIconSizeSlider.h"
#include "ETImage.h"
#include "ETImageListModel.h"
#include "ETImageListView.h"
#include "ETItemDVD.h"
#include "ETPlatformIndependent.h"
#include "ETPushButton.h"
#include "ETWrappingLabel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The group of the sort, turn, cover and remove tools.
constexpr int DvdModeToolGroup = 25;

// Nests a row in one grid line across the given columns; the grid takes ownership of it. With an
// empty alignment the row fills its cells, so a trailing stretch can push its widgets to the left;
// with an alignment it keeps to its preferred width.
QHBoxLayout* dvdModeRow(QGridLayout* grid, int row, int column, int columns, Qt::Alignment alignment)
{
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    grid->addLayout(layout, row, column, 1, columns, alignment);
    return layout;
}

} // namespace

ETDVDModeFactory::ETDVDModeFactory()
    : ETModeFactory(ETDVDModeController::instance())
{
}

ETDVDModeFactory::~ETDVDModeFactory() = default;

void ETDVDModeFactory::buildMode()
{
    QWidget* page = createPage(modeStack());
    addModePage(ProgramModeDVD, page, controller(), {File_Selection});
}

// Each connection made for the page has one of its widgets at one end, so Qt drops them all when
// the page is destroyed, while the controller lives on.
QWidget* ETDVDModeFactory::createPage(QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("dvdmode"));
    // "Löschen" with its key removes the marked pictures, also in an
    // edition without the menu bar that carries it.
    page->addAction(ETActionRegistry::instance()->getAction(28));
    setBackgroundGradient(page, QPoint(0, 300), QPoint(0, 0));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(0);
    layout->addWidget(createOptions(page));
    // The stretch of 1 gives the picture list all spare height; the blocks above and below have 0
    // and keep their preferred height.
    layout->addWidget(createImageList(page), 1);
    layout->addWidget(createBottom(page));
    return page;
}

// Three columns: title and theme share column 0, while the duration and the tools span columns 1
// and 2. The boxes get their stored values before they are connected, so building the page writes
// nothing back into the options.
QWidget* ETDVDModeFactory::createOptions(QWidget* page)
{
    ETDVDModeController* dvd = ETDVDModeController::instance();
    auto* options = new QWidget(page);
    auto* grid = new QGridLayout(options);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(5);

    QHBoxLayout* titleRow = dvdModeRow(grid, 0, 0, 1, {});
    titleRow->addWidget(new QLabel(tr("Titel der DVD:"), options));
    auto* title = new QLineEdit(options);
    title->setObjectName(QStringLiteral("dvdmodeTitle"));
    title->setMaxLength(32);
    title->setMinimumWidth(300);
    title->setText(dvd->options()->title());
    // The options are asked at each change: the slideshow may be replaced.
    connect(title, &QLineEdit::textChanged, dvd, [dvd](const QString& text) { dvd->options()->setTitle(text); });
    // QLineEdit emits textChanged only for a text that differs, so a title coming back from the
    // controller unchanged ends the round here.
    connect(dvd, &ETDVDModeController::titleChanged, title, &QLineEdit::setText);
    titleRow->addWidget(title);
    titleRow->addStretch();

    QHBoxLayout* durationRow = dvdModeRow(grid, 0, 1, 2, Qt::AlignLeft);
    // Beside the title the row may not have its line on a small screen (or
    // with a wide font): the caption then takes two, and the seconds box
    // stays in the window.
    durationRow->addWidget(new ETWrappingLabel(tr("Anzeigedauer der einzelnen Bilder:"), options));
    auto* duration = new QSpinBox(options);
    duration->setObjectName(QStringLiteral("dvdmodeDuration"));
    duration->setRange(1, 60);
    // Set before the connection below: a change signalled now would ask for the filling text while
    // the controller has not yet received this page's list and gauge.
    duration->setValue(dvd->options()->imageDuration());
    duration->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(duration, &QSpinBox::valueChanged, dvd, [dvd](int seconds) {
        dvd->options()->setImageDuration(seconds);
        dvd->updateFillingDegreeText();
    });
    connect(dvd, &ETDVDModeController::durationChanged, duration, &QSpinBox::setValue);
    durationRow->addWidget(duration);
    durationRow->addWidget(new QLabel(tr("Sekunden."), options));

    QHBoxLayout* themeRow = dvdModeRow(grid, 1, 0, 1, {});
    themeRow->addWidget(new QLabel(tr("Musik/Effekte:"), options));
    auto* theme = new QComboBox(options);
    theme->setObjectName(QStringLiteral("dvdmodeTheme"));
    theme->addItems(ETDVDOptions::themeNames());
    // A stored theme that is not in the list gives index -1: the box then shows no entry, and the
    // options keep their theme.
    theme->setCurrentIndex(theme->findText(dvd->options()->theme()));
    connect(theme, &QComboBox::currentTextChanged, dvd, [dvd](const QString& text) { dvd->options()->setTheme(text); });
    connect(dvd, &ETDVDModeController::themeChanged, theme, [theme](const QString& name) {
        // MatchFixedString ignores case, unlike the search above. A name that is not found leaves
        // the shown entry alone.
        const int index = theme->findText(name, Qt::MatchFixedString);
        if (index >= 0)
            theme->setCurrentIndex(index);
    });
    themeRow->addWidget(theme);
    auto* preview = new QToolButton(options);
    preview->setObjectName(QStringLiteral("dvdmodePreview"));
    preview->setAutoRaise(true);
    const QIcon help(ETPlatformIndependent::instance()->resourcePath(QStringLiteral("icons/editor/mainbut_help_a.png")));
    if (help.isNull())
        preview->setText(QStringLiteral("?"));
    else
        preview->setIcon(help);
    preview->setToolTip(tr("Musik/Effekte Vorschau..."));
    connect(preview, &QToolButton::clicked, dvd, &ETDVDModeController::showInfo);
    themeRow->addWidget(preview);
    themeRow->addStretch();

    auto* tools = new QToolBar(tr("Allgemeine Funktionen"), options);
    tools->setObjectName(QStringLiteral("dvdmodeTools"));
    tools->addWidget(new QLabel(tr("Sortieren:"), tools));
    ETActionRegistry::instance()->fillToolBar(DvdModeToolGroup, tools);
    grid->addWidget(tools, 1, 1, 1, 2, Qt::AlignRight);
    // An empty row as a gap above the picture list, since the page's own layout has no spacing.
    grid->setRowMinimumHeight(2, 5);
    return options;
}

QWidget* ETDVDModeFactory::createImageList(QWidget* page)
{
    ETDVDModeController* dvd = ETDVDModeController::instance();
    const int flags = ETImageListModelAcceptsDrops | ETImageListModelDraggable | ETImageListModelDragMoves;
    auto* view = new ETImageListView(page, flags);
    view->setObjectName(QStringLiteral("dvdmodeImages"));
    // The view is the model's parent because setModel() does not take ownership; both get the same
    // drag and drop flags.
    auto* model = new ETImageListModel(flags, view);
    model->setShowBookMarker(false);
    view->setModel(model);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The selection model exists only once setModel() has run, and another setModel() would
    // replace it and leave this connection behind.
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, dvd,
            &ETDVDModeController::updateRemoveActions);
    // A model reset clears the selection without emitting selectionChanged, so the remove actions
    // need this second trigger.
    connect(model, &QAbstractItemModel::modelReset, dvd, &ETDVDModeController::updateRemoveActions);
    connect(view, &QAbstractItemView::activated, dvd, &ETDVDModeController::edit);
    // Handed over before the added and removed signals are connected, so the controller has the
    // model and view by the time those arrive.
    dvd->setImageListModel(model);
    dvd->setImageListView(view);
    connect(model, &ETImageListModel::imageAdded, dvd, &ETDVDModeController::imageAdded);
    connect(model, &ETImageListModel::imageRemoved, dvd, &ETDVDModeController::imageRemoved);
    return view;
}

QWidget* ETDVDModeFactory::createBottom(QWidget* page)
{
    ETDVDModeController* dvd = ETDVDModeController::instance();
    auto* bottom = new QWidget(page);
    auto* grid = new QGridLayout(bottom);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(5);
    grid->setRowMinimumHeight(0, 5);

    auto* gauge = new ETFotoBookGauge(bottom, 1);
    gauge->setObjectName(QStringLiteral("dvdmodeGauge"));
    gauge->setFixedHeight(20);
    grid->addWidget(gauge, 1, 0, 1, 2);
    dvd->setGauge(gauge);

    auto* hint = new QLabel(tr("Bitte sortieren und rotieren Sie die Bilder, die Sie auf die DVD brennen möchten per "
                               "Drag & Drop und mit den Werkzeugen oben rechts."),
                            bottom);
    hint->setWordWrap(true);
    grid->addWidget(hint, 2, 0, 1, 2);

    auto* slider = new ETIconSizeSlider(bottom, 90, 500, 50, 100);
    slider->setObjectName(QStringLiteral("dvdmodeZoom"));
    slider->setMinimumWidth(400);
    slider->setToolTip(tr("Ansicht zoomen"));
    ETConfigGeneral* general = ETConfigGeneral::instance();
    // Connected before the value is set, the reverse of the boxes at the top: moving the slider to
    // the stored size then also passes that size to resizeIcons, which needs no separate first
    // call.
    connect(slider, &QSlider::valueChanged, dvd, &ETDVDModeController::resizeIcons);
    connect(slider, &QSlider::valueChanged, general, &ETConfigGeneral::setDefaultIconSizeRight);
    slider->setValue(general->defaultIconSizeRight());
    grid->addWidget(slider, 3, 0, Qt::AlignLeft);

    QAbstractButton* toCart = nullptr;
    if (ETAppearanceConfig::instance()->cartButtonIconInFotoMode())
        toCart = new ETPushButton(bottom, QStringLiteral("../../editor/icon_basket1"));
    else
        toCart = createPushButton(tr("Zur Bestellung"), bottom);
    toCart->setObjectName(QStringLiteral("dvdmodeToCart"));
    connect(toCart, &QAbstractButton::clicked, bottom, [] { ETApplicationControl::instance()->changeTo(ProgramModeCart); });
    grid->addWidget(toCart, 3, 1, Qt::AlignRight);
    // Comes last because it needs the gauge from above and the list from createImageList(); later
    // calls follow a changed duration.
    dvd->updateFillingDegreeText();
    return bottom;
}
