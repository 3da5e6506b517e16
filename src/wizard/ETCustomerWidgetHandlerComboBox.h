#pragma once

#include "ETCustomerWidgetHandler.h"

#include <QStringList>

// A customer field chosen from a list: salutations, countries, card types
// and states. The billing country box tells the record (and through it the
// postal code and both state boxes) which country was chosen, the delivery
// country box tells it the delivery postal code's country; a state box
// lists the chosen country's states by name while the record keeps the
// state's id.
class ETCustomerWidgetHandlerComboBox : public ETCustomerWidgetHandler
{
    Q_OBJECT

public:
    // The preset is selected when it is one of the items (exactly).
    ETCustomerWidgetHandlerComboBox(ETCustomer* customer, QWidget* page, const QString& key,
                                    const QStringList& items, const QString& preset);

    QWidget* createWidget(QObject* receiver) override;
    void loadFromCustomer() override;
    bool isValid() override { return true; }
    QString value() override;

public slots:
    // Replaces the items with the country's state names.
    void fillProvinceValues(const QString& countryName);

private:
    QStringList m_items;
    QString m_preset;
    // The country whose states the box lists; ids and names are looked up
    // there, since two countries may use the same state id or name.
    QString m_stateCountry;
    QString stateNameOfId(const QString& id) const;
    QString stateIdOfName(const QString& name) const;
};
