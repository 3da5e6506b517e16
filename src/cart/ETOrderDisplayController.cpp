/*
 * Runs the cart page: it draws the cart as HTML, shows the totals, carries out the links in that
 * HTML and checks the cart before the order wizard opens. setWidgets() hands in the page's
 * widgets, and from then on the cart's price signal leads through followCart() to updateContent(),
 * which redraws the page. A choice of order way goes through changeOrderSource() into the cart and
 * ends in the same redraw. The cart's data stays in ETOrderGroup, while m_shownLines remembers how
 * many lines were last drawn, so that a shrinking cart is noticed.
 */
#include "ETOrderDisplayController.h"

#include "ETAppearanceConfig.h"
#include "ETApplicationConfig.h"
#include "ETCartNavigation.h"
#include "ETConfigGeneral.h"
#include "ETCurrencyConfig.h"
#include "ETGenericKeyAccount.h"
#include "ETGenericKeyAccountController.h"
#include "ETImage.h"
#include "ETKeyAccountManager.h"
#include "ETLogInfo.h"
#include "ETOrder.h"
#include "ETImageLoader.h"
#include "ETOrderGroup.h"
#include "ETCrossSellingWidget.h"
#include "ETItemPrintFun.h"
#include "ETKeyAccountTexts.h"
#include "ETOrderItem.h"
#include "ETOrderSaver.h"
#include "ETOrderSource.h"
#include "ETOrderSourceChoiceWidget.h"
#include "ETOrderSummaryBuilder.h"
#include "ETOrderableItem.h"
#include "ETOrderingDetails.h"
#include "ETPhotoFunModel.h"
#include "ETPlatformIndependent.h"
#include "ETProductContent.h"
#include "ETProductRegistry.h"
#include "ETRequesterController.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QLocale>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>

#include <algorithm>
#include <memory>

ETOrderDisplayController* ETOrderDisplayController::instance()
{
    static ETOrderDisplayController* controller = new ETOrderDisplayController;
    return controller;
}

ETOrderDisplayController::ETOrderDisplayController()
    : ETController(0, nullptr, "ETOrderDisplayController")
{
    // Every change of one turn of the event loop is shown once.
    m_followTimer.setSingleShot(true);
    // Calling start() on a running timer only restarts it, so ten price signals in a row end in
    // one timeout.
    m_followTimer.setInterval(0);
    connect(&m_followTimer, &QTimer::timeout, this, &ETOrderDisplayController::updateContent);
}

ETOrderSourceChoiceWidget* ETOrderDisplayController::orderSourceChoiceWidget()
{
    // The cart page takes the widget into its layout when it is built.
    if (!m_orderSourceChoice)
        setOrderSourceChoiceWidget(new ETOrderSourceChoiceWidget);
    return m_orderSourceChoice;
}

void ETOrderDisplayController::setOrderSourceChoiceWidget(ETOrderSourceChoiceWidget* choice)
{
    // Both directions are cut before the switch. Otherwise the old widget could still change the
    // order way and would go on receiving enablePOS.
    if (m_orderSourceChoice) {
        disconnect(m_orderSourceChoice, nullptr, this, nullptr);
        disconnect(this, nullptr, m_orderSourceChoice, nullptr);
    }
    m_orderSourceChoice = choice;
    // Null is allowed and leaves the controller without a choice widget until
    // orderSourceChoiceWidget() makes a new one.
    if (!choice)
        return;
    connect(choice, &ETOrderSourceChoiceWidget::orderSourceChanged, this, &ETOrderDisplayController::changeOrderSource);
    connect(this, &ETOrderDisplayController::enablePOS, choice, &ETOrderSourceChoiceWidget::enablePOS);
}

void ETOrderDisplayController::setWidgets(const Widgets& widgets)
{
    // The old connections go first, so that a second call with the same widgets does not connect
    // them twice and run startWizard() twice for one click.
    if (m_summary)
        disconnect(m_summary, nullptr, this, nullptr);
    if (m_startButton)
        disconnect(m_startButton, nullptr, this, nullptr);
    m_summary = widgets.summary;
    m_startButton = widgets.startButton;
    m_bottomPanel = widgets.bottomPanel;
    m_sumCaption = widgets.sumCaption;
    m_total = widgets.total;
    m_vat = widgets.vat;
    m_shopPrices = widgets.shopPrices;
    m_crossSelling = widgets.crossSelling;
    if (m_summary)
        connect(m_summary, &QTextBrowser::anchorClicked, this, &ETOrderDisplayController::followLink);
    if (m_startButton)
        connect(m_startButton, &QAbstractButton::clicked, this, &ETOrderDisplayController::startWizard);
    // The page follows the cart from the moment it exists.
    if (m_summary && !m_followingCart) {
        // Keeps a later call from connecting the cart again. One connection serves every summary
        // widget, because followCart() looks at m_summary only when the signal arrives.
        m_followingCart = true;
        connect(ETOrderGroup::instance(), &ETOrderGroup::pricesChanged, this, &ETOrderDisplayController::followCart);
    }
}

// Decides between drawing now and drawing through the timer. With 5 lines shown and 4 left in the
// cart the page is redrawn at once; an added line or a changed amount leaves the count equal or
// higher and waits for the timer, which merges bursts.
void ETOrderDisplayController::followCart()
{
    // A hidden page is brought up to date when it is about to show.
    if (!m_summary || !m_summary->isVisible())
        return;
    // Lines gone from the cart (an order placed, a line deleted) must not
    // stay on the page behind the next window, not even for a moment.
    if (ETOrderGroup::instance()->count() < m_shownLines)
        updateContent();
    else
        m_followTimer.start();
}

void ETOrderDisplayController::aboutToShow()
{
    // Runs before the page is drawn, so that the page shows the cart as this check leaves it.
    ETOrderGroup::instance()->checkOrders();
    // A new visit starts at the top of the cart.
    if (m_summary)
        m_summary->verticalScrollBar()->setValue(0);
    // fillSummary() restores the scroll position it finds, so the reset to the top has to come
    // before this call.
    updateContent();
    if (m_crossSelling)
        m_crossSelling->selectNewCrossSellingProduct();
}

void ETOrderDisplayController::updatePOSAvailability()
{
    emit enablePOS(!ETOrderGroup::instance()->hasUnavailableProducts());
}

void ETOrderDisplayController::updateKeyAccountLogo()
{
    if (ETKeyAccountManager::instance()->isGeneric()) {
        const ETGenericKeyAccount* partner = ETGenericKeyAccountController::instance()->currentPartner();
        if (partner && !partner->logo().isNull()) {
            // The picture is sent before the logo is switched on, so a logo that was hidden comes
            // up with the current partner's picture.
            emit changeKeyaccountLogo(QPixmap::fromImage(partner->logo()));
            emit enableKeyaccountLogo(true);
            return;
        }
    }
    // Reached in an edition that is not generic, without a current partner, and for a partner
    // whose logo is a null image.
    emit enableKeyaccountLogo(false);
}

void ETOrderDisplayController::updateContent()
{
    // This refresh covers the changes a pending timer was waiting for, so the timer need not fire
    // again for them.
    m_followTimer.stop();
    updatePOSAvailability();
    updatePartnerButtons();
    updateKeyAccountLogo();
    fillSummary(m_summary);
    updateTotalPrices();

    ETOrderGroup* cart = ETOrderGroup::instance();
    // Depends on the pay method, which is why selectPOS() has the cart update it before calling
    // this refresh.
    const bool cdAtShop = cart->inputSource() == 1 && cart->payMethod() == 0;
    if (m_shopPrices)
        m_shopPrices->setVisible(cdAtShop);
    // The sum is hidden only when the configuration asks for it and the order is a CD handed in at
    // a shop; m_shopPrices above follows the second condition alone.
    const bool hide = ETApplicationConfig::instance()->hidePricesForCDOrders() && cdAtShop;
    if (m_bottomPanel) {
        ETAppearanceConfig::setBackgroundColor(m_bottomPanel, Qt::white);
        if (m_sumCaption)
            m_sumCaption->setVisible(!hide);
        if (m_total)
            m_total->setVisible(!hide);
    }
    if (m_startButton) {
        // The button needs both a cart with lines and a price for everything under the current
        // order way. The tooltip depends on the price alone.
        const bool priced = cart->isCompletelyPriced(cart->priceKey());
        m_startButton->setToolTip(priced ? tr("Startet den Bestellvorgang")
                                         : tr("Bitte wählen Sie eine andere Bezahlweise, um die Bestellung starten "
                                              "zu können."));
        m_startButton->setEnabled(!cart->isEmpty() && priced);
    }
    emit contentUpdated();
}

void ETOrderDisplayController::setPriceLabel(QLabel* label, int cents, bool bold)
{
    if (!label)
        return;
    const QString pattern = bold ? QStringLiteral("<b>%1</b><sup>*</sup>") : QStringLiteral("%1<sup>*</sup>");
    ETCurrencyConfig* currency = ETCurrencyConfig::instance();
    // The same cents are formatted for both texts; the last argument of formatPrice() selects the
    // second currency.
    QString text = pattern.arg(currency->formatPrice(cents, true, false));
    if (!ETOrderingDetails::instance()->secondCurrency().isEmpty())
        text += QStringLiteral(" / ") + pattern.arg(currency->formatPrice(cents, true, true));
    label->setText(QStringLiteral("<qt><nobr>%1</nobr></qt>").arg(text));
}

void ETOrderDisplayController::updateTotalPrices()
{
    // The sum of the orders' bill totals, fees included as the bills
    // include them.
    setPriceLabel(m_total, ETOrderGroup::instance()->grandTotal(), true);
    if (m_orderSourceChoice)
        m_orderSourceChoice->updatePriceLabels();
}

void ETOrderDisplayController::setInputSource(int method)
{
    ETOrderGroup::instance()->setInputSource(method);
    // Only an input source of exactly 1 enables the CD submission, while changeOrderSource() takes
    // any value above 0 and passes it on as 1.
    emit cdSubmitEnabled(method == 1);
    updateTotalPrices();
}

void ETOrderDisplayController::selectSubmitCD(bool on)
{
    setInputSource(on ? 1 : 0);
    updateTotalPrices();
    updateContent();
}

void ETOrderDisplayController::selectPOS(bool on)
{
    ETOrderGroup* cart = ETOrderGroup::instance();
    // The delivery type is set first, so that updatePayMethod() meets the new way. Both are
    // settled before the prices and the page are drawn.
    cart->setDeliveryType(on ? 0 : 1);
    cart->updatePayMethod();
    updateTotalPrices();
    if (on)
        emit changedToPOS(true);
    updateContent();
}

void ETOrderDisplayController::changeOrderSource(const ETAPMPriceKey& key)
{
    // The input source goes into the cart before selectPOS() updates the pay method, so that
    // update finds both new values. A key with input source 1 and delivery type 0 switches on the
    // CD and then the pick-up at a shop.
    selectSubmitCD(key.inputSource() > 0);
    selectPOS(key.deliveryType() == 0);
}

void ETOrderDisplayController::followOrderWay()
{
    // Without its page the cart's way is shown when the page is built.
    if (m_orderSourceChoice)
        m_orderSourceChoice->priceKeyChanged(ETOrderGroup::instance()->priceKey());
}

void ETOrderDisplayController::activate()
{
    ETGenericKeyAccountController* partners = ETGenericKeyAccountController::instance();
    // The question about the order way is needed only in a generic edition without a partner;
    // otherwise the buttons are refreshed and the method is done.
    if (!ETKeyAccountManager::instance()->isGeneric() || partners->hasPartnerSelected()) {
        updatePartnerButtons();
        return;
    }
    // Leaves only with a settled order way. A closed dialog and a partner selection that returns
    // false both start the question again, while either branch that completes ends in one refresh
    // and the break.
    for (;;) {
        ETOrderSource answer;
        // Closed without an answer: asked again.
        if (!ETCartNavigation::instance()->orderWayDialog(&answer))
            continue;
        // Only an online answer (input source 0) for pick-up or post asks for a partner first. Its
        // delivery type is then passed on to the choice widget unchanged.
        if (answer.inputSource == 0 && (answer.deliveryType == 0 || answer.deliveryType == 1)) {
            if (!partners->selectKeyAccount(answer))
                continue;
            orderSourceChoiceWidget()->selectOrderSource(ETAPMPriceKey(answer.inputSource, answer.deliveryType, -1, 7));
        } else {
            // Any other answer is handled as a CD handed in at a shop: the partner list opens with
            // these fixed values, not with those of the answer.
            ETOrderSource cdAtShop;
            cdAtShop.inputSource = 1;
            cdAtShop.deliveryType = 0;
            // summaryHtml() compares the widget's current key with this same key to choose the
            // note about the prices displayed in the shop.
            orderSourceChoiceWidget()->selectOrderSource(ETAPMPriceKey(1, 0, -1, 7));
            partners->showPartnerList(cdAtShop);
        }
        updateContent();
        break;
    }
    updatePartnerButtons();
}

namespace {

// The copies a product's project holds, by the picture each was made from:
// every picture element of the project file names its copy in the
// project's picture folder ("filename") and its original ("filenamemaster").
QHash<QString, QString> orderDisplayProjectCopies(const QFileInfo& project)
{
    // Stays empty when the project is missing, cannot be opened or is not well-formed XML; the
    // caller then finds no copy for any picture.
    QHash<QString, QString> copies;
    QFile file(project.absoluteFilePath());
    QDomDocument document;
    if (!project.isFile() || !file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return copies;
    // The picture elements lie below pages and areas: every element is
    // looked at, depth first.
    QList<QDomElement> open{document.documentElement()};
    while (!open.isEmpty()) {
        const QDomElement element = open.takeLast();
        for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
            open.append(child);
        const QString original = element.attribute(QStringLiteral("filenamemaster"));
        const QString copy = element.attribute(QStringLiteral("filename"));
        // An absolute "filename" does not name a copy relative to the project, so it is passed
        // over. The children were queued above, so skipping an element does not skip what lies
        // below it.
        if (original.isEmpty() || copy.isEmpty() || QDir::isAbsolutePath(copy))
            continue;
        // A project file /data/p.xml with the filename "pics/1.jpg" gives /data/pics/1.jpg.
        // Cleaning the original turns /a/../b.jpg into /b.jpg, so that differently written paths
        // meet under one key. If two elements name the same original, the one visited later
        // replaces the earlier entry.
        copies.insert(QDir::cleanPath(original), QDir::cleanPath(project.absoluteDir().filePath(copy)));
    }
    return copies;
}

// A picture of a product in the cart whose file went since (the user
// renamed or moved the folder of his photos) is taken from the copy the
// product's project keeps of it, as opening that project shows it: only a
// picture without such a copy is missing.
void orderDisplayTakeKeptCopies(ETOrderGroup* cart)
{
    for (const ETOrderItem* line : cart->items()) {
        auto* product = qobject_cast<ETItemPrintFun*>(line->orderableItem());
        // Lines that are not photo products, and photo products without a document, have no
        // project to take a copy from.
        ETPhotoFunModel* document = product ? product->model() : nullptr;
        if (!document)
            continue;
        QHash<QString, QString> copies;
        bool read = false;
        for (ETImage* picture : product->images()) {
            const QFileInfo shown(picture ? picture->absoluteFilePath() : QString());
            // Left alone are null pictures, pictures without a path and those whose file can still
            // be read. The null test has to precede the later uses of the pointer.
            if (!picture || shown.filePath().isEmpty() || (shown.isFile() && shown.isReadable()))
                continue;
            // The project is parsed at the first missing picture and at most once per product,
            // even when it yields no copies. A product whose pictures are all in place costs no
            // parsing.
            if (!read) {
                copies = orderDisplayProjectCopies(document->fileInfo());
                read = true;
            }
            // The path the picture shows now is tried first and its source file second, since the
            // project may have noted either one as the original.
            for (const QString& original : {QDir::cleanPath(shown.absoluteFilePath()),
                                            QDir::cleanPath(picture->sourceFile().absoluteFilePath())}) {
                // An original without an entry gives an empty path, which the next test rejects. A
                // copy is used only when it can be read itself; otherwise the picture keeps its
                // path and the checks in startWizard() get to see it.
                const QFileInfo copy(copies.value(original));
                if (!copy.filePath().isEmpty() && copy.isFile() && copy.isReadable()) {
                    picture->returnToFile(copy);
                    break;
                }
            }
        }
    }
}

} // namespace

// Runs a chain of checks and returns at the first one that stops the order, so the wizard opens
// only when all have passed: lost products, missing pictures, pictures that are too large, damaged
// pictures and, in a generic edition, the partner's support for every item. The kept copies are
// put in place before the picture checks; otherwise a picture that has a usable copy would be
// reported as missing.
void ETOrderDisplayController::startWizard()
{
    ETOrderGroup* cart = ETOrderGroup::instance();
    ETRequesterController* requester = ETRequesterController::instance();
    const auto list = [](const QStringList& names) {
        return QStringLiteral("<ul>%1</ul>").arg(ETRequesterController::listItems(names));
    };
    // A line that lost its product is neither sent nor charged.
    if (const QStringList lost = cart->removeLinesWithoutProduct(); !lost.isEmpty()) {
        updateContent();
        requester->warning(tr("Produkt kann nicht bestellt werden"),
                           tr("<qt>Diese Produkte haben ihren Inhalt verloren und wurden aus dem Warenkorb "
                              "entfernt:%1Bitte legen Sie sie noch einmal in den Warenkorb.</qt>")
                               .arg(list(lost)));
        // Stops although the lost lines are already removed, so that the user sees the remaining
        // cart before ordering it.
        return;
    }
    orderDisplayTakeKeptCopies(cart);
    // A picture that is gone is not left out of the order unnoticed, nor
    // a product sent with an empty frame where a picture belongs.
    // Named as the user knows them: a picture the cart keeps of a product
    // by the product, not by the program's folder.
    const QStringList inProducts = cart->productPicturesMissing();
    QStringList missing = cart->picturesForUser(cart->unreadablePictures()) + inProducts;
    // A picture may be found by the general check and by the check of the products; it is named
    // once.
    missing.removeDuplicates();
    // A picture cut short would be printed grey where its data end. Named
    // in the same message as the missing ones: one round for everything
    // that stops the order.
    QStringList damaged = cart->picturesForUser(cart->damagedPictures());
    // With a.jpg missing and both a.jpg and b.jpg damaged, a.jpg is named as missing and only
    // b.jpg as damaged.
    for (const QString& file : std::as_const(missing))
        damaged.removeAll(file);
    if (!missing.isEmpty()) {
        QString files = list(missing);
        if (!damaged.isEmpty())
            files += tr("Diese Dateien konnten nicht vollständig gelesen werden, wahrscheinlich ist die "
                        "Bildinformation defekt: %1")
                         .arg(list(damaged));
        QString text = tr("Folgende Dateien konnten nicht gelesen werden: %1Bitte entfernen Sie diese Dateien aus der "
                          "Bestellung und versuchen Sie es danach noch einmal.")
                           .arg(files);
        // The hint about red frames concerns products only, so it is left out when just loose
        // pictures are missing.
        if (!inProducts.isEmpty())
            text += tr("<p>Im Editor (Bearbeiten) sind die Rahmen der Produkte, die für fehlende Bilder stehen, rot "
                       "markiert: füllen oder leeren Sie sie.</p>");
        requester->messageBox(tr("Vorbereitung fehlgeschlagen."), text, QMessageBox::Critical, QMessageBox::Ok);
        return;
    }
    // A picture too large for the program is readable: it is named for what
    // it is, so that the user replaces it rather than looks for a damage.
    if (const QStringList tooLarge = cart->productPicturesTooLarge(); !tooLarge.isEmpty()) {
        requester->messageBox(
            tr("Vorbereitung fehlgeschlagen."),
            tr("Folgende Bilder sind zu groß (mehr als %1 Megapixel) und können nicht gedruckt werden: %2Im Editor "
               "(Bearbeiten) sind ihre Rahmen und Hintergründe rot markiert: ersetzen oder entfernen Sie sie und "
               "versuchen Sie es danach noch einmal.")
                .arg(ETImageLoader::largestPicturePixels() / 1000000)
                .arg(list(tooLarge)),
            QMessageBox::Critical, QMessageBox::Ok);
        return;
    }
    // Reached only when nothing is missing, since the message above has already named the damaged
    // files otherwise. The empty list passed here stands for the missing ones.
    if (!damaged.isEmpty()) {
        requester->orderPicturesUnusable(QStringList(), damaged);
        return;
    }
    // An earlier run may have left orders marked as included, so each run starts with none marked.
    const QList<ETOrder*> orders = cart->ordersOfProductTypes(1023);
    for (ETOrder* order : orders)
        order->setIncluded(false);

    ETKeyAccountManager* keyAccounts = ETKeyAccountManager::instance();
    const QList<int> numbers = keyAccounts->keyAccountNumbers();
    // Without a key-account number there is nothing to test against, and numbers.first() must not
    // be called on an empty list.
    if (keyAccounts->isGeneric() && !numbers.isEmpty()) {
        for (ETOrder* order : orders) {
            const ETOrderableItemList items = order->orderableItems();
            for (ETOrderableItem* item : items) {
                // A null item fails this test too, so a line without an item also stops the order.
                // The first refusal returns, so the warning appears once however many items are
                // unsupported.
                if (item && item->isOrderableInKeyAccount(numbers.first()))
                    continue;
                qCDebug(zelkLog, "Produkt wird von diesem Keyaccount nicht unterstuetzt.");
                ETRequesterController::instance()->warning(
                    tr("Produkt kann nicht bestellt werden"),
                    tr("Es ist ein Fehler aufgetreten. Der gewählte Partner unterstützt eines der Produkte nicht.")
                        + tr("Bitte wählen sie einen anderen Partner."));
                return;
            }
        }
    }

    const int result = ETCartNavigation::instance()->runOrderWizard();
    if (result != 1) {
        // A wizard closed after the lab took an order has emptied that
        // order: the page shows the cart as it is.
        updateContent();
        return;
    }
    // The cart is cleared before the refresh, so that the page no longer shows what was ordered
    // when the home page comes to the front.
    cart->removeAllWithFlag(1);
    updateContent();
    ETCartNavigation::instance()->raiseHomePage();
}

void ETOrderDisplayController::followLink(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    // Web links go to the browser and end here; whatever their fragment says, they do not act on
    // the cart.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        ETPlatformIndependent::startBrowser(url);
        return;
    }
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral(
        "(save|edit|delete|more|less|gotofoto|gotodvd|delete|deleteall|more10|less10|saveorder|addSupplement|"
        "removeSupplement)-(\\d+)(-(.+))?")));
    const QString fragment = url.fragment();
    const QRegularExpressionMatch match = pattern.match(fragment);
    if (!match.hasMatch()) {
        qWarning("%s", qPrintable(QStringLiteral("unbekannter Link: %1").arg(fragment)));
        return;
    }
    const QString action = match.captured(1);
    const int number = match.captured(2).toInt();
    const QString code = match.captured(4);

    ETOrderGroup* cart = ETOrderGroup::instance();
    // For these actions the number is not a line id: "deleteall" and "saveorder" read it as a key
    // account, "gotofoto" passes it on, and "gotodvd" ignores it. Looking it up as a line would
    // reject valid links.
    static const QStringList withoutLine{QStringLiteral("gotofoto"), QStringLiteral("gotodvd"),
                                         QStringLiteral("deleteall"), QStringLiteral("saveorder")};
    ETOrderItem* line = withoutLine.contains(action) ? nullptr : cart->findOrderItem(number);
    // Past this point every action outside the list above has a line, so the branches below use it
    // without testing again. A link to a line that is already gone ends here.
    if (!line && !withoutLine.contains(action)) {
        qWarning("%s", qPrintable(QStringLiteral("Link zeigt auf ungültige ID: %1").arg(fragment)));
        return;
    }
    // Null for a line that is not a photo product; the save, edit and supplement branches then
    // change nothing.
    auto* photoProduct = line ? qobject_cast<ETItemPrintFun*>(line->orderableItem()) : nullptr;

    if (action == QLatin1String("save")) {
        if (photoProduct && photoProduct->model())
            photoProduct->model()->saveAs();
    } else if (action == QLatin1String("edit")) {
        if (photoProduct && photoProduct->model()) {
            // The editor takes the line's document over, with its project.
            ETOrderSaver::instance()->releaseProject(photoProduct->model());
            // The document is taken out before the line is removed, because that removal can
            // schedule the photo product holding it for deletion. The amount is passed along since
            // the line that knows it goes away.
            ETCartNavigation::instance()->openInEditor(photoProduct->releaseModel(), line->amount());
            if (ETOrder* order = line->order())
                order->remove(line, true);
        }
    } else if (action == QLatin1String("delete")) {
        if (ETRequesterController::instance()->askRemoveProductFromOrder()) {
            // A line may belong to no order, in which case nothing is removed and the page is only
            // redrawn.
            if (ETOrder* order = line->order())
                order->remove(line, true);
            updateContent();
        }
    } else if (action == QLatin1String("more") || action == QLatin1String("more10")) {
        line->setAmount(uint(line->amount() + (action == QLatin1String("more") ? 1 : 10)));
        updateContent();
    } else if (action == QLatin1String("less") || action == QLatin1String("less10")) {
        // Never below one copy.
        const int step = action == QLatin1String("less") ? 1 : 10;
        // From 25 copies, "less10" leaves 15; from 7 the difference is -3 and the lower bound
        // gives 1. The bound also keeps a negative number out of the unsigned cast.
        if (line->amount() > 1)
            line->setAmount(uint(std::max(1, line->amount() - step)));
        updateContent();
    } else if (action == QLatin1String("gotofoto")) {
        ETCartNavigation::instance()->gotoFotoMode(number);
    } else if (action == QLatin1String("gotodvd")) {
        ETCartNavigation::instance()->changeTo(1);
    } else if (action == QLatin1String("deleteall")) {
        if (ETRequesterController::instance()->askRemoveAllImagesFromOrder()) {
            if (ETOrder* order = cart->orderForKeyAccount(number))
                order->removeAll();
            updateContent();
        }
    } else if (action == QLatin1String("saveorder")) {
        saveOrder(number);
    } else if (action == QLatin1String("addSupplement") || action == QLatin1String("removeSupplement")) {
        if (photoProduct && photoProduct->model()) {
            // The code is looked up under the photo product's own product type. When the catalogue
            // has no match, the line stays as it is and the page is only redrawn.
            ETProductAbstract* supplement
                = ETProductRegistry::instance()->contentProduct(photoProduct->model()->productType(), code, false);
            if (supplement) {
                if (action == QLatin1String("addSupplement"))
                    photoProduct->addSupplement(supplement);
                else
                    photoProduct->removeSupplement(supplement);
            }
            updateContent();
        }
    }
}

void ETOrderDisplayController::saveOrder(int keyAccount)
{
    const QString filter = ETKeyAccountTexts::instance()->text(15) + QStringLiteral(" (*.qpt)");
    const QString file = ETRequesterController::instance()->getSaveFileName(
        filter, tr("Wo sollen die Fotos gespeichert werden?"), ETConfigGeneral::instance()->lastDataDirectory());
    // An empty name means that no file was chosen: nothing is written and the page is not redrawn.
    if (file.isEmpty())
        return;
    // A file that could not be written (a full disk) is told, never left
    // for the user to find missing later.
    if (ETOrder* order = ETOrderGroup::instance()->orderForKeyAccount(keyAccount);
        order && !ETOrderSaver::instance()->saveOrder(order, QFileInfo(file)))
        ETRequesterController::instance()->cartNotWritten(file, false);
    updateContent();
}

void ETOrderDisplayController::updatePartnerButtons()
{
    const ETOrderingDetails* details = ETOrderingDetails::instance();
    // The first argument is the input source (0 online, 1 CD), the second the delivery type (0
    // pick-up at a shop, 1 post).
    const bool onlinePOS = details->isOrderSourceAvailable(0, 0);
    const bool onlineMail = details->isOrderSourceAvailable(0, 1);
    const bool cdMail = details->isOrderSourceAvailable(1, 1);
    const bool cdPOS = details->isOrderSourceAvailable(1, 0);
    const bool generic = ETKeyAccountManager::instance()->isGeneric();
    ETGenericKeyAccountController* partners = ETGenericKeyAccountController::instance();
    const bool selected = partners->hasPartnerSelected();
    // Only a CD handed in at a shop: no prices to update.
    const bool showUpdate = (onlinePOS || onlineMail || cdMail) && (!generic || selected);
    // Meant for a generic edition without a partner whose one available way is a CD handed in at a
    // shop. If such an edition also offers an online way, neither button is shown.
    const bool showPartners = generic && !selected && cdPOS && !onlinePOS && !onlineMail && !cdMail;
    if (!showUpdate) {
        partners->emitShowPriceListUpdateButtonInOrderDisplay(false);
        partners->emitShowPartnerListButtonInOrderDisplay(showPartners);
    } else {
        // showPartners is false here, because it needs a generic edition without a partner and
        // that rules out showUpdate. So the partner button is hidden before the update button
        // appears, and the two are not shown together.
        partners->emitShowPartnerListButtonInOrderDisplay(showPartners);
        partners->emitShowPriceListUpdateButtonInOrderDisplay(true);
    }
}

void ETOrderDisplayController::fillSummary(QTextBrowser* browser)
{
    if (!browser)
        return;
    // Relative picture names in the HTML are resolved against this folder, so it has to be set
    // before the text is.
    browser->setSearchPaths({ETConfigGeneral::instance()->userDataDirectory(QStringLiteral("thumbs"))});
    // The page stays where the user scrolled it (a link clicked at the
    // bottom of a long cart leaves the user there); a shorter page ends at
    // its bottom.
    const int vertical = browser->verticalScrollBar()->value();
    const int horizontal = browser->horizontalScrollBar()->value();
    browser->setHtml(summaryHtml());
    // Filling another browser must not change the number that followCart() compares the cart with.
    if (browser == m_summary)
        m_shownLines = ETOrderGroup::instance()->count();
    // Laid out whole first: the scroll range is then the new document's.
    browser->document()->size();
    browser->verticalScrollBar()->setValue(vertical);
    browser->horizontalScrollBar()->setValue(horizontal);
}

QString ETOrderDisplayController::summaryHtml()
{
    ETOrderGroup* cart = ETOrderGroup::instance();
    QList<ETOrder*> orders = cart->ordersOfProductTypes(1023);
    // Orders of equal weight keep the cart's order.
    std::stable_sort(orders.begin(), orders.end(),
                     [](const ETOrder* a, const ETOrder* b) { return a->sortValue() < b->sortValue(); });
    QString blocks;
    int filled = 0;
    for (ETOrder* order : std::as_const(orders)) {
        // Empty orders get no block and do not count towards the two that the group note needs.
        if (order->count() == 0)
            continue;
        const std::unique_ptr<ETOrderSummaryBuilder> builder(ETOrderSummaryBuilder::create(order, true));
        blocks += builder->html();
        ++filled;
    }

    const QString notePattern = tr("<tr><td colspan=\"4\"><br><br><b>Hinweis:</b> %1</td></tr>");
    QString groupNote;
    // With one filled order, neither the note on separate deliveries nor the overall sum is added.
    if (filled >= 2) {
        if (cart->inputSource() == 0)
            groupNote = notePattern.arg(
                tr("Für jede Produktgruppe erhalten Sie eine eigene Auftragsnummer und eine Auftragsbestätigungsmail mit "
                   "Angaben zur Bestellung und Lieferung. Jede Produktgruppe wird separat geliefert."));
        else if (cart->inputSource() == 1)
            groupNote = notePattern.arg(tr("Für jede Produktgruppe erhalten Sie eine Teillieferung. Bitte beachten Sie "
                                           "die Hinweise auf der Tasche bei der Abholung."));
        // The sum is left out for a CD handed in and paid at a shop, though the note on part
        // deliveries still appears for it.
        if (!(cart->inputSource() == 1 && cart->payMethod() == 0)) {
            const int total = cart->grandTotal();
            ETCurrencyConfig* currency = ETCurrencyConfig::instance();
            QString price = currency->formatPrice(total, true, false);
            if (!ETOrderingDetails::instance()->secondCurrency().isEmpty())
                price += QStringLiteral(" / %1").arg(currency->formatPrice(total, true, true));
            // The three values are filled in by one arg() call, so a percent sign inside a price
            // text is not taken for a place marker. The colour comes first in the text but is the
            // third value.
            groupNote += QStringLiteral("\n<p>\n")
                         + QStringLiteral("<tr bgColor=\"%3\"><td><b>%1</b></td><td align=\"right\" colspan=\"3\"><b>%2&nbsp;&nbsp;</b></td></tr>")
                               .arg(tr("Gesamtsumme:"), price, ETAppearanceConfig::instance()->color(16).name());
        }
    }

    QString canvasNote;
    // The advice to choose postal delivery is given only where pick-up is offered at all and the
    // cart holds an unavailable product.
    if (ETOrderingDetails::instance()->hasPickUpOrderSource() && cart->hasUnavailableProducts())
        canvasNote = notePattern.arg(tr("Fotoleinwände ab 40x60 cm können auf Grund der Größe nicht als "
                                        "Filialabholung bestellt werden. Sie müssen die Fotoleinwand per "
                                        "Postversand bestellen."));

    QString partnerNote;
    // One of three texts applies in a generic edition: a selected partner's name, price date and
    // logo; the note on the prices displayed in the shop for a CD handed in there; or the request
    // to choose a partner.
    if (ETKeyAccountManager::instance()->isGeneric()) {
        ETGenericKeyAccountController* partners = ETGenericKeyAccountController::instance();
        const ETGenericKeyAccount* partner = partners->currentPartner();
        if (partner && partners->hasPartnerSelected()) {
            const QDateTime stamp = ETKeyAccountManager::instance()->priceListTimestamp(partner->productNumbers().value(8));
            // The partner's name and the logo's address are escaped because they are data inside
            // HTML: a name containing "&" or "<" would otherwise be read as markup.
            partnerNote = tr("<tr><td colspan=\"2\"><br><br><font size = \"3\">%1 Verkaufspreise - ")
                              .arg(partner->shortName().toHtmlEscaped())
                          + tr("Stand vom ") + QStringLiteral("<font size = \"3\">")
                          + QLocale().toString(stamp.date(), QLocale::ShortFormat) + QStringLiteral("</font></font></td>")
                          + QStringLiteral("<td></td><td align=left valign=bottom><img valign=bottom src = \"")
                          + QUrl::fromLocalFile(partner->logoFile()).toString().toHtmlEscaped()
                          + QStringLiteral("\"> </td></tr>");
        } else if (orderSourceChoiceWidget()->currentKey() == ETAPMPriceKey(1, 0, -1, 7)) {
            partnerNote = tr("<tr><td colspan=\"4\"><br><br><b><font size = \"5\">Unverbindliche Verkaufspreise.")
                          + QLatin1Char(' ')
                          + tr("Es gelten die im Geschäft ausgehängten Preise.</b> </font></b></td></tr>");
        } else {
            partnerNote = tr("<tr><td colspan=\"4\"><br><br><b><font size = \"5\">Unverbindliche Verkaufspreise.</b> "
                             "Bitte wählen Sie einen Partner, um bestellen zu können.</font></b></td></tr>");
        }
    }

    // A note that does not apply is an empty string, so the parts are joined without further
    // tests. The blocks and notes are table rows and depend on the table opened here.
    return (QStringLiteral("<qt><br><br><table><tr><td width=\"10%\">&nbsp;</td><td width=\"80%\">"
                                    "<table cellspacing=\"0\" border=\"0\">")
                     + blocks + groupNote + canvasNote + partnerNote
                     + QStringLiteral("\n</table></td>\n<td width=10%>&nbsp;</td></tr></table>\n<br><br></qt>"));
}
