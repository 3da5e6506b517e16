/*
 * Builds the local picture panel and hands its tree, source box and image list to the left-side
 * controller, which from then on drives them. A folder picked in the tree goes to the controller,
 * which loads it; the image list shows the model the controller selects. The order in createWidget
 * matters: widgets are registered and connected first, and only then are the model, the start
 * folder and the icon size set, so that the resulting signals find their receivers. connectEditor
 * is separate because the panel also works without the editor.
 */
#include "ETDockWidgetFactoryImages.h"

#include "ETActionRegistry.h"
#include "ETConfigGeneral.h"
#include "ETDirView.h"
#include "ETIconSizeSlider.h"
#include "ETImageListModel.h"
#include "ETImageListView.h"
#include "ETLeftSideController.h"
#include "ETPhotoFunController.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QSizePolicy>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// "Alles markieren", "Markierte hinzufügen" and the assistant.
constexpr int PictureActionGroup = 10;
constexpr int AddSelectedAction = 73;
} // namespace

ETDockWidgetFactoryImages::ETDockWidgetFactoryImages()
    : ETFactory(ETLeftSideController::instance())
{
}

ETDockWidgetFactoryImages::~ETDockWidgetFactoryImages() = default;

QWidget* ETDockWidgetFactoryImages::createWidget(QWidget* parent)
{
    ETLeftSideController* pictures = ETLeftSideController::instance();
    ETConfigGeneral* general = ETConfigGeneral::instance();
    auto* panel = new QWidget(parent);
    setBackgroundGradient(panel, QPoint(0, 50), QPoint(0, 0));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(2);

    auto* splitter = new QSplitter(Qt::Vertical, panel);
    splitter->setAutoFillBackground(true);
    setBackgroundGradient(splitter, QPoint(0, 50), QPoint(0, 0));

    const QString home = QDir::toNativeSeparators(general->picturesStartFolder());
    auto* folders = new ETDirView(splitter);
    pictures->setDirView(folders);
    connect(folders, &ETDirView::loadDirectory, pictures, &ETLeftSideController::loadDirectory);

    auto* lower = new QWidget(splitter);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->setSpacing(5);
    auto* sources = new QComboBox(lower);
    sources->addItems(pictures->modelNames());
    // textActivated fires only on a choice by the user, so filling the box above or selecting an
    // entry by code does not switch the model.
    connect(sources, &QComboBox::textActivated, pictures, &ETLeftSideController::setImageListModel);
    pictures->setSourceChooser(sources);
    auto* view = new ETImageListView(lower);
    // An activated entry goes to the view's own slot first; the controller listens to the view's
    // listViewActivated instead of the raw index signal.
    connect(view, &QAbstractItemView::activated, view, &ETImageListView::indexDoubleClicked);
    connect(view, &ETImageListView::listViewActivated, pictures, &ETLeftSideController::imageListViewActivated);
    pictures->setPanelView(view);
    // The folder's files the list leaves out, and why: a format the program
    // does not use, or a damaged file. Hidden while none is left out.
    auto* leftOut = new QLabel(lower);
    leftOut->setObjectName(QStringLiteral("picture list left out"));
    leftOut->setWordWrap(true);
    leftOut->setTextFormat(Qt::PlainText);
    // As wide as the panel, as high as its wrapped lines: never widens the
    // panel for a long list of names.
    QSizePolicy fit(QSizePolicy::Ignored, QSizePolicy::Minimum);
    fit.setHeightForWidth(true);
    leftOut->setSizePolicy(fit);
    leftOut->hide();
    ETImageListModel* folderPictures = pictures->directoryModel();
    // The pointers are captured by value because the locals are gone when the signal arrives. With
    // the label as the connection's context, Qt drops the connection when the label is destroyed.
    const auto showLeftOut = [leftOut, folderPictures] {
        const QString text = folderPictures->leftOutText();
        leftOut->setText(text);
        leftOut->setToolTip(text);
        leftOut->setVisible(!text.isEmpty());
    };
    connect(folderPictures, &ETImageListModel::leftOutFilesChanged, leftOut, showLeftOut);
    // Run once by hand, since the model may already hold left-out files whose signal came before
    // the connection.
    showLeftOut();
    lowerLayout->addWidget(sources);
    lowerLayout->addWidget(view, 1);
    lowerLayout->addWidget(leftOut);

    // Both widgets are already children of the splitter; adding them again settles their order, so
    // that the stretch factors below mean 0 for the tree and 1 for the list part.
    splitter->addWidget(folders);
    splitter->addWidget(lower);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    pictures->showModel(pictures->directoryModel(), false, false);
    // Selecting the home folder in the tree loads it into the folder source.
    folders->setCurrentDirectory(home);
    // A start folder changed in the options is shown at once, not only at
    // the next start.
    connect(general, &ETConfigGeneral::picturesHomeChanged, folders, [folders, general] {
        // Reads the folder when the signal arrives, not when the panel is built, so the new
        // setting is used.
        folders->setCurrentDirectory(QDir::toNativeSeparators(general->picturesStartFolder()));
    });

    auto* toolBar = new QToolBar(panel);
    auto* slider = new ETIconSizeSlider(toolBar);
    slider->setObjectName(QStringLiteral("icon slider links"));
    setBackgroundGradient(slider, QPoint(50, 0), QPoint(0, 0));
    connect(slider, &QSlider::valueChanged, pictures, &ETLeftSideController::resizeIcons);
    connect(slider, &QSlider::valueChanged, general, &ETConfigGeneral::setDefaultIconSizeLeft);
    // Set after both connections, so a value that differs from the slider's present one also
    // resizes the icons. It is stored again as well, after clamping to the slider's range. An
    // equal value emits nothing.
    slider->setValue(general->defaultIconSizeLeft());
    toolBar->addWidget(slider);
    ETActionRegistry* actions = ETActionRegistry::instance();
    actions->fillToolBar(PictureActionGroup, toolBar);
    // The new list has no selection yet, so there is nothing to add.
    actions->setEnabled(AddSelectedAction, false);

    grid->addWidget(splitter, 0, 0);
    // Only the splitter's row grows; the tool bar keeps its own height.
    grid->setRowStretch(0, 1);
    grid->addWidget(toolBar, 1, 0);
    return panel;
}

void ETDockWidgetFactoryImages::connectEditor()
{
    ETLeftSideController* pictures = ETLeftSideController::instance();
    ETPhotoFunController* editor = ETPhotoFunController::instance();
    // UniqueConnection makes repeated calls harmless: a second call adds no second connection. It
    // works with member function slots only, so a lambda here would lose this protection.
    connect(editor, &ETPhotoFunController::productTypeChanged, pictures, &ETLeftSideController::checkActionVisibility,
            Qt::UniqueConnection);
    connect(editor, &ETPhotoFunController::layoutAndBackgroundPageTypeChanged, pictures,
            &ETLeftSideController::checkActionAvailabilityPageChange, Qt::UniqueConnection);
}
