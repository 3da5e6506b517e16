/*
 * Builds the headline bar on first request and connects its buttons. The item strip is painted
 * first because its picture sets the bar height; then the configured items are created, the logos
 * loaded and the background behind them chosen. Home, open, cart and options act on receivers from
 * ETActionContext, while price list, update and help are handled by the controller's own slots.
 * The update and the modal price list go through functions that can be installed from outside.
 */
#include "ETHeadlineController.h"

#include "ETActionContext.h"
#include "ETAppearanceConfig.h"
#include "ETConfigGeneral.h"
#include "ETHeadLineWidget.h"
#include "ETLogInfo.h"
#include "ETMainWindow.h"
#include "ETMenu.h"
#include "ETOrderDisplayController.h"
#include "ETOrderSourceChoiceWidget.h"
#include "ETPlatformIndependent.h"
#include "ETPriceListDialog.h"
#include "ETProductKind.h"
#include "ETPushButton.h"
#include "ETRecentFilesManager.h"

#include <QDate>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QSpacerItem>

namespace {

// Colour roles of the bar's gradient when it has no background picture.
constexpr int TopbarGradientStartRole = 23;
constexpr int TopbarGradientEndRole = 24;

// The static is built on first use, so a runner can be installed before the controller exists. The
// same holds for the dialog runner below.
ETHeadlineController::UpdateRunner& updateRunner()
{
    static ETHeadlineController::UpdateRunner runner;
    return runner;
}

ETHeadlineController::DialogRunner& headlineDialogRunner()
{
    static ETHeadlineController::DialogRunner runner;
    return runner;
}

// The commands of the buttons go to objects above the shell, found by kind
// and reached through their slot signatures.
void connectToReceiver(QObject* sender, const char* signal, ETActionContext::Receiver kind, const char* member)
{
    // The look-up happens once, while the item is being created. A receiver must therefore be
    // registered before createHeadline runs, or the button stays without this command.
    QObject* receiver = ETActionContext::instance()->receiver(kind);
    if (!receiver)
        return;
    // Signals and slots are matched by their text at run time. A renamed slot still compiles and
    // shows up only through this warning.
    if (!QObject::connect(sender, signal, receiver, member))
        qWarning("ETHeadlineController: could not connect %s to %s", signal, member);
}

} // namespace

ETHeadlineController* ETHeadlineController::instance()
{
    // Created on the first call and kept until the process ends; nothing here deletes it.
    static ETHeadlineController* controller = new ETHeadlineController;
    return controller;
}

ETHeadlineController::ETHeadlineController()
    : ETFactory(nullptr)
{
}

void ETHeadlineController::setUpdateRunner(UpdateRunner runner)
{
    updateRunner() = std::move(runner);
}

void ETHeadlineController::setDialogRunner(DialogRunner runner)
{
    headlineDialogRunner() = std::move(runner);
}

QPixmap ETHeadlineController::resourcePixmap(const QString& name) const
{
    return QPixmap(ETPlatformIndependent::instance()->resourcePath(name));
}

QPixmap ETHeadlineController::programLogo(int kind) const
{
    // The array has four entries, so other kinds give a null pixmap. The entries themselves are
    // null until createHeadline has loaded them.
    return kind >= 0 && kind < 4 ? m_programLogos[kind] : QPixmap();
}

ETHeadLineWidget* ETHeadlineController::createHeadline()
{
    // The QPointer becomes null when the bar is destroyed, so a later call builds a new one
    // instead of returning a dangling pointer.
    if (m_headLineWidget)
        return m_headLineWidget;
    ETAppearanceConfig* appearance = ETAppearanceConfig::instance();
    m_itemsWidget = new QWidget;
    m_headLineWidget = new ETHeadLineWidget;
    // Needs m_itemsWidget and sets m_barHeight, which both fixed heights below use, so it must
    // stay between the two.
    paintItemsBackground();

    auto* grid = new QGridLayout;
    grid->setSpacing(0);
    const int margin = appearance->headlineMargin();
    grid->setContentsMargins(margin, margin, margin, margin);
    // The configured spacing serves only as a switch: any positive value gives spacers of 5
    // pixels.
    const bool spacers = appearance->headlineSpacing() > 0;
    int column = 0;
    // An item takes two columns, its own and one for the spacer, even when spacers are off; a
    // stretch takes one. Home, Stretch, Cart thus puts home in column 0, the stretch in column 2
    // and cart in column 3.
    for (const ETAppearanceConfig::HeadlineEntry& entry : appearance->headlineItems()) {
        if (entry.first == ETAppearanceConfig::Stretch) {
            grid->setColumnStretch(column, 10);
            ++column;
            continue;
        }
        QWidget* widget = createItem(entry.first);
        // An item that createItem does not know leaves one empty column, and the rest of the bar
        // is still built.
        if (!widget) {
            ++column;
            continue;
        }
        // The second part of an entry is the item's alignment in its cell.
        grid->addWidget(widget, 1, column, entry.second);
        if (spacers)
            grid->addItem(new QSpacerItem(5, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), 1, column + 1);
        column += 2;
    }
    m_itemsWidget->setFixedHeight(m_barHeight);
    m_itemsWidget->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    m_itemsWidget->setLayout(grid);

    auto* box = new QHBoxLayout;
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    ETPlatformIndependent* platform = ETPlatformIndependent::instance();
    const QString start = platform->resourcePath(QStringLiteral("icons/head/topbar_start.png"));
    const QString end = platform->resourcePath(QStringLiteral("icons/head/topbar_end.png"));
    // The end pieces are used only as a pair; if either file is missing, the items fill the whole
    // bar.
    if (QFileInfo::exists(start) && QFileInfo::exists(end)) {
        auto* startLabel = new QLabel;
        startLabel->setPixmap(QPixmap(start));
        auto* endLabel = new QLabel;
        endLabel->setPixmap(QPixmap(end));
        box->addWidget(startLabel);
        box->addWidget(m_itemsWidget);
        box->addWidget(endLabel);
    } else {
        box->addWidget(m_itemsWidget);
    }

    m_programLogos[1] = resourcePixmap(QStringLiteral("icons/head/programlogo_fb.png"));
    m_programLogos[2] = resourcePixmap(QStringLiteral("icons/head/programlogo_df.png"));
    m_programLogos[3] = resourcePixmap(QStringLiteral("icons/head/programlogo_fg.png"));
    m_programLogos[0] = resourcePixmap(QStringLiteral("icons/head/programlogo_sp.png"));
    // createItem made the label, if one is configured, before the logos were loaded, so it gets
    // its first picture here.
    if (m_programLogoLabel)
        m_programLogoLabel->setPixmap(m_programLogos[0]);

    m_headLineWidget->setFixedHeight(m_barHeight);
    m_headLineWidget->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    m_headLineWidget->setLayout(box);

    // This background lies behind the item strip and shows where the strip is transparent. Without
    // the file the gradient changes colour between x = 550 and x = 900 and is flat on both sides.
    const QString background = platform->resourcePath(QStringLiteral("icons/head/topbar_bg.png"));
    if (QFileInfo::exists(background))
        m_headLineWidget->setBackgroundImage(background);
    else
        m_headLineWidget->setBackgroundGradient(appearance->color(TopbarGradientStartRole),
                                                appearance->color(TopbarGradientEndRole), 550, 900);
    return m_headLineWidget;
}

void ETHeadlineController::paintItemsBackground()
{
    const QPixmap gradient = resourcePixmap(QStringLiteral("icons/head/topbar_gradient.png"));
    // The picture's height becomes the height of the whole bar; a picture that cannot be loaded
    // gives 0.
    m_barHeight = gradient.height();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The strip is as wide as the primary screen, or 1024 pixels when there is none.
    const int screenWidth = screen ? screen->geometry().width() : 1024;
    QPixmap strip(screenWidth, 100);
    strip.fill(Qt::transparent);
    if (!gradient.isNull()) {
        QPainter painter(&strip);
        painter.drawPixmap(0, 0, gradient);
        // The right end of the picture (one tile wide) repeats to the
        // screen's edge.
        const int tile = qMin(gradient.width(), ETAppearanceConfig::instance()->headlineTileWidth());
        // A tile width of 0 would never advance the loop below, hence the check. With a picture
        // 800 wide, a tile of 100 and a screen of 1024, the source starts at x = 700 and is drawn
        // at 800, 900 and 1000, the last copy cut off by the strip's edge.
        if (tile > 0) {
            const QRect source(gradient.width() - tile, 0, tile, gradient.height());
            for (int x = gradient.width(); x < screenWidth; x += tile)
                painter.drawPixmap(QPoint(x, 0), gradient, source);
        }
    }
    QPalette palette = m_itemsWidget->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(strip));
    m_itemsWidget->setPalette(palette);
    // A plain child widget does not paint its own Window brush unless auto-fill is on.
    m_itemsWidget->setAutoFillBackground(true);
}

// Creates one item as a child of the strip, or returns null for a value without a case. Home,
// open, cart and the logo label are also kept in members because accessors hand them out; the
// others are reachable only through the bar.
QWidget* ETHeadlineController::createItem(int item)
{
    QWidget* parent = m_itemsWidget;
    const auto imageLabel = [this, parent](const QString& name) {
        auto* label = new QLabel(parent);
        label->setPixmap(resourcePixmap(name));
        return label;
    };
    switch (item) {
    case ETAppearanceConfig::Home:
        m_homeButton = createSpecialPushButton(parent, QStringLiteral("home"));
        connectToReceiver(m_homeButton, SIGNAL(clicked()), ETActionContext::ApplicationController,
                          SLOT(raiseHomePage()));
        return m_homeButton;
    case ETAppearanceConfig::Open: {
        m_openButton = createSpecialPushButton(parent, QStringLiteral("open"));
        connectToReceiver(m_openButton, SIGNAL(clicked()), ETActionContext::ApplicationController,
                          SLOT(loadProjectFromFile()));
        // A recent project chosen in the menu goes to the loadProjectFromFile overload that takes
        // a QFileInfo; the button's own click goes to the one without arguments.
        ETMenu* menu = ETRecentFilesManager::instance()->updateMenu();
        menu->setDisplayOffset(QPoint(0, -25));
        connectToReceiver(menu, SIGNAL(fileInfoTriggered(QFileInfo)), ETActionContext::ApplicationController,
                          SLOT(loadProjectFromFile(QFileInfo)));
        m_openButton->setMenu(menu);
        return m_openButton;
    }
    case ETAppearanceConfig::Cart:
        m_cartButton = createSpecialPushButton(parent, QStringLiteral("cart"));
        connectToReceiver(m_cartButton, SIGNAL(clicked()), ETActionContext::ApplicationController,
                          SLOT(raiseOrderFinishScreen()));
        return m_cartButton;
    case ETAppearanceConfig::PriceList: {
        ETPushButton* button = createSpecialPushButton(parent, QStringLiteral("pricelist"));
        connect(button, &QPushButton::clicked, this, &ETHeadlineController::showPriceList);
        return button;
    }
    case ETAppearanceConfig::Options: {
        ETPushButton* button = createSpecialPushButton(parent, QStringLiteral("options"));
        connectToReceiver(button, SIGNAL(clicked()), ETActionContext::PreferencesDialog, SLOT(exec()));
        return button;
    }
    case ETAppearanceConfig::Update: {
        ETPushButton* button = createSpecialPushButton(parent, QStringLiteral("update"));
        connect(button, &QPushButton::clicked, this, &ETHeadlineController::updateEverything);
        return button;
    }
    case ETAppearanceConfig::Help: {
        ETPushButton* button = createSpecialPushButton(parent, QStringLiteral("help"));
        // The shortcut belongs to the button, so it exists only when the help item is part of the
        // configured bar.
        button->setShortcut(QKeySequence(Qt::Key_F1));
        connect(button, &QPushButton::clicked, this, &ETHeadlineController::showHelp);
        return button;
    }
    case ETAppearanceConfig::ProgramLogo:
        m_programLogoLabel = new QLabel(parent);
        return m_programLogoLabel;
    case ETAppearanceConfig::KeyAccountLogo:
        return imageLabel(QStringLiteral("icons/head/keyaccountlogo.png"));
    case ETAppearanceConfig::TopBarStart:
        return imageLabel(QStringLiteral("icons/head/topbar_start.png"));
    case ETAppearanceConfig::TopBarEnd:
        return imageLabel(QStringLiteral("icons/head/topbar_end.png"));
    default:
        return nullptr;
    }
}

void ETHeadlineController::setProgramLogo(int kind)
{
    if (kind < 0 || kind > 3)
        return;
    // The kind is stored before the label and picture are checked, so programLogoKind() gives the
    // requested kind even when the display did not change.
    m_programLogoKind = kind;
    if (m_programLogoLabel && !m_programLogos[kind].isNull())
        m_programLogoLabel->setPixmap(m_programLogos[kind]);
}

void ETHeadlineController::updateEverything()
{
    // Without an installed runner, or when it returns false, the stored date stays untouched.
    const UpdateRunner& runner = updateRunner();
    if (!runner || !runner())
        return;
    ETConfigGeneral* general = ETConfigGeneral::instance();
    general->setDateOfLastUpdate(QDate::currentDate());
    general->save();
}

void ETHeadlineController::showHelp()
{
    const QString path = QDir::toNativeSeparators(
        ETPlatformIndependent::instance()->resourcePath(QStringLiteral("help/hilfe_und_tour/index.html")));
    qCDebug(zelkLog).noquote()
        << QStringLiteral("ETHeadlineController::showHelp() starting browser with file=%1").arg(path);
    ETPlatformIndependent::startBrowser(QUrl::fromLocalFile(path));
}

// Maps the program mode, and in the editor also the product kind, to a group number. Mode 2 with a
// calendar gives 4, and gifts and greeting cards share 2. Other modes and kinds give 0.
int ETHeadlineController::priceListProductGroup()
{
    ETActionContext* context = ETActionContext::instance();
    switch (context->currentProgramMode()) {
    case 2: // the editor: the product line of the edited product
        switch (context->editorProductKind()) {
        case ProductKindPhotoBook:
            return 8;
        case ProductKindCalendar:
            return 4;
        case ProductKindGift:
        case ProductKindGreetingCard:
            return 2;
        case ProductKindDecoration:
            return 256;
        default:
            return 0;
        }
    case 4: // the prints mode: the group of its order
        return context->printsProductGroup();
    default:
        return 0;
    }
}

void ETHeadlineController::showPriceList()
{
    // The group is worked out once, at opening. The dialog lives on the stack, so its connection
    // ends with this function.
    ETPriceListDialog dialog(priceListProductGroup(), ETMainWindow::instance());
    dialog.setModal(true);
    // The cart page follows the order way chosen in the price list.
    connect(&dialog, &ETPriceListDialog::priceKeyChanged,
            ETOrderDisplayController::instance()->orderSourceChoiceWidget(),
            &ETOrderSourceChoiceWidget::priceKeyChanged);
    // An installed runner replaces exec(), and its result is treated the same way.
    const DialogRunner& runner = headlineDialogRunner();
    const int result = runner ? runner(&dialog) : dialog.exec();
    // A changed order way reaches the cart page while the dialog is open; the order display is
    // refreshed only after it is accepted.
    if (result == QDialog::Accepted)
        ETOrderDisplayController::instance()->updateContent();
}
