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
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWidget>

ETOrderDisplayFactory::ETOrderDisplayFactory()
    : ETModeFactory(ETOrderDisplayController::instance())
{
}

ETOrderDisplayFactory::~ETOrderDisplayFactory() = default;

void ETOrderDisplayFactory::buildMode()
{
    QWidget* page = createPage(modeStack());
    addModePage(ProgramModeCart, page, controller(), {}, ETHeadlineController::instance()->cartButton());
    ETOrderDisplayController* cart = ETOrderDisplayController::instance();
    ETApplicationControl::instance()->forwardAboutToShow(ProgramModeCart, cart, [cart] { cart->aboutToShow(); });
}

QWidget* ETOrderDisplayFactory::createPage(QWidget* parent)
{
    ETOrderDisplayController* cart = ETOrderDisplayController::instance();
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("cart"));
    setBackgroundGradient(page, QPoint(0, 40), QPoint(0, 0));
    auto* grid = new QGridLayout(page);

    ETOrderDisplayController::Widgets widgets;
    auto* summary = new ETTextNoNavigateBrowser(page);
    summary->setObjectName(QStringLiteral("cartSummary"));
    summary->setFrameShape(QFrame::NoFrame);
    widgets.summary = summary;
    if (ETCrossSellingRegistry::instance()->isEnabled()) {
        grid->addWidget(summary, 0, 0);
        auto* column = new QWidget(page);
        auto* columnLayout = new QVBoxLayout(column);
        columnLayout->setContentsMargins(0, 0, 0, 0);
        columnLayout->setSpacing(5);
        widgets.crossSelling = new ETCrossSellingWidget(column);
        columnLayout->addWidget(widgets.crossSelling);
        grid->addWidget(column, 0, 1);
    } else {
        grid->addWidget(summary, 0, 0, 1, 2);
    }

    auto* start = new ETPushButton(page);
    start->setObjectName(QStringLiteral("cartStartButton"));
    start->setImageName(QStringLiteral("../../xselling/but_d03_order_01"));
    widgets.startButton = start;

    if (ETApplicationConfig::instance()->orderWays() != 0) {
        auto* panel = new QWidget(page);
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
        widgets.total = new QLabel(tr("<qt><b>0,00 &euro;</b><sup>*</sup></qt>"), panel);
        widgets.total->setObjectName(QStringLiteral("cartTotal"));
        panelGrid->addWidget(widgets.total, 1, 5, 1, 1, Qt::AlignRight);
        widgets.vat = new QLabel(tr("<qt><sup>*</sup> inkl. Mehrwertsteuer</qt>"), panel);
        panelGrid->addWidget(widgets.vat, 2, 4, 1, 2, Qt::AlignLeft);
        start->setParent(panel);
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
            panelGrid->addWidget(buttons, 4, 1, 1, 2, Qt::AlignLeft | Qt::AlignTop);

            auto* logo = new QLabel(panel);
            logo->setMinimumSize(120, 60);
            logo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            connect(cart, &ETOrderDisplayController::changeKeyaccountLogo, logo, &QLabel::setPixmap);
            connect(cart, &ETOrderDisplayController::enableKeyaccountLogo, logo, &QWidget::setVisible);
            panelGrid->addWidget(logo, 3, 3, 1, 1, Qt::AlignHCenter | Qt::AlignTop);
        }
        panelGrid->setColumnStretch(0, 1);
        panelGrid->setColumnStretch(1, 10);
        panelGrid->setColumnStretch(3, 10);
        panelGrid->setColumnStretch(6, 1);
        widgets.bottomPanel = panel;
        grid->addWidget(panel, 1, 0, 1, 2);

        choice->selectOrderSource(ETOrderGroup::instance()->priceKey());
        choice->emitOrderSourceChanged();
    } else {
        auto* shop = new QWidget(page);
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
    grid->setRowStretch(0, 1);

    cart->setWidgets(widgets);
    cart->updateContent();
    return page;
}
