/*
 * Puts together the widgets of one service's page and wires them to that service's page
 * controller, which does the work afterwards: it takes the clicks of the tree, the log-in button
 * and the paging buttons. Service and controller may each be null; the widgets are still built
 * then, but what needs the missing object stays unconnected. The order of the build matters in two
 * places: the splitter numbers its children as they come, and the icon slider is connected before
 * it gets its start value.
 */
#include "ETFactoryPageOnlineServices.h"

#include "ETActionRegistry.h"
#include "ETConfigGeneral.h"
#include "ETIconSizeSlider.h"
#include "ETImageListModel.h"
#include "ETImageListView.h"
#include "ETLeftSideController.h"
#include "ETOnlineService.h"
#include "ETOnlineServicePushButton.h"
#include "ETPageControllerOnlineService.h"
#include "ETPageOnlineServicesTreeView.h"
#include "ETPlatformIndependent.h"
#include "ETPushButton.h"
#include "ETSearchImageController.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The action group of the page's tool bar: select all, add the selected
// pictures, the assistant.
constexpr int pageOnlineServicesActionGroup = 10;
// create() switches this action off once the tool bar is filled, since a page just built has no
// picture selected.
constexpr int pageOnlineServicesAddSelectedAction = 73;

} // namespace

// Neither object is owned. The guarded pointers read as null once their object is deleted, so
// create() tests them before use.
ETFactoryPageOnlineServices::ETFactoryPageOnlineServices(ETOnlineService* service,
                                                         ETPageControllerOnlineService* pageController)
    : ETFactory(ETLeftSideController::instance())
    , m_service(service)
    , m_pageController(pageController)
{
}

QWidget* ETFactoryPageOnlineServices::create(QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(m_service ? m_service->name() : QString());
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ETPageControllerOnlineService* controller = m_pageController;
    ETOnlineService* service = m_service;

    auto* top = new QHBoxLayout;
    auto* logo = new ETPushButton(page);
    if (service) {
        const QString icon = service->icon();
        // A missing file leaves a button without picture.
        if (!icon.isEmpty() && QFileInfo::exists(icon))
            logo->setImageFiles(QFileInfo(icon), QFileInfo(icon), QFileInfo(icon));
        logo->setUrl(service->homepageUrl());
        logo->setToolTip(service->description());
        connect(logo, &ETPushButton::urlClicked, service, &ETOnlineService::openUrlLogo);
    }
    logo->setFocusPolicy(Qt::NoFocus);
    top->addWidget(logo, 0);
    auto* login = new QPushButton(tr("Anmelden"), page);
    login->setMinimumHeight(40);
    top->addWidget(login, 1);
    // The service's own picture search, in the search dialog for this
    // service alone.
    if (service && service->offersSearch()) {
        // The button carries the service, because the plain clicked signal connected to runService
        // names none.
        auto* search = new ETOnlineServicePushButton(service, page);
        search->setObjectName(QStringLiteral("serviceSearch"));
        search->setText(tr("Suchen"));
        search->setToolTip(tr("Bilder bei %1 suchen").arg(service->name()));
        search->setMinimumHeight(40);
        connect(search, &QPushButton::clicked, ETSearchImageController::instance(), &ETSearchImageController::runService);
        top->addWidget(search, 0);
    }
    layout->addLayout(top);

    // Widgets created with a splitter as parent join it in the order of creation, so the tree is
    // child 0 and the controller's picture view child 1. The stretch factors below count on that.
    auto* splitter = new QSplitter(Qt::Vertical, page);
    splitter->setAutoFillBackground(true);
    auto* tree = new ETPageOnlineServicesTreeView(controller, splitter);
    tree->setDragDropMode(QAbstractItemView::DropOnly);
    tree->setHeaderHidden(true);
    tree->setItemsExpandable(true);
    ETImageListView* pictures = nullptr;
    if (controller) {
        controller->setTreeView(tree);
        // Which gesture counts as activated depends on the platform (double click, single click,
        // Enter), so clicked is connected as well. The slot may therefore be called twice for one
        // click.
        connect(tree, &QAbstractItemView::activated, controller,
                &ETPageControllerOnlineService::itemTreeModelTabActivated);
        connect(tree, &QAbstractItemView::clicked, controller,
                &ETPageControllerOnlineService::itemTreeModelTabActivated);
        pictures = controller->createPicturesView(splitter);
    }
    // Spare height is shared 1 to 3: of 400 extra pixels the tree takes about 100 and the pictures
    // 300. Without a picture view there is no child 1 to set.
    splitter->setStretchFactor(0, 1);
    if (pictures)
        splitter->setStretchFactor(1, 3);
    layout->addWidget(splitter, 1);

    auto* paging = new QLabel(page);
    paging->setAlignment(Qt::AlignHCenter);
    layout->addWidget(paging);

    auto* navigation = new QHBoxLayout;
    navigation->setContentsMargins(0, 2, 0, 2);
    ETPlatformIndependent* platform = ETPlatformIndependent::instance();
    // Borrows page and platform by reference, so it must not outlive this call. The buttons get
    // their places below, with the stretch between the second and the third.
    const auto pagingButton = [&](const char* icon, const QString& tip) {
        auto* button = new QPushButton(page);
        button->setIcon(QIcon(platform->resourcePath(QStringLiteral("icons/editor/") + QLatin1String(icon))));
        button->setToolTip(tip);
        button->setEnabled(false);
        return button;
    };
    QPushButton* first = pagingButton("icon_firstpage.png", tr("Zur ersten Ergebnisseite gehen"));
    QPushButton* previous = pagingButton("icon_backward.png", tr("Zur vorherigen Ergebnisseite gehen"));
    QPushButton* next = pagingButton("icon_forward.png", tr("Zur nächsten Ergebnisseite gehen"));
    QPushButton* last = pagingButton("icon_lastpage.png", tr("Zur letzten Ergebnisseite gehen"));
    navigation->addWidget(first);
    navigation->addWidget(previous);
    navigation->addStretch(100);
    navigation->addWidget(next);
    navigation->addWidget(last);
    layout->addLayout(navigation);

    auto* toolBar = new QToolBar(page);
    auto* slider = new ETIconSizeSlider(toolBar);
    slider->setObjectName(QStringLiteral("icon slider links"));
    toolBar->addWidget(slider);
    layout->addWidget(toolBar);

    if (controller) {
        controller->setLoginButton(login);
        connect(login, &QPushButton::clicked, controller, &ETPageControllerOnlineService::loginTab);
        // The label has to be handed over before the controller can fill it.
        controller->setPagingLabel(paging);
        controller->updatePagingLabel(true);
        controller->setNavigationButtons(first, previous, next, last);
        connect(first, &QPushButton::clicked, controller, &ETPageControllerOnlineService::navigateFirst);
        connect(previous, &QPushButton::clicked, controller, &ETPageControllerOnlineService::navigatePrevious);
        connect(next, &QPushButton::clicked, controller, &ETPageControllerOnlineService::navigateNext);
        connect(last, &QPushButton::clicked, controller, &ETPageControllerOnlineService::navigateLast);
        connect(slider, &QSlider::valueChanged, controller->picturesModel(), &ETImageListModel::resizeIcons);
    }
    // Set after the connection above, so that the change reaches the picture model. A slider
    // reports a value only when it differs from the present one.
    slider->setValue(ETConfigGeneral::instance()->defaultIconSizeLeft());
    ETActionRegistry* actions = ETActionRegistry::instance();
    actions->fillToolBar(pageOnlineServicesActionGroup, toolBar);
    actions->setEnabled(pageOnlineServicesAddSelectedAction, false);
    return page;
}

// The page goes to the end of the stack, so the indexes of the pages already there stay valid.
QWidget* ETFactoryPageOnlineServices::build(QStackedWidget* stack)
{
    QWidget* page = create(stack);
    stack->addWidget(page);
    return page;
}
