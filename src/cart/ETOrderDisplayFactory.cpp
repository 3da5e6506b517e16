/*
 * Builds the cart page as one mode of the main window and connects it to the cart's controller. A
 * scrolling page holds the summary, with the cross-selling offers beside it if these are enabled,
 * above a panel that depends on the configured order ways. The widgets are collected in a struct
 * while the page grows, then handed to the controller in one go, and the controller fills them.
 * From then on the page changes through the controller's pointers and through signals connected
 * here, so connections and handover have to come before the first update.
 */
#include "ETOrderDisplayFactory.h"

#include "ETAPMPriceKey.h"
#include "ETApplicationConfig.h"
#include "ETApplicationControl.h"
#include "ETAppearanceConfig.h"
#include "ETCrossSellingRegistry.h"
#include "ETCrossSellingWidget.h"
#include "ETGenericKeyAccountController.h"
#include "ETHeadlineController.h"
#include "ETKeyAccountManager.h"
#include "ETOrderDisplayController.h"
#include "ETOrderGroup.h"
#include "ETOrderSourceChoiceWidget.h"
#include "ETProductUpdater.h"
#include "ETPushButton.h"
#include "ETTextNoNavigateBrowser.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSizePolicy>
#include <QStackedWidget>
#include <QStyle>
#include <QTextOption>
#include <QVBoxLayout>
#include <QWidget>

ETOrderDisplayFactory::ETOrderDisplayFactory()
    : ETModeFactory(ETOrderDisplayController::instance())
{
}

ETOrderDisplayFactory::~ETOrderDisplayFactory() = default;

void ETOrderDisplayFactory::buildMode()
{
    // The page has to exist before it can be registered as a mode. The forwarding set up last lets
    // the controller bring the page up to date each time it is about to be shown, so cart changes
    // made while another mode was open appear.
    QWidget* page = createPage(modeStack());
    addModePage(ProgramModeCart, page, controller(), {}, ETHeadlineController::instance()->cartButton());
    ETOrderDisplayController* cart = ETOrderDisplayController::instance();
    ETApplicationControl::instance()->forwardAboutToShow(ProgramModeCart, cart, [cart] { cart->aboutToShow(); });
}

// Builds from the outside in: page, scroll area, content grid. Row 0 of the grid takes the
// summary, row 1 the order panel or the shop note. Both rows span two columns in total, whether or
// not the offers take the second one.
QWidget* ETOrderDisplayFactory::createPage(QWidget* parent)
{
    ETOrderDisplayController* cart = ETOrderDisplayController::instance();
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("cart"));
    setBackgroundGradient(page, QPoint(0, 40), QPoint(0, 0));
    // The page scrolls where the window is smaller than its content: a cart
    // that fills (a longer summary, a taller cross-selling offer) never
    // makes the main window grow. The page's gradient shows through.
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("cartScrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    pageLayout->addWidget(scroll);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("cartContent"));
    auto* grid = new QGridLayout(content);
    // Handed to the scroll area while still empty: the area sizes what it
    // is given by its size hint, which for the filled page means laying out
    // every text of the cart at start although nobody sees the page yet. It
    // lays the page out when the page is first shown.
    scroll->setWidget(content);
    // Has to follow setWidget, which turns automatic background filling on for the widget it is
    // given; set earlier, it would be undone and the gradient covered. The same holds for the
    // offers' column below.
    content->setAutoFillBackground(false);

    ETOrderDisplayController::Widgets widgets;
    auto* summary = new ETTextNoNavigateBrowser(content);
    summary->setObjectName(QStringLiteral("cartSummary"));
    summary->setFrameShape(QFrame::NoFrame);
    // Words stay whole: a narrow column of the bills ("Einzelpreis") grows
    // instead of breaking its heading.
    summary->setWordWrapMode(QTextOption::WordWrap);
    widgets.summary = summary;
    if (ETCrossSellingRegistry::instance()->isEnabled()) {
        grid->addWidget(summary, 0, 0);
        // Made without a parent because the offers' scroll area takes ownership of it in
        // setWidget.
        auto* column = new QWidget;
        auto* columnLayout = new QVBoxLayout(column);
        columnLayout->setContentsMargins(0, 0, 0, 0);
        columnLayout->setSpacing(5);
        widgets.crossSelling = new ETCrossSellingWidget(column);
        columnLayout->addWidget(widgets.crossSelling);
        // The offers scroll beside the summary rather than setting the
        // page's height; their width stays.
        auto* offers = new QScrollArea(content);
        offers->setObjectName(QStringLiteral("cartCrossSellingScrollArea"));
        offers->setFrameShape(QFrame::NoFrame);
        offers->setWidgetResizable(true);
        offers->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        offers->viewport()->setAutoFillBackground(false);
        offers->setWidget(column);
        column->setAutoFillBackground(false);
        offers->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        // With the horizontal scroll bar off, anything too wide would be cut off. The minimum
        // therefore adds the vertical bar's width to the column's: a column needing 200 pixels and
        // a bar of 16 give 216.
        offers->setMinimumWidth(column->minimumSizeHint().width()
                                + offers->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
        grid->addWidget(offers, 0, 1);
    } else {
        grid->addWidget(summary, 0, 0, 1, 2);
    }

    // Parented to the content for now; whichever branch follows moves it into its own panel.
    auto* start = new ETPushButton(content);
    start->setObjectName(QStringLiteral("cartStartButton"));
    start->setImageName(QStringLiteral("../../xselling/but_d03_order_01"));
    widgets.startButton = start;

    // Without order ways the else branch leaves the panel, the three price labels and the caption
    // null in the struct, so the controller must check them before use.
    if (ETApplicationConfig::instance()->orderWays() != 0) {
        auto* panel = new QWidget(content);
        panel->setObjectName(QStringLiteral("cartBottomPanel"));
        auto* panelGrid = new QGridLayout(panel);
        panelGrid->setSpacing(5);
        panelGrid->setContentsMargins(5, 5, 5, 5);

        auto* choice = new ETOrderSourceChoiceWidget(panel, true);
        cart->setOrderSourceChoiceWidget(choice);
        panelGrid->addWidget(choice, 0, 1, 1, 5);
        widgets.shopPrices = new QLabel(tr("<qt><b>Es gelten die im Geschäft ausgehängten Preise.</b></qt>"), panel);
        widgets.shopPrices->hide();
        panelGrid->addWidget(widgets.shopPrices, 1, 1, 1, 2, Qt::AlignLeft);
        widgets.sumCaption = new QLabel(tr("<b>Gesamtsumme: </b>"), panel);
        panelGrid->addWidget(widgets.sumCaption, 1, 4, 1, 1, Qt::AlignLeft);
        // A starting text until the controller writes the real total. The raised asterisk refers
        // to the VAT note in the row below.
        widgets.total = new QLabel(tr("<qt><b>0,00 &euro;</b><sup>*</sup></qt>"), panel);
        widgets.total->setObjectName(QStringLiteral("cartTotal"));
        panelGrid->addWidget(widgets.total, 1, 5, 1, 1, Qt::AlignRight);
        // The labels that come and go with the order way keep their room:
        // the choice above stays where it is.
        for (QLabel* label : {widgets.shopPrices, widgets.sumCaption, widgets.total}) {
            // sizePolicy returns a copy, so the changed policy has to be set back on the label.
            QSizePolicy policy = label->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            label->setSizePolicy(policy);
        }
        widgets.vat = new QLabel(tr("<qt><sup>*</sup> inkl. Mehrwertsteuer</qt>"), panel);
        panelGrid->addWidget(widgets.vat, 2, 4, 1, 2, Qt::AlignLeft);
        start->setParent(panel);
        // Spans rows 3 and 4, beside the partner hints and their buttons.
        panelGrid->addWidget(start, 3, 4, 2, 2, Qt::AlignLeft | Qt::AlignBottom);

        if (ETKeyAccountManager::instance()->isGeneric()) {
            ETGenericKeyAccountController* partners = ETGenericKeyAccountController::instance();
            auto* hints = new QWidget(panel);
            auto* hintsLayout = new QHBoxLayout(hints);
            hintsLayout->setSpacing(0);
            hintsLayout->setContentsMargins(0, 0, 0, 0);
            QFont bold = hints->font();
            bold.setWeight(QFont::Bold);
            auto* updateHint = new QLabel(tr("Zur Aktualisierung der Preisliste klicken Sie bitte hier."), hints);
            auto* partnerHint
                = new QLabel(tr("Übersicht unserer Handelspartner. Hier können Sie Ihre Bestell-CD abgeben."), hints);
            for (QLabel* hint : {updateHint, partnerHint}) {
                hint->setFont(bold);
                hintsLayout->addWidget(hint, 0, Qt::AlignLeft | Qt::AlignBottom);
            }
            // Each hint listens to the same signal as its button below, so the two appear and
            // vanish together. Until a signal arrives they show along with the panel, since
            // nothing hides them here.
            connect(partners, &ETGenericKeyAccountController::showPriceListUpdateButtonInOrderDisplay, updateHint,
                    &QWidget::setVisible);
            connect(partners, &ETGenericKeyAccountController::showPartnerListButtonInOrderDisplay, partnerHint,
                    &QWidget::setVisible);
            panelGrid->addWidget(hints, 3, 1, 1, 2, Qt::AlignLeft | Qt::AlignBottom);

            auto* buttons = new QWidget(panel);
            auto* buttonsLayout = new QHBoxLayout(buttons);
            buttonsLayout->setSpacing(0);
            buttonsLayout->setContentsMargins(0, 0, 0, 0);
            buttons->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
            auto* update = new QPushButton(tr("Preisliste aktualisieren"), buttons);
            auto* partnerList = new QPushButton(tr("Handelspartner anzeigen"), buttons);
            buttonsLayout->addWidget(update);
            buttonsLayout->addWidget(partnerList);
            connect(update, &QPushButton::clicked, this, [] { ETProductUpdater::instance()->exec(); });
            connect(partnerList, &QPushButton::clicked, partners, &ETGenericKeyAccountController::showPartnerListWithCDPOS);
            connect(partners, &ETGenericKeyAccountController::showPriceListUpdateButtonInOrderDisplay, update,
                    &QWidget::setVisible);
            connect(partners, &ETGenericKeyAccountController::showPartnerListButtonInOrderDisplay, partnerList,
                    &QWidget::setVisible);
            // Aligned to the top of row 4 while the hints sit at the bottom of row 3, so texts and
            // buttons meet.
            panelGrid->addWidget(buttons, 4, 1, 1, 2, Qt::AlignLeft | Qt::AlignTop);

            auto* logo = new QLabel(panel);
            logo->setMinimumSize(120, 60);
            logo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            // Picture and visibility arrive as separate signals; a new pixmap alone does not show
            // a hidden logo.
            connect(cart, &ETOrderDisplayController::changeKeyaccountLogo, logo, &QLabel::setPixmap);
            connect(cart, &ETOrderDisplayController::enableKeyaccountLogo, logo, &QWidget::setVisible);
            panelGrid->addWidget(logo, 3, 3, 1, 1, Qt::AlignHCenter | Qt::AlignTop);
        }
        // Columns 0 and 6 are empty margins. Width left over by the unstretched columns is shared
        // 1:10:10:1, so 220 pixels become 10, 100, 100 and 10 as long as the contents fit.
        panelGrid->setColumnStretch(0, 1);
        panelGrid->setColumnStretch(1, 10);
        panelGrid->setColumnStretch(3, 10);
        panelGrid->setColumnStretch(6, 1);
        widgets.bottomPanel = panel;
        grid->addWidget(panel, 1, 0, 1, 2);

        // Starts from the price key the order group already holds, so the page agrees with the
        // cart. The widgets are not handed over yet at this point; the update at the end fills
        // them.
        choice->selectOrderSource(ETOrderGroup::instance()->priceKey());
        choice->emitOrderSourceChanged();
    } else {
        // Here prices are not totalled on the page: a fixed note and the start button take the
        // place of the choice and the sums.
        auto* shop = new QWidget(content);
        shop->setObjectName(QStringLiteral("cartShopPanel"));
        ETAppearanceConfig::setBackgroundColor(shop, Qt::white);
        auto* shopLayout = new QHBoxLayout(shop);
        shopLayout->setSpacing(5);
        shopLayout->setContentsMargins(5, 5, 5, 5);
        shopLayout->addStretch();
        auto* note = new QLabel(tr("Es haben die Preise im Geschäft Gültigkeit."), shop);
        ETAppearanceConfig::setBackgroundColor(note, Qt::white);
        shopLayout->addWidget(note);
        shopLayout->addStretch();
        start->setParent(shop);
        shopLayout->addWidget(start, 2);
        grid->addWidget(shop, 1, 0, 1, 2);
    }
    // Spare height goes to the summary row, and the panel below keeps the height it needs.
    grid->setRowStretch(0, 1);

    // The handover must precede the update, which writes into these widgets. The controller keeps
    // them as guarded pointers, which become null if the page is destroyed.
    cart->setWidgets(widgets);
    cart->updateContent();
    return page;
}
