/*
 * Shows the prices of the product groups in tabs, for one order way and one currency. buildForm()
 * makes the fixed widgets once, while setupUi() fills in what depends on the loaded data and runs
 * again after each product update. The chosen price key, currency and tab group are kept in
 * members, so they outlast such a rebuild. A click on an order way or a currency changes the
 * member and then goes through refillPages(), which rewrites the prices in the existing tabs
 * instead of making new ones.
 */
#include "ETPriceListDialog.h"

#include "ETAppearanceConfig.h"
#include "ETCurrencyConfig.h"
#include "ETCurrencyData.h"
#include "ETGenericKeyAccount.h"
#include "ETGenericKeyAccountController.h"
#include "ETHumanReadable.h"
#include "ETKeyAccountManager.h"
#include "ETKeyAccountTexts.h"
#include "ETOrderDisplayController.h"
#include "ETOrderSourceChoiceWidget.h"
#include "ETOrderingDetails.h"
#include "ETPriceListDialogTabWidget.h"
#include "ETProductGroupRegistry.h"
#include "ETProductUpdater.h"
#include "ETWaitCursor.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The parent owns the button, so the returned pointer must not be deleted separately.
QRadioButton* etRadio(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QLabel* etLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// Compares only the two parts of a key that a radio button stands for. Keys that differ elsewhere
// still count as the same way.
bool etSameWay(const ETAPMPriceKey& a, const ETAPMPriceKey& b)
{
    return a.inputSource() == b.inputSource() && a.deliveryType() == b.deliveryType();
}

} // namespace

// buildForm() has to run before setupUi(), which uses the widget pointers without checking them.
// The updater is connected last, so an update cannot start a rebuild of a half-built dialog. Qt
// drops the connection when the dialog is destroyed.
ETPriceListDialog::ETPriceListDialog(int productGroup, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags | Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)
    , m_currentGroup(productGroup)
    , m_requestedGroup(productGroup)
{
    buildForm();
    setupUi();
    connect(ETProductUpdater::instance(), &ETProductUpdater::productsUpdated, this, &ETPriceListDialog::setupUi);
}

ETPriceListDialog::~ETPriceListDialog() = default;

// Creates the widgets, layouts and button groups that live as long as the dialog. The window
// title, the size and several texts set here are only provisional, as setupUi() replaces them.
// Anything that can change with an update belongs there, since this method runs only once.
void ETPriceListDialog::buildForm()
{
    setObjectName(QStringLiteral("ETPriceListDialog"));
    setWindowTitle(QStringLiteral("Dialog"));
    resize(699, 395);
    setMinimumSize(600, 200);

    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout_6"));
    grid->setSpacing(5);
    grid->setContentsMargins(5, 5, 5, 5);

    m_frameOrderSource = new QFrame(this);
    m_frameOrderSource->setObjectName(QStringLiteral("frameOrderSource"));
    m_frameOrderSource->setFrameShape(QFrame::StyledPanel);
    m_frameOrderSource->setFrameShadow(QFrame::Raised);
    auto* orderSourceLayout = new QHBoxLayout(m_frameOrderSource);
    orderSourceLayout->setContentsMargins(0, 0, 0, 0);

    auto* frame = new QFrame(m_frameOrderSource);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::NoFrame);
    auto* frameGrid = new QGridLayout(frame);
    frameGrid->setObjectName(QStringLiteral("gridLayout_3"));
    frameGrid->setSpacing(2);
    frameGrid->setContentsMargins(5, 5, 5, 5);

    m_labelInstructions = etLabel(frame, "labelInstructions",
                                  tr("Die Preise können je nach Bestellweg leicht variieren. Bitte wählen Sie einen "
                                     "Bestellweg aus, um die entsprechenden Preise zu sehen."));
    m_labelInstructions->setWordWrap(true);
    frameGrid->addWidget(m_labelInstructions, 0, 0, 1, 2);
    m_labelTip = etLabel(frame, "labelTip",
                         tr("<b>Tipp: Die Abholung Ihres Produkts im Geschäft ist deutlich günstiger.</b>"));
    frameGrid->addWidget(m_labelTip, 1, 0, 1, 2);

    auto* ways = new QHBoxLayout;
    ways->setObjectName(QStringLiteral("horizontalLayout"));
    ways->setSpacing(0);
    ways->setContentsMargins(0, 10, 0, 0);
    m_frameCD = new QFrame(frame);
    m_frameCD->setObjectName(QStringLiteral("frameCD"));
    auto* cdLayout = new QVBoxLayout(m_frameCD);
    cdLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    m_labelCD = etLabel(m_frameCD, "labelCD", tr("<html><b>CD brennen</b></html>"));
    m_labelCD->setWordWrap(true);
    m_rbCDPOS = etRadio(m_frameCD, "rbCDPOS", tr("Abgeben im Geschäft / im Geschäft abholen."));
    m_rbCDMailOrder = etRadio(m_frameCD, "rbCDMailOrder", tr("an Postfach verschicken / Produkte per Post erhalten."));
    cdLayout->addWidget(m_labelCD);
    cdLayout->addWidget(m_rbCDPOS);
    cdLayout->addWidget(m_rbCDMailOrder);
    m_frameOnline = new QFrame(frame);
    m_frameOnline->setObjectName(QStringLiteral("frameOnline"));
    auto* onlineLayout = new QVBoxLayout(m_frameOnline);
    onlineLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_labelOnline = etLabel(m_frameOnline, "labelOnline", tr("<html><b>Online bestellen</b><html>"));
    m_rbOnlinePOS = etRadio(m_frameOnline, "rbOnlinePOS", tr("im Geschäft abholen."));
    m_rbOnlineMailOrder = etRadio(m_frameOnline, "rbOnlineMailOrder", tr("per Post erhalten."));
    onlineLayout->addWidget(m_labelOnline);
    onlineLayout->addWidget(m_rbOnlinePOS);
    onlineLayout->addWidget(m_rbOnlineMailOrder);
    ways->addWidget(m_frameCD);
    ways->addWidget(m_frameOnline);
    frameGrid->addLayout(ways, 2, 0, 1, 1);

    m_keyaccountLogoLabel = etLabel(frame, "keyaccountLogoLabel", QString());
    frameGrid->addWidget(m_keyaccountLogoLabel, 2, 1, 1, 1, Qt::AlignRight | Qt::AlignTop);
    m_labelPOSPrices = etLabel(frame, "labelPOSPrices", QString());
    m_labelPOSPrices->setWordWrap(true);
    frameGrid->addWidget(m_labelPOSPrices, 3, 0, 1, 2);
    orderSourceLayout->addWidget(frame, 1);

    m_frameCurrency = new QFrame(m_frameOrderSource);
    m_frameCurrency->setObjectName(QStringLiteral("frameCurrency"));
    auto* currencyGrid = new QGridLayout(m_frameCurrency);
    currencyGrid->setObjectName(QStringLiteral("gridLayout1"));
    // The "%1" is still open here. setupUi() fills in the currency's short name when there is a
    // second currency and hides the whole frame otherwise.
    m_rbSecondaryCurrency = etRadio(m_frameCurrency, "rbSecondaryCurrency", QStringLiteral("Preise in %1"));
    m_rbPrimaryCurrency = etRadio(m_frameCurrency, "rbPrimaryCurrency", QStringLiteral("Preise in %1"));
    currencyGrid->addWidget(m_rbPrimaryCurrency, 0, 0);
    currencyGrid->addWidget(m_rbSecondaryCurrency, 1, 0);
    orderSourceLayout->addWidget(m_frameCurrency, 0, Qt::AlignBottom);
    grid->addWidget(m_frameOrderSource, 0, 0, 1, 1);

    m_tabWidget = new QTabWidget(this);
    m_tabWidget->setObjectName(QStringLiteral("tabWidget"));
    // This tab only fills the widget until setupUi() removes and deletes it together with any
    // other tab.
    auto* placeholder = new QWidget;
    placeholder->setObjectName(QStringLiteral("tab"));
    m_tabWidget->addTab(placeholder, QStringLiteral("Tab 1"));
    grid->addWidget(m_tabWidget, 1, 0, 1, 1);

    auto* updateGrid = new QGridLayout;
    updateGrid->setObjectName(QStringLiteral("gridLayout_5"));
    m_label = etLabel(this, "label",
                      tr("Zur Aktualisierung der Preisliste und zur Auswahl Ihres Handelspartners klicken Sie bitte "
                         "hier."));
    m_updatePriceListPushButton = new QPushButton(this);
    m_updatePriceListPushButton->setObjectName(QStringLiteral("updatePriceListPushButton"));
    updateGrid->addWidget(m_label, 0, 0);
    updateGrid->addWidget(m_updatePriceListPushButton, 0, 1);
    updateGrid->setColumnStretch(0, 1);
    grid->addLayout(updateGrid, 2, 0, 1, 1);

    m_buttonBox = new QDialogButtonBox(this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    // The box starts empty; setupUi() adds the close button.
    m_buttonBox->setStandardButtons(QDialogButtonBox::NoButton);
    grid->addWidget(m_buttonBox, 3, 0, 1, 1);
    grid->setRowStretch(1, 1);

    m_currencyGroup = new QButtonGroup(this);
    m_orderWayGroup = new QButtonGroup(this);

    // The slots have names that Qt could connect by itself, but they are connected by hand. Adding
    // connectSlotsByName() would risk running them twice for each signal.
    connect(m_tabWidget, &QTabWidget::currentChanged, this, &ETPriceListDialog::on_tabWidget_currentChanged);
    connect(m_buttonBox, &QDialogButtonBox::clicked, this, &ETPriceListDialog::on_buttonBox_clicked);
    connect(m_updatePriceListPushButton, &QPushButton::clicked, this,
            &ETPriceListDialog::on_updatePriceListPushButton_clicked);
}

// Runs at construction and after every product update, so each step has to work on a dialog that
// is already filled. Things that may exist only once, such as the close button, the group members
// and the group connections, are guarded; texts, visibility and tabs are simply set anew.
void ETPriceListDialog::setupUi()
{
    ETWaitCursor waitCursor;
    // Lets pending repaints happen before the rebuild. User input stays queued, so no click can
    // reach a slot while the tabs are being replaced.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    ETAppearanceConfig::setBackgroundColor(m_frameOrderSource, ETAppearanceConfig::instance()->color(32));

    m_updatePriceListPushButton->setText(tr("Preisliste aktualisieren"));
    m_label->setText(tr("Zur Aktualisierung der Preisliste klicken Sie bitte hier."));

    if (!m_closeButton) {
        m_closeButton = new QPushButton(tr("Schließen"), this);
        m_closeButton->setObjectName(QStringLiteral("closeButton"));
        m_closeButton->setDefault(true);
        m_buttonBox->addButton(m_closeButton, QDialogButtonBox::AcceptRole);
    }

    // Currency.
    ETOrderingDetails* details = ETOrderingDetails::instance();
    // Read once at the start, because the method sets the flag at its end.
    const bool firstSetup = !m_setUp;
    // An update can take the second currency away. The choice is then reset, otherwise new tabs
    // would still be filled with second-currency prices.
    if (details->secondCurrency().isEmpty()) {
        m_frameCurrency->hide();
        m_secondCurrency = false;
    } else {
        ETCurrencyConfig* currencies = ETCurrencyConfig::instance();
        m_frameCurrency->show();
        m_rbPrimaryCurrency->setText(tr("Preise in %1").arg(currencies->currency(false)->shortName()));
        m_rbSecondaryCurrency->setText(tr("Preise in %1").arg(currencies->currency(true)->shortName()));
        // This asks the group itself and not firstSetup, because a second currency may first
        // appear with a later update. The ids 0 and 1 are what currencyChanged() receives.
        if (!m_currencyGroup->button(0)) {
            m_currencyGroup->addButton(m_rbPrimaryCurrency, 0);
            m_currencyGroup->addButton(m_rbSecondaryCurrency, 1);
        }
        // A rebuild after an update keeps the currency chosen before.
        (m_secondCurrency ? m_rbSecondaryCurrency : m_rbPrimaryCurrency)->setChecked(true);
    }

    // Order way: the cart page's choice at the first build; a rebuild keeps
    // the way chosen in the dialog.
    if (firstSetup)
        m_priceKey = ETOrderDisplayController::instance()->orderSourceChoiceWidget()->currentKey();
    // Keeps the order way of the key and sets the other two values to the same ones that the keys
    // of the four buttons get below.
    m_priceKey = ETAPMPriceKey(m_priceKey.inputSource(), m_priceKey.deliveryType(), -1, 7);

    const QString placeText = ETKeyAccountTexts::instance()->text(1);
    // Input source 1 is the CD and 0 the online order; delivery type 0 is collection in the shop
    // and 1 is the post.
    struct Way
    {
        QRadioButton* button;
        int inputSource;
        int deliveryType;
        QString text;
    };
    const Way ways[] = {
        {m_rbCDPOS, 1, 0, tr("%1 abgeben / Produkte abholen.").arg(placeText)},
        {m_rbCDMailOrder, 1, 1, tr("an Postfach verschicken / Produkte per Post erhalten.")},
        {m_rbOnlinePOS, 0, 0, tr("%1 abholen.").arg(placeText)},
        {m_rbOnlineMailOrder, 0, 1, tr("per Post erhalten.")},
    };
    // Exclusive groups cannot uncheck their last button.
    m_orderWayGroup->setExclusive(false);
    bool offersCD = false;
    bool offersOnline = false;
    bool offersShop = false;
    bool offersPost = false;
    for (const Way& way : ways) {
        const bool offered = details->isOrderSourceAvailable(way.inputSource, way.deliveryType);
        way.button->setVisible(offered);
        way.button->setText(way.text);
        // A rebuild finds the button already in the group and does not add it again.
        if (!m_orderWayGroup->buttons().contains(way.button))
            m_orderWayGroup->addButton(way.button);
        const ETAPMPriceKey key(way.inputSource, way.deliveryType, -1, 7);
        m_orderWays.insert(way.button, key);
        // setChecked() does not emit the group's click signals, so this causes no refill. A key
        // with source 1 and delivery 0 checks m_rbCDPOS and unchecks the other three.
        way.button->setChecked(etSameWay(key, m_priceKey));
        // Each conditional picks one of two variables, and the assignment sets that one. An
        // offered way with source 0 and delivery 1 sets offersOnline and offersPost. The flags
        // later decide which frames are shown and whether the tip appears.
        if (offered) {
            (way.inputSource == 1 ? offersCD : offersOnline) = true;
            (way.deliveryType == 0 ? offersShop : offersPost) = true;
        }
    }
    // Has to be switched on again, or the user could check several ways at once.
    m_orderWayGroup->setExclusive(true);
    m_frameCD->setVisible(offersCD);
    m_frameOnline->setVisible(offersOnline);
    m_labelInstructions->show();

    // Connected on the first run only. A second connection would refill all tabs twice for each
    // click.
    if (firstSetup) {
        connect(m_currencyGroup, &QButtonGroup::idClicked, this, &ETPriceListDialog::currencyChanged);
        connect(m_orderWayGroup, &QButtonGroup::buttonClicked, this, &ETPriceListDialog::choiceChanged);
    }

    // Tabs, rebuilt without announcing the changes of the current tab.
    {
        // Removing tabs changes the current one, and the slot would then overwrite m_currentGroup,
        // which is still needed below to find the former tab again.
        const QSignalBlocker blocker(m_tabWidget);
        // removeTab() only takes the page out and does not delete it, so it is deleted by hand.
        // Index 0 is used each time because the remaining tabs move up.
        while (m_tabWidget->count() > 0) {
            QWidget* page = m_tabWidget->widget(0);
            m_tabWidget->removeTab(0);
            delete page;
        }
        // The map still holds pointers to the deleted pages and has to be emptied before anything
        // looks a page up.
        m_pages.clear();
        // A group without listed products gets neither a tab nor a map entry, so m_pages may lack
        // groups that are available.
        const auto addPage = [this](int group) {
            if (ETPriceListDialogTabWidget::listedProducts(group).isEmpty())
                return;
            auto* page = new ETPriceListDialogTabWidget(group, m_priceKey);
            // The constructor is given no currency, so a page for the second one needs this extra
            // call.
            if (m_secondCurrency)
                page->updatePrices(1, m_priceKey);
            // The tab widget takes ownership of the page; m_pages only refers to it.
            m_tabWidget->addTab(page, ETHumanReadable::instance()->productGroupHeading(group));
            m_pages.insert(group, page);
        };
        ETProductGroupRegistry* groups = ETProductGroupRegistry::instance();
        const QList<ETProductGroup> sorted = groups->sortedAvailableGroups();
        for (const ETProductGroup group : sorted) {
            if (int(group) != 8)
                addPage(int(group));
        }
        // Photo books always come last.
        if (ETKeyAccountManager::instance()->keyAccountForProductType(8) != 0 && groups->hasKeyAccount(ETProductGroup(8)))
            addPage(8);
        // Returns to the group shown before. If that group has no tab any more, the first tab
        // stays current.
        if (m_currentGroup != 0 && m_pages.contains(m_currentGroup))
            m_tabWidget->setCurrentWidget(m_pages.value(m_currentGroup));
    }
    // The signal was blocked: the current group follows the tab shown.
    on_tabWidget_currentChanged(m_tabWidget->currentIndex());

    // Kept in a member because updateShopPriceNote() shows and removes it again whenever the order
    // way changes.
    m_shopPriceNote = QStringLiteral("<html><b>")
                    + tr("Bei Bestellungen mittels CD-ROM gelten die %1 ausgeh&auml;ngten Preise.").arg(placeText)
                    + QStringLiteral("</b><html>");
    updateShopPriceNote();
    // The tip compares collection with delivery by post, so it appears only where both are
    // offered.
    m_labelTip->setVisible(offersShop && offersPost);
    updatePartnerLogo();

    setWindowTitle(tr("Preisliste"));
    resize(900, 620);
    // Without tabs the current widget is null, and so is the result of the cast.
    if (auto* current = qobject_cast<ETPriceListDialogTabWidget*>(m_tabWidget->currentWidget()))
        current->resizeColumns();
    // Set last, so that the whole first run counts as the first setup.
    m_setUp = true;
}

// The note applies to a CD handed in at the shop, source 1 with delivery 0. For every other way
// the label is emptied. setupUi() has to set m_shopPriceNote before it calls this.
void ETPriceListDialog::updateShopPriceNote()
{
    const bool cdAtShop = m_priceKey.inputSource() == 1 && m_priceKey.deliveryType() == 0;
    m_labelPOSPrices->setText(cdAtShop ? m_shopPriceNote : QString());
}

// Runs after each rebuild and each refill, so the logo follows a change of partner. The pointer is
// tested before hasLogo() is called on it, and the other branch also clears the pixmap, so that no
// former partner's logo remains.
void ETPriceListDialog::updatePartnerLogo()
{
    // Only a chosen retail partner's own logo is shown, never the placeholder.
    ETGenericKeyAccountController* partners = ETGenericKeyAccountController::instance();
    const ETGenericKeyAccount* partner = partners->currentPartner();
    if (partners->isGenericEdition() && partners->hasPartnerSelected() && partner && partner->hasLogo()) {
        m_keyaccountLogoLabel->setPixmap(QPixmap::fromImage(partner->logo()));
        m_keyaccountLogoLabel->show();
    } else {
        m_keyaccountLogoLabel->clear();
        m_keyaccountLogoLabel->hide();
    }
}

// Rewrites the prices of all tabs from the members, so callers have to store the new key or
// currency first. The tab on show comes first, and the loop leaves it out to avoid doing it twice.
void ETPriceListDialog::refillPages()
{
    ETWaitCursor waitCursor;
    const int currency = m_secondCurrency ? 1 : 0;
    ETPriceListDialogTabWidget* current = m_pages.value(m_currentGroup, nullptr);
    // The pointer is null when no tab is shown, as group 0 has no page. The loop below then leaves
    // out nothing.
    if (current)
        current->updatePrices(currency, m_priceKey);
    // as_const keeps the loop from detaching the container, which would copy it if it were shared.
    for (ETPriceListDialogTabWidget* page : std::as_const(m_pages)) {
        if (page != current)
            page->updatePrices(currency, m_priceKey);
    }
    updateShopPriceNote();
    updatePartnerLogo();
}

// Takes over the key stored for the clicked button. The tabs are refilled before the signals go
// out, so a receiver finds the dialog already showing the new prices, and the new key is announced
// before the change of the list.
void ETPriceListDialog::choiceChanged(QAbstractButton* button)
{
    const auto way = m_orderWays.constFind(button);
    // A button without a stored key changes nothing and sends no signal.
    if (way == m_orderWays.constEnd())
        return;
    m_priceKey = way.value();
    refillPages();
    emit priceKeyChanged(m_priceKey);
    emit priceListChanged();
}

// Id 1 is the second currency. The order way is untouched, so no signal is sent, unlike in
// choiceChanged().
void ETPriceListDialog::currencyChanged(int id)
{
    m_secondCurrency = id == 1;
    refillPages();
}

// Finds the group of the shown page by searching the map backwards, from page to group. Without
// tabs the index is -1, widget() returns null and the group ends as 0, which setupUi() takes as no
// tab to restore.
void ETPriceListDialog::on_tabWidget_currentChanged(int index)
{
    QWidget* page = m_tabWidget->widget(index);
    m_currentGroup = 0;
    for (auto it = m_pages.constBegin(); it != m_pages.constEnd(); ++it) {
        if (it.value() == page)
            m_currentGroup = it.key();
    }
}

// The box reports every button it holds, so the pointer is compared before the dialog is closed as
// accepted.
void ETPriceListDialog::on_buttonBox_clicked(QAbstractButton* button)
{
    if (button == m_closeButton)
        accept();
}

void ETPriceListDialog::on_updatePriceListPushButton_clicked(bool)
{
    // A successful update announces productsUpdated(), which rebuilds the
    // dialog; failures are shown by the update itself.
    ETProductUpdater::instance()->exec();
}
