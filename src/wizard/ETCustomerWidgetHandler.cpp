/*
 * Implements what the field handlers have in common and leaves building, showing and validating
 * the widget to subclasses. The widget is searched for anew at each use, so one that is created
 * late or deleted is handled without a stale pointer.
 */
#include "ETCustomerWidgetHandler.h"

#include "ETCustomer.h"

#include <QWidget>

ETCustomerWidgetHandler::ETCustomerWidgetHandler(ETCustomer* customer, QWidget* page, const QString& key)
    : m_customer(customer)
    , m_page(page)
    , m_key(key)
{
}

ETCustomerWidgetHandler::~ETCustomerWidgetHandler() = default;

QWidget* ETCustomerWidgetHandler::findField(QWidget* parent, const QString& name)
{
    if (!parent)
        return nullptr;
    // Children also include layouts and other non-widgets, which are skipped. A match nested in
    // the first child wins over the second child itself.
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget)
            continue;
        if (widget->objectName() == name)
            return widget;
        if (QWidget* found = findField(widget, name))
            return found;
    }
    return nullptr;
}

QWidget* ETCustomerWidgetHandler::widget() const
{
    return findField(m_page, m_key + QStringLiteral("Edit"));
}

void ETCustomerWidgetHandler::storeToCustomer()
{
    // Without a widget the record keeps its value instead of being overwritten.
    if (widget())
        m_customer->setValue(m_key, value());
}

QString ETCustomerWidgetHandler::customerValue() const
{
    return m_customer->value(m_key);
}

bool ETCustomerWidgetHandler::isUnchanged()
{
    if (!widget())
        return true;
    return value() + QString() == customerValue() + QString();
}

QString ETCustomerWidgetHandler::message()
{
    return QString();
}

bool ETCustomerWidgetHandler::isStateField() const
{
    return m_key == QLatin1String("state_province") || m_key == QLatin1String("shipstate_province");
}

void ETCustomerWidgetHandler::setRegExpForCountry(const QString&)
{
}
