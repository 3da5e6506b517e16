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
                if (session->sessionState(number) != ETLabSession::LoggedIn)
                    session->clearSession(number);
            }
            return false;
        }
    }
    ETProductUpdater::instance()->reloadProducts();
    if (cart->count() != positions)
        requester()->pricesUpdated();
    m_refreshed = true;
    return true;
}

void ETWizardScreenSelectKeyAccount::fillText()
{
    ETOrderGroup* cart = ETOrderGroup::instance();
    const ETAPMPriceKey key = cart->priceKey();
    QString text;
    for (int number : ETKeyAccountManager::instance()->keyAccountNumbers()) {
        ETOrder* order = cart->orderForKeyAccount(number);
        if (!order || order->count() == 0)
            continue;
        order->setIncluded(true);
        ETOrderRichTextBuilder builder(order);
        text += QStringLiteral("<table>") + builder.orderTable() + QStringLiteral("</table>");
        // The hint stands under the table of the order it is about.
        if (!ETAPMBill(order, key).isOrderable())
            text += notOrderableText();
    }
    // The tables' spacer rows would leave double gaps between them.
    while (text.contains(QStringLiteral("<br><br>")))
        text.replace(QStringLiteral("<br><br>"), QStringLiteral("<br>"));
    m_shownHtml = QStringLiteral("<qt>") + text + QStringLiteral("</qt>");
    m_view->setHtml(m_shownHtml);
}
