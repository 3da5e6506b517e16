#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class ETWizardScreen;
class QWidget;

// The customer's recently used billing addresses on the CD-burn path: up to
// five earlier addresses kept in the settings store next to the customer
// record's own entries ("customer_data/<index>.<key>", index 0 the most
// recent). Whenever the address screen saves a new address the list
// rotates; the user can take one of them back through the recent-addresses
// dialog, which makes it the customer's address and refreshes the screen.
// Only address fields are kept: no password, security question or answer,
// loyalty data, newsletter consent, card or bank data.
class ETAddressManager : public QObject
{
    Q_OBJECT

public:
    // One address: field key -> value.
    using Address = QMap<QString, QString>;
    // Index (0 the most recent) -> address.
    using AddressList = QMap<int, Address>;

    static constexpr int MaxAddresses = 5;

    // The program's manager, created on first use and never destroyed.
    static ETAddressManager* instance();

    // A manager that has not met its screen yet (the program uses
    // instance()).
    ETAddressManager();
    ~ETAddressManager() override;

    // Remembers the screen to refresh after a choice, the page holding the
    // address widgets and the layout of the dialog; the first call also
    // fixes the address fields (those with a widget on the page) and reads
    // the current address and the list from the store.
    void setup(ETWizardScreen* screen, QWidget* page, bool britishLayout);
    // After the customer record saved a new address into the store: the
    // address shown before goes to the front of the list, the new one leaves
    // it, the list keeps at most five and is written back. The first address
    // ever saved makes no entry.
    void rememberAddress();
    // Shows the button exactly when the list holds an address.
    void showRecentButton(QWidget* button) const;

    // The chosen list entry (by index) becomes the customer's address in
    // the store, the list rotates as in rememberAddress, and the screen
    // shows it. False for an index that is not in the list.
    bool takeAddress(int index);

    QStringList addressFields() const { return m_fields; }
    Address currentAddress() const { return m_current; }
    AddressList addresses() const { return m_list; }
    // Same address: every field of stored has the same value in other.
    static bool sameAddress(const Address& stored, const Address& other);

public slots:
    // Lets the user choose an address in the dialog and takes it.
    void showRecentAddressesButtonClicked();

private:
    void initialise();
    // The current address from the customer record's entries of the store.
    void readCurrent();
    void saveList();
    static QString listKey(int index, const QString& key);

    QStringList m_fields;
    Address m_current;
    Address m_previous;
    AddressList m_list;
    QPointer<ETWizardScreen> m_screen;
    QPointer<QWidget> m_page;
    bool m_britishLayout = false;
    bool m_firstUse = true;
};
