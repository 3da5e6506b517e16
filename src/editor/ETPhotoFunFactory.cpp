/*
 * Builds the editor's page and the storyboard and wires them to the editor controller. buildMode
 * has createEditorWidget lay out tool bars, canvas and zoom slider, and then registers the page
 * with its mode. Signals run both ways: the widgets report what the user does, and the controller
 * reports what they should show. The bars filed in m_toolBars can be emptied and filled again at
 * any later time by refillToolBars, which also makes new font controls; the navigation bar and the
 * save bar are filled just once.
 */
#include "ETPhotoFunFactory.h"

#include "ETActionRegistry.h"
#include "ETConfigGeneral.h"
#include "ETDockWidgetManager.h"
#include "ETFontSizeBox.h"
#include "ETFotoBookPageBundle.h"
#include "ETGraphicsPagesView.h"
#include "ETIconSizeSlider.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunControllerCommands.h"
#include "ETPhotoFunControllerNavigation.h"
#include "ETPhotoFunControllerTextSettings.h"
#include "ETPhotoFunDoublePageListModel.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunPageListView.h"
#include "ETStringListModel.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QToolBar>
#include <QWidget>
#include <QWidgetAction>

namespace {

// The text tool bar is filed under this group: its font controls come first.
constexpr int TextGroup = 5;

} // namespace

namespace {
// Set only after the constructor has returned, so instanceIfMade still answers null while the
// factory is being made.
ETPhotoFunFactory* etPhotoFunFactoryMade = nullptr;
} // namespace

ETPhotoFunFactory* ETPhotoFunFactory::instance()
{
    // The controller first, outside this factory's making: its first use
    // builds the editor's page, which asks for this factory. Made inside,
    // that second call waited for the first one to end, for good.
    ETPhotoFunController::instance();
    // Runs once. If the controller's first use has already asked for the factory, the static is
    // set by then and this call just returns it.
    static ETPhotoFunFactory* factory = etPhotoFunFactoryMade = new ETPhotoFunFactory;
    return factory;
}

// Lets callers reach an existing factory without setting off the building of the controller and
// the page.
ETPhotoFunFactory* ETPhotoFunFactory::instanceIfMade()
{
    return etPhotoFunFactoryMade;
}

ETPhotoFunFactory::ETPhotoFunFactory()
    : ETModeFactory(ETPhotoFunController::instance())
{
}

ETPhotoFunController* ETPhotoFunFactory::photoFunController() const
{
    return ETPhotoFunController::instance();
}

void ETPhotoFunFactory::buildMode()
{
    QWidget* page = createEditorWidget(modeStack());
    page->setObjectName(QStringLiteral("editor"));
    addModePage(ProgramModeEditor, page, photoFunController(),
                {File_Selection, Storyboard, Layout_Selection, Background_Selection, Frame_Selection,
                 Product_Properties});
}

// Lays out four grid rows across three columns: the upper bars, the text tools, the canvas, and
// the lower bars. The order of the later steps matters: file the bars, fill them, measure the text
// row, and only then hide the groups.
QWidget* ETPhotoFunFactory::createEditorWidget(QWidget* parent)
{
    auto* page = new QWidget(parent);
    setBackgroundGradient(page, QPoint(0, 50), QPoint(0, 0));

    // The page is the parent of each bar and deletes it with itself, which is why m_toolBars keeps
    // guarded pointers.
    auto makeBar = [page](const QString& title, const char* name) {
        auto* bar = new QToolBar(title, page);
        bar->setObjectName(QString::fromLatin1(name));
        bar->setIconSize(QSize(20, 20));
        return bar;
    };
    QToolBar* general = makeBar(tr("Allgemeine Funktionen"), "editorGeneral");
    QToolBar* diverse = makeBar(tr("Diverse Funktionen"), "editorDiverse");
    QToolBar* frame = makeBar(tr("Rahmen"), "editorFrame");
    QToolBar* layout = makeBar(tr("Layout"), "editorLayout");
    QToolBar* pictures = makeBar(tr("Bilder"), "editorPictures");
    QToolBar* texts = makeBar(tr("Texte"), "editorTexts");
    QToolBar* navigation = makeBar(tr("Navigation"), "editorNavigation");
    QToolBar* saveAndLeave = makeBar(tr("Speichern und verlassen"), "editorSaveAndLeave");

    ETConfigGeneral* config = ETConfigGeneral::instance();
    config->openSettings();
    // Read once while the page is built, so a changed setting does not move the bar of an existing
    // page. Without the setting the bar stands at the top.
    const bool barAtBottom = config->boolValue(QStringLiteral("editor.AutoLayoutBarAtBottom"), false);
    config->closeSettings();

    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(2);
    auto* top = new QHBoxLayout;
    top->addWidget(general);
    if (!barAtBottom)
        top->addWidget(diverse);
    top->addWidget(frame);
    top->addWidget(pictures);
    top->addWidget(layout);
    top->addStretch();
    grid->addLayout(top, 0, 0, 1, 3);
    // The text tools come and go with the selection; their row keeps its
    // place and height meanwhile (see below), so that the pages do not move
    // under the mouse between the click that selects a text and the next one.
    QSizePolicy textsPolicy = texts->sizePolicy();
    textsPolicy.setRetainSizeWhenHidden(true);
    texts->setSizePolicy(textsPolicy);
    auto* textRow = new QHBoxLayout;
    textRow->addWidget(texts);
    textRow->addStretch();
    grid->addLayout(textRow, 1, 0, 1, 3);
    QWidget* view = createGraphicsView(page);
    grid->addWidget(view, 2, 0, 1, 3);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(navigation);
    bottom->addStretch();
    if (barAtBottom)
        bottom->addWidget(diverse);
    bottom->addWidget(saveAndLeave);
    grid->addLayout(bottom, 3, 0, 1, 3);

    ETActionRegistry* registry = ETActionRegistry::instance();
    registry->setGroupWidget(pictures, 4);
    registry->setGroupWidget(texts, 5);
    registry->setGroupWidget(frame, 3);

    navigation->addWidget(new QLabel(tr("Zoom") + QStringLiteral(":"), navigation));
    auto* zoom = new ETIconSizeSlider(navigation, 100, 400, 1, 100);
    zoom->setObjectName(QStringLiteral("editorZoomSlider"));
    zoom->setMinimumWidth(100);
    zoom->setMaximumWidth(200);
    ETPhotoFunController* zoomed = photoFunController();
    // The slider talks to the controller only; the canvas hears of a new zoom through
    // editorZoomFactorChanged, connected in createGraphicsView.
    connect(zoom, &QAbstractSlider::valueChanged, zoomed,
            [zoomed](int percent) { zoomed->navigation()->setEditorZoomFactor(percent); });
    navigation->addWidget(zoom);
    // These two bars are not filed in m_toolBars. A refill clears a bar first, which would take
    // the zoom label and slider out of the navigation bar.
    registry->fillToolBar(8, navigation);
    registry->fillToolBar(9, saveAndLeave);

    // The kept bars, refilled on request; "Layout" only gets cleared.
    m_toolBars.clear();
    // The assignment replaces the whole list, so bars filed with addEditorToolBar must be filed
    // after the page is built.
    m_toolBars = {{1, general}, {2, diverse}, {3, frame}, {4, pictures}, {0, layout}, {TextGroup, texts}};
    // Must be set before the refill, which knows the text bar by this pointer and would otherwise
    // leave out the font controls.
    m_textToolBar = texts;
    refillToolBars();

    // The row keeps the height the text tools take when shown, measured
    // while all of them still show (hidden, the bar measures only its handle);
    // should they come out taller on screen, the row grows to them once.
    grid->setRowMinimumHeight(1, texts->sizeHint().height());
    connect(texts, &QToolBar::visibilityChanged, texts, [grid, texts](bool shown) {
        if (shown && texts->sizeHint().height() > grid->rowMinimumHeight(1))
            grid->setRowMinimumHeight(1, texts->sizeHint().height());
    });
    // Groups 4, 5 and 3 had their tool bars named to the registry above; group 6 gets none here.
    for (int group : {4, 5, 6, 3})
        registry->setGroupVisible(group, false);
    registry->addShortcutActions(36, page);
    registry->bindPageKeys(view);
    return page;
}

// Called anew for each refill. The controller is given the new boxes every time, as the former
// ones are deleted with their action.
QWidget* ETPhotoFunFactory::createTextControls(QWidget* parent)
{
    ETPhotoFunController* editor = photoFunController();
    auto* controls = new QWidget(parent);
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto* family = new QComboBox(controls);
    family->setObjectName(QStringLiteral("comboFamily"));
    family->setEditable(false);
    auto* families = new ETStringListModel(family);
    families->loadFontFamilies();
    family->setModel(families);
    // A click on the box leaves the keyboard focus where it is, for instance on the canvas.
    family->setFocusPolicy(Qt::NoFocus);
    editor->textSettings()->setFamilyBox(family);
    // textActivated comes only from a choice by the user. The setCurrentIndex calls below
    // therefore do not send the family back as a new command.
    connect(family, &QComboBox::textActivated, editor->commands(), &ETPhotoFunControllerCommands::setTextFamily);
    connect(editor, &ETPhotoFunController::fontFamilyChanged, family, &QComboBox::setCurrentIndex);
    // Needs the filled model set above. The match is exact, so "Sans" does not pick "Sans Mono";
    // an unknown family gives -1, which leaves the box without a selection.
    family->setCurrentIndex(family->findText(editor->textSettings()->fontFamily(), Qt::MatchExactly | Qt::MatchCaseSensitive));
    row->addWidget(family);

    auto* size = new ETFontSizeBox(controls);
    size->setObjectName(QStringLiteral("comboSize"));
    // Set before sizeChosen is connected, so the starting text cannot reach the commands as a
    // chosen size.
    size->setCurrentText(QStringLiteral("24"));
    editor->textSettings()->setSizeBox(size);
    connect(size, &ETFontSizeBox::sizeChosen, editor->commands(), &ETPhotoFunControllerCommands::setTextSize);
    connect(editor, &ETPhotoFunController::fontSizeRangeChanged, size, &ETFontSizeBox::setRangeInternalSizes);
    connect(editor, &ETPhotoFunController::fontSizeChanged, size, &ETFontSizeBox::setFontSize);
    row->addWidget(size);
    return controls;
}

QWidget* ETPhotoFunFactory::createGraphicsView(QWidget* parent)
{
    ETPhotoFunController* editor = photoFunController();
    auto* view = new ETGraphicsPagesView(parent);
    view->setObjectName(QStringLiteral("editorView"));
    // setFocus is overloaded; the lambda picks the form without a focus reason. With the view as
    // context the connection ends when the view does.
    connect(editor, &ETPhotoFunController::focusToTheEditor, view, [view]() { view->setFocus(); });
    connect(editor, &ETPhotoFunController::activePageBundleChanged, view, &ETGraphicsPagesView::setPageBundle);
    connect(editor, &ETPhotoFunController::editorZoomFactorChanged, view,
            qOverload<double>(&ETGraphicsPagesView::setZoomFactor));
    editor->navigation()->setGraphicsView(view);
    connect(view, &ETGraphicsPagesView::selectedAreasChanged, editor, &ETPhotoFunController::setSelectedAreas);
    connect(editor, &ETPhotoFunController::gridChanged, view, &ETGraphicsPagesView::setGrid);
    connect(editor, &ETPhotoFunController::displayRotationChanged, view, &ETGraphicsPagesView::setDisplayRotation);
    view->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    view->setMinimumSize(100, 100);
    // Multiplies the view's current transform: on an unscaled view, 400 scene units now take 100
    // pixels.
    view->scale(0.25, 0.25);
    view->setInteractive(true);
    applyAppearanceBrush(view, 2);
    view->setRenderFlags(0x2001C00);
    // gridChanged tells only of later changes, so the present state is fetched once here.
    view->setGrid(editor->isGridEnabled());
    return view;
}

QWidget* ETPhotoFunFactory::createPageListView(QWidget* parent)
{
    ETPhotoFunController* editor = photoFunController();
    auto* view = new ETPhotoFunPageListView(parent);
    view->setObjectName(QStringLiteral("storyboardview"));
    applyAppearanceBrush(view, 2);
    view->setFrameShape(QFrame::NoFrame);
    view->setMaximumHeight(105);
    // Equals the thumbnail size of ETPhotoFunDoublePageListModel, so the cached pictures fit
    // unscaled. The grid cell of 130 x 80 leaves 10 pixels in width and 20 in height around them,
    // and replaces the larger cell set in the view's constructor.
    view->setIconSize(QSize(120, 60));
    view->setGridSize(QSize(130, 80));
    // The model goes first: setModel gives the view a new selection model of its own, which would
    // displace a shared one set earlier. Without a shared one the view keeps its own.
    view->setModel(editor->doublePageListModel());
    if (editor->doublePageSelectionModel())
        view->setSelectionModel(editor->doublePageSelectionModel());
    return view;
}

// Only files the bar; its actions appear with the next refillToolBars.
void ETPhotoFunFactory::addEditorToolBar(int actionGroup, QToolBar* toolBar)
{
    m_toolBars.append({actionGroup, toolBar});
}

void ETPhotoFunFactory::refillToolBars()
{
    ETActionRegistry* registry = ETActionRegistry::instance();
    for (const auto& [group, toolBar] : std::as_const(m_toolBars)) {
        // The guarded pointer is null once a bar has been deleted; its entry stays in the list and
        // is passed over.
        if (!toolBar)
            continue;
        toolBar->clear();
        if (toolBar == m_textToolBar) {
            // The widget action owns its default widget, so the old boxes and their connections go
            // with it. On the first fill the pointer is null and the delete does nothing.
            delete m_textControls;
            m_textControls = new QWidgetAction(toolBar);
            m_textControls->setDefaultWidget(createTextControls(toolBar));
            toolBar->addAction(m_textControls);
            // After a refill the registry needs the new action under this number, since the
            // previous one has just been deleted.
            registry->registerAction(m_textControls, 106);
        }
        if (group > 0)
            registry->fillToolBar(group, toolBar);
    }
    // Sent once, when all bars are filled, so a listener finds them complete.
    emit toolBarsRefilled();
}
