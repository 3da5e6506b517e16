/*
 * Keeps a short history of the customer's addresses in the settings store and puts a chosen one
 * back as the current address. The set of fields is fixed by the first setup, which also reads the
 * current address and the history. Rotation compares the address held in memory with the one the
 * store holds now, so a new address must be written to the store before rememberAddress is called.
 * Taking an old address back follows the same order and then refreshes the screen.
 */
#include "ETAddressManager.h"

#include "ETConfigGeneral.h"
#include "ETCustomer.h"
#include "ETCustomerDescription.h"
#include "ETShowRecentAddressesDialog.h"
#include "ETWizardScreen.h"

#include <QWidget>

namespace {

const QString addressManagerStoreGroup = QStringLiteral("customer_data/");
const QString addressManagerLastName = QStringLiteral("lastname");

// Account fields that are no part of an address.
bool addressManagerExcludedKey(const QString& key)
{
    static const QStringList excluded {QStringLiteral("accept_news_letter"), QStringLiteral("loyalty_id"),
                                       QStringLiteral("loyalty_type"), QStringLiteral("password"),
                                       QStringLiteral("securityA"), QStringLiteral("securityQ")};
    return excluded.contains(key);
}

} // namespace

ETAddressManager* ETAddressManager::instance()
{
    static ETAddressManager* manager = new ETAddressManager;
    return manager;
}

ETAddressManager::ETAddressManager() = default;

ETAddressManager::~ETAddressManager() = default;

QString ETAddressManager::listKey(int index, const QString& key)
{
    // Index 2 and key "city" give "customer_data/2.city"; the current address has no index and
    // sits at "customer_data/city".
    return addressManagerStoreGroup + QString::number(index) + QLatin1Char('.') + key;
}

void ETAddressManager::setup(ETWizardScreen* screen, QWidget* page, bool britishLayout)
{
    // Screen, page and layout are replaced by each call, but the field set stays the one found on
    // the first call's page.
    m_screen = screen;
    m_page = page;
    m_britishLayout = britishLayout;
    if (m_firstUse) {
        m_firstUse = false;
        initialise();
    }
}

void ETAddressManager::initialise()
{
    m_fields.clear();
    for (const QString& key : ETCustomerDescription::keysOfGroup(ETCustomerDescription::Account)) {
        if (addressManagerExcludedKey(key))
            continue;
        // Without a page no field is dropped here; with one, a field the form does not show is
        // left out of the addresses.
        if (m_page && !ETCustomer::instance()->hasWidget(m_page, key))
            continue;
        m_fields << key;
    }
    readCurrent();

    m_list.clear();
    // Without a current last name the stored history is not read and the list stays empty.
    if (m_current.value(addressManagerLastName).isEmpty())
        return;
    ETConfigGeneral* config = ETConfigGeneral::instance();
    config->openSettings();
    for (int index = 0; index < MaxAddresses; ++index) {
        // A hole ends the list, whatever lies behind it.
        if (!config->contains(listKey(index, addressManagerLastName)))
            break;
        Address address;
        for (const QString& key : std::as_const(m_fields))
            address.insert(key, config->stringValue(listKey(index, key), QString()));
        m_list.insert(index, address);
    }
    config->closeSettings();
}

void ETAddressManager::readCurrent()
{
    ETConfigGeneral* config = ETConfigGeneral::instance();
    config->openSettings();
    m_current.clear();
    for (const QString& key : std::as_const(m_fields))
        m_current.insert(key, config->stringValue(addressManagerStoreGroup + key, QString()));
    config->closeSettings();
}

bool ETAddressManager::sameAddress(const Address& stored, const Address& other)
{
    // The test runs one way: a field that only other has is ignored, and a field it lacks counts
    // as empty. A stored address without fields would match anything.
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        if (other.value(it.key()) != it.value())
            return false;
    }
    return true;
}

void ETAddressManager::rememberAddress()
{
    // The first address ever entered makes no entry.
    if (m_current.value(addressManagerLastName).isEmpty()) {
        readCurrent();
        return;
    }
    // m_current has to be set aside before readCurrent overwrites it from the store.
    m_previous = m_current;
    readCurrent();

    AddressList old = m_list;
    for (auto it = old.begin(); it != old.end();) {
        if (sameAddress(it.value(), m_previous))
            it = old.erase(it);
        else
            ++it;
    }
    AddressList fresh;
    fresh.insert(0, m_previous);
    for (auto it = old.begin(); it != old.end();) {
        if (sameAddress(it.value(), m_current))
            it = old.erase(it);
        else
            ++it;
    }
    // Kept entries are renumbered from 1 without gaps. With five old entries and no match, the
    // previous address takes 0, old 0 to 3 become 1 to 4, and old 4 is dropped.
    for (auto it = old.cbegin(); it != old.cend() && fresh.size() < MaxAddresses; ++it)
        fresh.insert(int(fresh.size()), it.value());
    m_list = fresh;
    saveList();
}

void ETAddressManager::saveList()
{
    // Every old entry goes first, so that no field of a dropped address
    // stays behind.
    ETConfigGeneral* config = ETConfigGeneral::instance();
    config->openSettings();
    for (int index = 0; index < MaxAddresses; ++index) {
        for (const QString& key : std::as_const(m_fields))
            config->remove(listKey(index, key));
    }
    for (auto it = m_list.cbegin(); it != m_list.cend(); ++it) {
        for (const QString& key : std::as_const(m_fields))
            config->setValue(listKey(it.key(), key), it.value().value(key));
    }
    config->closeSettings();
}

void ETAddressManager::showRecentButton(QWidget* button) const
{
    if (button)
        button->setVisible(!m_list.isEmpty());
}

void ETAddressManager::showRecentAddressesButtonClicked()
{
    ETShowRecentAddressesDialog dialog(nullptr);
    const int row = dialog.chooseAddress(m_list, m_britishLayout);
    // A row outside the list, such as a negative one, leaves everything unchanged.
    if (row < 0 || row >= m_list.size())
        return;
    // The table shows the entries in index order, one row each.
    takeAddress(m_list.keys().at(row));
}

bool ETAddressManager::takeAddress(int index)
{
    if (!m_list.contains(index))
        return false;
    const Address chosen = m_list.value(index);
    ETConfigGeneral* config = ETConfigGeneral::instance();
    config->openSettings();
    for (const QString& key : std::as_const(m_fields))
        config->setValue(addressManagerStoreGroup + key, chosen.value(key));
    // The settings are closed first because rememberAddress opens them itself; it then reads the
    // chosen address as the new current one.
    config->closeSettings();
    rememberAddress();
    // m_screen is a QPointer, so it is null once the screen has been destroyed.
    if (m_screen)
        m_screen->atShow();
    return true;
}
