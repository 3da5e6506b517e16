/*
 * Brings the cart's prices up to date once, then renders the orders as one rich text. atShow()
 * drives both steps: it runs refreshPrices() until that has succeeded once, and after it
 * fillText() on each show, so later changes to the cart still reach the view. Both work on the
 * shared cart, ETOrderGroup::instance(), and the refresh has to come first because the tables and
 * bills show what it reloads. checkIntegrity() asks that same cart and not the page, so the next
 * button follows the prices and not the text shown.
 */
#include "ETWizardScreenSelectKeyAccount.h"

#include "ETAPMBill.h"
#include "ETKeyAccountManager.h"
#include "ETLabSession.h"
#include "ETNetworkingController.h"
#include "ETNetworkingFactory.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderRichTextBuilder.h"
#include "ETProductUpdater.h"
#include "ETRequesterController.h"
#include "ETWizard.h"

#include <QLabel>
#include <QTextBrowser>
#include <QVBoxLayout>

ETWizardScreenSelectKeyAccount::ETWizardScreenSelectKeyAccount(ETWizard* wizard)
    : ETWizardScreenOrder(wizard)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("selectKeyAccountPage"));
    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(5);
    layout->setContentsMargins(10, 10, 10, 10);
    auto* intro = new QLabel(tr("<qt>Wir haben für Sie noch einmal die Preise aktualisiert.<br>Sie erhalten dann "
                                "entsprechend für jede Warengruppe eine Bestellnummer und eine "
                                "Bestätigungsmail.</qt>"),
                             page);
    intro->setWordWrap(true);
    intro->setMinimumWidth(650);
    layout->addWidget(intro);
    m_view = new QTextBrowser(page);
    m_view->setObjectName(QStringLiteral("orderSummaryView"));
    m_view->setReadOnly(true);
    // Words stay whole: a narrow column of the bills ("Einzelpreis") grows
    // instead of breaking its heading.
    m_view->setWordWrapMode(QTextOption::WordWrap);
    layout->addWidget(m_view, 1);
    setWidget(page);
    if (wizard)
        wizard->checkIntegrity();
}

ETWizardScreenSelectKeyAccount::~ETWizardScreenSelectKeyAccount() = default;

QString ETWizardScreenSelectKeyAccount::notOrderableText()
{
    return tr("Bitte wählen Sie einen anderen Bestellweg. Eins der Produkte kann so nicht bestellt werden.");
}

QString ETWizardScreenSelectKeyAccount::couponGroupText()
{
    return tr("<b>Hinweis:</b> Der Gutschein gilt nur für diese Warengruppe, bei der er am meisten spart. Jede "
              "Warengruppe ist eine eigene Bestellung, und ein Gutschein wird bei einer Bestellung angerechnet.");
}

// Uses the cart's price key, as fillText() does for its bills, so the button and the hints are
// judged for the same way of ordering.
bool ETWizardScreenSelectKeyAccount::checkIntegrity()
{
    const ETOrderGroup* cart = ETOrderGroup::instance();
    return cart->isCompletelyPriced(cart->priceKey());
}

bool ETWizardScreenSelectKeyAccount::atNext()
{
    return true;
}

bool ETWizardScreenSelectKeyAccount::atShow()
{
    if (!m_refreshed && !refreshPrices())
        return false;
    fillText();
    return true;
}

bool ETWizardScreenSelectKeyAccount::refreshPrices()
{
    ETOrderGroup* cart = ETOrderGroup::instance();
    const std::shared_ptr<ETLabSession> session = labSession();
    const int positions = cart->count();
    // The key accounts that get a session of their own now.
    QList<int> newSessions;
    // The states are read before any request runs; afterwards an account opened by this attempt
    // could not be told from one that already had a session.
    for (int number : ETKeyAccountManager::instance()->keyAccountNumbersInCart()) {
        if (session->sessionState(number) == 0)
            newSessions << number;
    }
    ETNetworkingFactory factory(session);
    const QList<ETNetworkingAction*> actions = factory.createCartKeyAccountActions();
    if (!actions.isEmpty()) {
        ETNetworkingController controller(actions);
        if (!controller.execute()) {
            // A session whose login failed is no session: the next attempt
            // opens it and logs in again.
            for (int number : std::as_const(newSessions)) {
                // Example: accounts 3 and 7 both start at state 0, then 3 logs in and 7 fails.
                // Only 7 is cleared; 3 keeps its login, and sessions from before this attempt are
                // not in the list at all.
                if (session->sessionState(number) != ETLabSession::LoggedIn)
                    session->clearSession(number);
            }
            return false;
        }
    }
    ETProductUpdater::instance()->reloadProducts();
    // Only the number of positions is compared: 5 before and 4 after calls pricesUpdated(), while
    // 5 and 5 with new prices stays silent.
    if (cart->count() != positions)
        requester()->pricesUpdated();
    m_refreshed = true;
    return true;
}

void ETWizardScreenSelectKeyAccount::fillText()
{
    ETOrderGroup* cart = ETOrderGroup::instance();
    const ETAPMPriceKey key = cart->priceKey();
    // The orders are collected before any text is built because the coupon note depends on how
    // many there are in all. Accounts without an order, or with an empty one, are left out.
    QList<ETOrder*> shown;
    for (int number : ETKeyAccountManager::instance()->keyAccountNumbers()) {
        ETOrder* order = cart->orderForKeyAccount(number);
        if (order && order->count() > 0)
            shown << order;
    }
    QString text;
    for (ETOrder* order : std::as_const(shown)) {
        order->setIncluded(true);
        ETOrderRichTextBuilder builder(order);
        text += QStringLiteral("<table>") + builder.orderTable() + QStringLiteral("</table>");
        // The hints stand under the table of the order they are about.
        if (!ETAPMBill(order, key).isOrderable())
            text += notOrderableText();
        // Every product group is an order of its own and a coupon is
        // redeemed on one of them: the others keep their full price.
        if (shown.size() > 1 && order->coupon().isValid())
            text += QStringLiteral("<p>") + couponGroupText() + QStringLiteral("</p>");
    }
    // The tables' spacer rows would leave double gaps between them.
    while (text.contains(QStringLiteral("<br><br>")))
        text.replace(QStringLiteral("<br><br>"), QStringLiteral("<br>"));
    // The loop above repeats because one replace pass merges only separate pairs: four breaks in a
    // row become two, then one. Each pass shortens the text, so the loop ends.
    m_shownHtml = QStringLiteral("<qt>") + text + QStringLiteral("</qt>");
    m_view->setHtml(m_shownHtml);
}
