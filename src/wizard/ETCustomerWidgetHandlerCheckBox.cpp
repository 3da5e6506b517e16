/*
 * Builds a check box beside a wrapping text and carries its state to and from the customer record.
 * Filling the widget and reading it back both reach the box through widget() and cast it to a
 * check box, while createWidget returns the container around it.
 */
#include "ETCustomerWidgetHandlerCheckBox.h"

#include "ETCustomer.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>

ETCustomerWidgetHandlerCheckBox::ETCustomerWidgetHandlerCheckBox(ETCustomer* customer, QWidget* page,
                                                                 const QString& key, const QString& text)
    : ETCustomerWidgetHandler(customer, page, key)
    , m_text(text)
{
}

QWidget* ETCustomerWidgetHandlerCheckBox::createWidget(QObject*)
{
    auto* container = new QWidget(page());
    auto* layout = new QHBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* box = new QCheckBox(container);
    box->setObjectName(key() + QStringLiteral("Edit"));
    layout->addWidget(box, 0, Qt::AlignRight | Qt::AlignVCenter);
    auto* label = new QLabel(m_text, container);
    label->setWordWrap(true);
    layout->addWidget(label, 8, Qt::AlignVCenter);
    layout->addStretch(1);
    // Comes last, because loading needs the named box to exist already.
    loadFromCustomer();
    return container;
}

void ETCustomerWidgetHandlerCheckBox::loadFromCustomer()
{
    if (auto* box = qobject_cast<QCheckBox*>(widget())) {
        const QString stored = customerValue();
        // "yes" ticks the box too, but value() gives it back as "1"; other texts, the empty one
        // included, untick it.
        box->setChecked(stored == QLatin1String("1") || stored == QLatin1String("yes"));
    }
}

QString ETCustomerWidgetHandlerCheckBox::value()
{
    auto* box = qobject_cast<QCheckBox*>(widget());
    return box && box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}
