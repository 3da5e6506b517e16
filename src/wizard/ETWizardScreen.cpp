/*
 * Gives wizard screens their default answers and their access to the wizard, the customer record
 * and the lab session. A subclass sets its page, and for a form its grid, before it uses the field
 * helpers, because these pass both pointers on unchecked. The next and back helpers do nothing
 * until wizard and page are both set. Order state is read through orderWizard(), whose null for
 * another kind of wizard turns into false.
 */
#include "ETWizardScreen.h"

#include "ETApplicationConfig.h"
#include "ETCustomer.h"
#include "ETCustomerWidgetHandler.h"
#include "ETLabSession.h"
#include "ETNetworking.h"
#include "ETOrderWizard.h"
#include "ETProgressDialogController.h"
#include "ETRequesterController.h"

#include <QGridLayout>
#include <QPushButton>
#include <QWidget>

#include <algorithm>

ETWizardScreen::ETWizardScreen(ETWizard* wizard)
    : QObject(nullptr)
    , m_wizard(wizard)
{
}

ETWizardScreen::~ETWizardScreen() = default;

ETOrderWizard* ETWizardScreen::orderWizard() const
{
    return qobject_cast<ETOrderWizard*>(m_wizard);
}

std::shared_ptr<ETLabSession> ETWizardScreen::labSession() const
{
    if (const ETOrderWizard* wizard = orderWizard())
        return wizard->labSession();
    // The session is created at the first request and then kept, so later requests of this screen
    // share it. The member is mutable because this method is const.
    if (!m_ownSession)
        m_ownSession = std::make_shared<ETLabSession>();
    return m_ownSession;
}

bool ETWizardScreen::checkIntegrity()
{
    return true;
}

bool ETWizardScreen::atNext()
{
    return true;
}

bool ETWizardScreen::atBack()
{
    return true;
}

bool ETWizardScreen::atShow()
{
    return true;
}

bool ETWizardScreen::appropriate()
{
    return true;
}

bool ETWizardScreen::autoAdvance()
{
    return false;
}

bool ETWizardScreen::cancel()
{
    return true;
}

void ETWizardScreen::setNextEnabled(bool enabled)
{
    if (m_wizard && m_page)
        m_wizard->setNextEnabled(m_page, enabled);
}

void ETWizardScreen::setBackEnabled(bool enabled)
{
    if (m_wizard && m_page)
        m_wizard->setBackEnabled(m_page, enabled);
}

void ETWizardScreen::setCancelEnabled(bool enabled)
{
    if (m_wizard)
        m_wizard->cancelButton()->setEnabled(enabled);
}

bool ETWizardScreen::isCancelEnabled() const
{
    return m_wizard && m_wizard->cancelButton()->isEnabled();
}

void ETWizardScreen::rejectWizard()
{
    if (m_wizard)
        m_wizard->reject();
}

bool ETWizardScreen::isCDOrder() const
{
    const ETOrderWizard* wizard = orderWizard();
    return wizard && wizard->isCDOrder();
}

bool ETWizardScreen::isLoginPath() const
{
    const ETOrderWizard* wizard = orderWizard();
    return wizard && wizard->isLoginPath();
}

bool ETWizardScreen::isOrderBranch() const
{
    const ETOrderWizard* wizard = orderWizard();
    return wizard && wizard->isOrderBranch();
}

bool ETWizardScreen::isPasswordForgotten() const
{
    const ETOrderWizard* wizard = orderWizard();
    return wizard && wizard->isPasswordForgotten();
}

ETRequesterController* ETWizardScreen::requester()
{
    return ETRequesterController::instance();
}

bool ETWizardScreen::isGreatBritain()
{
    return ETApplicationConfig::instance()->isGreatBritain();
}

bool ETWizardScreen::askRetryAfterNetworkError(bool ok)
{
    if (ok)
        return false;
    // The progress display is closed so that it does not stand in the way of the question. It is
    // reopened whatever the answer, so a caller that gives up still has an open display to deal
    // with.
    if (m_progress)
        m_progress->finish(0);
    const bool retry = ETNetworking::instance()->askRetry(m_wizard);
    if (m_progress)
        m_progress->reopen();
    return retry;
}

void ETWizardScreen::arrangeTabOrderWidgets(QLayoutItem* item, QList<QWidget*>* widgets)
{
    if (!item)
        return;
    // A spacer is neither widget nor layout and adds nothing. Nested layouts are walked in item
    // order, which becomes the tab order inside one grid cell.
    if (QWidget* widget = item->widget()) {
        widgets->append(widget);
    } else if (QLayout* layout = item->layout()) {
        for (int i = 0; i < layout->count(); ++i)
            arrangeTabOrderWidgets(layout->itemAt(i), widgets);
    }
}

void ETWizardScreen::arrangeTabOrder()
{
    // A screen that sets only a page, such as the one with the terms, keeps the toolkit's own tab
    // order.
    if (!m_page || !m_layout)
        return;
    // One tab stop with the grid cell it lies in. Widgets from a nested layout or a row widget
    // carry the cell of the outer item.
    struct Stop
    {
        int row = 0;
        int column = 0;
        QWidget* widget = nullptr;
    };
    const auto takesTab = [](const QWidget* widget) { return (widget->focusPolicy() & Qt::TabFocus) != 0; };
    QList<Stop> stops;
    for (int i = 0; i < m_layout->count(); ++i) {
        int row = 0;
        int column = 0;
        int rowSpan = 0;
        int columnSpan = 0;
        m_layout->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        QLayoutItem* item = m_layout->itemAt(i);
        QList<QWidget*> placed;
        arrangeTabOrderWidgets(item, &placed);
        for (QWidget* widget : std::as_const(placed)) {
            // A widget that takes the tab itself is one stop, and its children are not searched.
            if (takesTab(widget)) {
                stops.append({row, column, widget});
                continue;
            }
            // A row of its own (a check box with its text): each widget in
            // it that takes the tab, in their order, none inside another
            // (a box's own parts) nor in a window of its own (a popup).
            for (QWidget* child : widget->findChildren<QWidget*>()) {
                // Climbs from the child to the row widget. For an editable combo box, the climb
                // from its line edit meets the box, so the line edit is no stop of its own.
                bool inner = false;
                for (QWidget* up = child->parentWidget(); up && up != widget; up = up->parentWidget())
                    inner = inner || takesTab(up);
                if (takesTab(child) && !inner && !child->isWindow() && child->window() == widget->window())
                    stops.append({row, column, child});
            }
        }
    }
    // The sort must be stable: stops of one cell compare equal and have to keep the order they
    // were found in. City at (8,4), postal code at (8,1) and country at (7,1), made in that order,
    // come out as country, postal code, city.
    std::stable_sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    // Links each stop to the one before it, from first to last, since every call builds on the
    // chain made so far. With fewer than two stops nothing is linked.
    for (qsizetype i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops.at(i - 1).widget, stops.at(i).widget);
}

void ETWizardScreen::addField(const QString& key, int row, int column, bool wide, bool markRequired)
{
    ETCustomer::instance()->addFieldWidget(m_page, key, m_wizard, m_layout, row, column, wide, markRequired);
}

void ETWizardScreen::addFieldMessages(int row, int column, int columnSpan, bool tellMissing)
{
    ETCustomer::instance()->addFieldMessages(m_page, m_layout, row, column, columnSpan, tellMissing);
}

QWidget* ETWizardScreen::findField(QWidget* parent, const QString& name)
{
    return ETCustomerWidgetHandler::findField(parent, name);
}

bool ETWizardScreen::fieldsValid()
{
    return ETCustomer::instance()->checkFields(m_page);
}

bool ETWizardScreen::fieldsUnchanged()
{
    return ETCustomer::instance()->fieldsUnchanged(m_page);
}

// Goes from the page to the shared customer record; loadFields goes the other way and replaces
// what the page shows.
void ETWizardScreen::storeFields()
{
    ETCustomer::instance()->storeFields(m_page);
}

void ETWizardScreen::loadFields()
{
    ETCustomer::instance()->loadFields(m_page);
}
