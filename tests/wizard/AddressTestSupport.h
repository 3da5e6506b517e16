// Set-up shared by the address, registration, shipping and bank-account
// screen tests: a customer configuration with the mandatory address fields
// and chosen sign-on options, where a field sits in a screen's grid, and a
// lab reply read from a fixture.
#pragma once

#include "WizardTestSupport.h"
#include "ZelkTest.h"

#include "ETConfigGeneral.h"
#include "ETWizardScreen.h"

#include <QByteArray>
#include <QGridLayout>
#include <QPoint>
#include <QWidget>

namespace AddressTest {

// "customer.xml": names, street, zip, city, country, e-mail, password and
// the bank account are mandatory, Deutschland is the primary country;
// further elements (sign-on options, "modify") as given.
inline bool useCustomerConfig(const QString& resources, const QByteArray& elements)
{
    return WizardTest::useCustomerConfig(
        resources,
        "<customerconfig><customer>"
        "<mustfield>salutation</mustfield><mustfield>firstname</mustfield><mustfield>lastname</mustfield>"
        "<mustfield>street</mustfield><mustfield>zip</mustfield><mustfield>city</mustfield>"
        "<mustfield>country</mustfield><mustfield>email</mustfield><mustfield>password</mustfield>"
        "<mustfield>shiplastname</mustfield><mustfield>shipstreet</mustfield><mustfield>shipcity</mustfield>"
        "<mustfield>accountowner</mustfield><mustfield>account</mustfield>"
        "</customer><countries primaryCountry=\"DE\"/>"
            + elements + "</customerconfig>");
}

// The (row, column) of a widget in the grid; (-1, -1) when it is not there.
inline QPoint cellOf(QGridLayout* grid, QWidget* widget)
{
    const int index = widget ? grid->indexOf(widget) : -1;
    if (index < 0)
        return QPoint(-1, -1);
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    return QPoint(row, column);
}

// The cell of the key's label, (-1, -1) when the page has none; a field
// whose entry widget does not sit one column right of its label answers
// (-2, -2).
inline QPoint fieldCell(const ETWizardScreen& screen, const QString& key)
{
    QWidget* label = screen.widget()->findChild<QWidget*>(key + QStringLiteral("Description"));
    QWidget* edit = screen.widget()->findChild<QWidget*>(key + QStringLiteral("Edit"));
    const QPoint labelCell = cellOf(screen.layout(), label);
    if (labelCell.x() < 0)
        return labelCell;
    // A check box sits in a container of its own.
    while (edit && edit->parentWidget() != screen.widget())
        edit = edit->parentWidget();
    const QPoint editCell = cellOf(screen.layout(), edit);
    if (editCell != QPoint(labelCell.x(), labelCell.y() + 1))
        return QPoint(-2, -2);
    return labelCell;
}

// Removes the customer record's entries and the recent addresses.
inline void clearStoredCustomer()
{
    ETConfigGeneral* config = ETConfigGeneral::instance();
    config->openSettings();
    config->settings()->remove(QStringLiteral("customer_data"));
    config->closeSettings();
}

inline QString stored(const QString& key)
{
    ETConfigGeneral* config = ETConfigGeneral::instance();
    config->openSettings();
    const QString value = config->stringValue(key, QStringLiteral("<none>"));
    config->closeSettings();
    return value;
}

inline void store(const QString& key, const QString& value)
{
    ETConfigGeneral* config = ETConfigGeneral::instance();
    config->openSettings();
    config->setValue(key, value);
    config->closeSettings();
}

// The content of a reply fixture of tests/fixtures/wizard/customer, as the
// lab sends it inside its answer.
inline QByteArray replyContent(const QString& fixture)
{
    const QByteArray text = ZelkTest::readFile(ZelkTest::fixture(QStringLiteral("wizard/customer/") + fixture));
    const qsizetype start = text.indexOf("<content>");
    const qsizetype end = text.indexOf("</content>");
    if (start < 0 || end < 0)
        return QByteArray();
    return text.mid(start + 9, end - start - 9);
}

} // namespace AddressTest
