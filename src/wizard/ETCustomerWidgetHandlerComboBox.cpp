/*
 * Fills a combo box from a fixed list or, for a state field, from the states of the current
 * billing country, and wires it to the customer and the form. A country choice goes out as a
 * signal of the customer, which the state boxes take up in fillProvinceValues. State boxes show
 * names but load and return ids, so both directions translate through the country remembered at
 * the last fill. Load the country before the state: a later change of country refills the list and
 * drops the chosen state.
 */
#include "ETCustomerWidgetHandlerComboBox.h"

#include "ETCountryRegistry.h"
#include "ETCustomer.h"

#include <QComboBox>
#include <QDebug>
#include <QMetaMethod>

ETCustomerWidgetHandlerComboBox::ETCustomerWidgetHandlerComboBox(ETCustomer* customer, QWidget* page,
                                                                 const QString& key, const QStringList& items,
                                                                 const QString& preset)
    : ETCustomerWidgetHandler(customer, page, key)
    , m_items(items)
    , m_preset(preset)
{
}

QWidget* ETCustomerWidgetHandlerComboBox::createWidget(QObject* receiver)
{
    auto* box = new QComboBox(page());
    box->setObjectName(key() + QStringLiteral("Edit"));
    box->addItems(m_items);
    // Runs before the connections below, so the preset itself reports no change. A preset that is
    // not in the list gives index -1, which leaves nothing selected.
    if (!m_preset.isEmpty())
        box->setCurrentIndex(box->findText(m_preset, Qt::MatchExactly | Qt::MatchCaseSensitive));
    if (key() == QLatin1String("country") || key() == QLatin1String("shipcountry")) {
        // Connected ahead of the form's check: Qt calls slots in the order of their connection, so
        // the fields that follow the country are up to date when checkIntegrity runs.
        if (key() == QLatin1String("country"))
            connect(box, &QComboBox::currentTextChanged, customer(), &ETCustomer::countryChanged);
        else
            connect(box, &QComboBox::currentTextChanged, customer(), &ETCustomer::shipCountryChanged);
        if (receiver) {
            // The forms share only the slot's name; a form that checks by
            // the changed text takes it too.
            const QMetaObject* meta = receiver->metaObject();
            int index = meta->indexOfSlot("checkIntegrity()");
            if (index < 0)
                index = meta->indexOfSlot("checkIntegrity(QString)");
            if (index >= 0)
                connect(box, QMetaMethod::fromSignal(&QComboBox::currentTextChanged), receiver, meta->method(index));
            else
                qWarning().noquote() << QStringLiteral("ETCustomerWidgetHandlerComboBox: %1 has no slot checkIntegrity()")
                                            .arg(QString::fromLatin1(meta->className()));
        }
    } else if (key() == QLatin1String("cardtype")) {
        connect(box, &QComboBox::currentTextChanged, customer(), &ETCustomer::creditcardChanged);
    }
    if (isStateField()) {
        // The box lists the billing country's states as long as it lives:
        // it owns this handler from here on.
        setParent(box);
        connect(customer(), &ETCustomer::countryChanged, this, &ETCustomerWidgetHandlerComboBox::fillProvinceValues);
        // The signal only tells of later changes, so the first list is filled by hand.
        fillProvinceValues(ETCountryRegistry::instance()->defaultCountryName());
    }
    return box;
}

void ETCustomerWidgetHandlerComboBox::fillProvinceValues(const QString& countryName)
{
    auto* box = qobject_cast<QComboBox*>(widget());
    if (!box)
        return;
    box->clear();
    box->addItems(ETCountryRegistry::instance()->stateNamesOfCountry(countryName));
    // Must change together with the items, since ids and names are translated by this country.
    m_stateCountry = countryName;
}

QString ETCustomerWidgetHandlerComboBox::stateNameOfId(const QString& id) const
{
    const ETCountryRegistry* registry = ETCountryRegistry::instance();
    // Before the first fill, or for a country the registry does not know, the lookup falls back to
    // the whole registry.
    const ETCountry* country = m_stateCountry.isNull() ? nullptr : registry->countryOfName(m_stateCountry);
    return country ? country->stateNameOfId(id) : registry->stateNameOfId(id);
}

QString ETCustomerWidgetHandlerComboBox::stateIdOfName(const QString& name) const
{
    const ETCountryRegistry* registry = ETCountryRegistry::instance();
    const ETCountry* country = m_stateCountry.isNull() ? nullptr : registry->countryOfName(m_stateCountry);
    return country ? country->stateIdOfName(name) : registry->stateIdOfName(name);
}

void ETCustomerWidgetHandlerComboBox::loadFromCustomer()
{
    auto* box = qobject_cast<QComboBox*>(widget());
    if (!box)
        return;
    QString text = customerValue();
    if (isStateField())
        text = stateNameOfId(text);
    // A stored text that is not in the list leaves the current selection as it is.
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        box->setCurrentIndex(index);
}

QString ETCustomerWidgetHandlerComboBox::value()
{
    auto* box = qobject_cast<QComboBox*>(widget());
    if (!box)
        return QString();
    if (isStateField())
        return stateIdOfName(box->currentText());
    return box->currentText();
}
