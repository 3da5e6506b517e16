// The recently used addresses: which fields an address has, how the list
// rotates in the settings store when the customer saves an address (first
// address, a second one, the same twice, a sixth one, a hole in the stored
// list), the button that offers them, the dialog's table in both layouts,
// and taking an address back from the list or cancelling the choice.
#include "WizardTestScreen.h"
#include "WizardTestSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETAddressManager.h"
#include "ETConfigGeneral.h"
#include "ETPlatformIndependent.h"
#include "ETShowRecentAddressesDialog.h"
#include "ETWizard.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>

namespace {

// An address of the tests: the last name, and a city and street derived
// from it.
ETAddressManager::Address addressManagerTestAddress(const QString& lastName)
{
    // For "Erst" this gives lastname "Erst", city "Ort Erst" and street "Weg Erst", so a name
    // alone identifies an address and two different names differ in all three fields.
    return {{QStringLiteral("lastname"), lastName},
            {QStringLiteral("city"), QStringLiteral("Ort ") + lastName},
            {QStringLiteral("street"), QStringLiteral("Weg ") + lastName}};
}

// Removing the group key takes everything below "customer_data/" with it, both the customer's own
// record and the numbered list entries.
void addressManagerTestClearStore()
{
    ETConfigGeneral* config = ETConfigGeneral::instance();
    config->openSettings();
    config->settings()->remove(QStringLiteral("customer_data"));
    config->closeSettings();
}

// The customer record's own entries, as the record saves them (an empty
// last name writes nothing).
void addressManagerTestSaveCurrent(const QString& lastName)
{
    // Returning before the settings are opened leaves the store without a current last name, which
    // several rotation rows rely on.
    if (lastName.isEmpty())
        return;
    ETConfigGeneral* config = ETConfigGeneral::instance();
    config->openSettings();
    const ETAddressManager::Address address = addressManagerTestAddress(lastName);
    // The keys carry no index here: "customer_data/lastname" belongs to the current record, while
    // "customer_data/0.lastname" belongs to the list.
    for (auto it = address.cbegin(); it != address.cend(); ++it)
        config->setValue(QStringLiteral("customer_data/") + it.key(), it.value());
    config->closeSettings();
}

// List entries 0 to n - 1; an empty name leaves a hole.
void addressManagerTestSeedList(const QStringList& lastNames)
{
    ETConfigGeneral* config = ETConfigGeneral::instance();
    config->openSettings();
    for (int index = 0; index < lastNames.size(); ++index) {
        // The index still advances past an empty name, so {"A0", "", "A2"} writes the entries 0
        // and 2 and nothing at all for 1.
        if (lastNames.at(index).isEmpty())
            continue;
        const ETAddressManager::Address address = addressManagerTestAddress(lastNames.at(index));
        for (auto it = address.cbegin(); it != address.cend(); ++it)
            config->setValue(QStringLiteral("customer_data/%1.%2").arg(index).arg(it.key()), it.value());
    }
    config->closeSettings();
}

// The stored list's last names from index 0 up to the first missing one.
QStringList addressManagerTestStoredList()
{
    QStringList names;
    ETConfigGeneral* config = ETConfigGeneral::instance();
    config->openSettings();
    // Counting stops at the first index without a last name, so entries behind a gap stay
    // invisible here. Leftovers at index 5 and up are looked for by
    // addressManagerTestKeysAboveFour() instead.
    for (int index = 0; config->contains(QStringLiteral("customer_data/%1.lastname").arg(index)); ++index)
        names << config->stringValue(QStringLiteral("customer_data/%1.lastname").arg(index), QString());
    config->closeSettings();
    return names;
}

// Every stored key with an index of 5 or more.
QStringList addressManagerTestKeysAboveFour()
{
    QStringList keys;
    ETConfigGeneral* config = ETConfigGeneral::instance();
    config->openSettings();
    // The key list is a copy, so the settings can be closed before it is examined.
    const QStringList all = config->settings()->allKeys();
    config->closeSettings();
    for (const QString& key : all) {
        if (!key.startsWith(QLatin1String("customer_data/")))
            continue;
        // 14 is the length of "customer_data/", which leaves "5.street" for a list entry or
        // "street" for the current record.
        const QString rest = key.mid(14);
        const qsizetype dot = rest.indexOf(QLatin1Char('.'));
        bool number = false;
        // "5.street" has its dot at 1 and yields 5, so it is reported. "street" has no dot and
        // yields -1, and a non-numeric prefix leaves number false; both are passed over.
        const int index = dot > 0 ? rest.left(dot).toInt(&number) : -1;
        if (number && index > 4)
            keys << key;
    }
    return keys;
}

QString addressManagerTestStored(const QString& key)
{
    ETConfigGeneral* config = ETConfigGeneral::instance();
    config->openSettings();
    const QString value = config->stringValue(key, QStringLiteral("<none>"));
    config->closeSettings();
    return value;
}

// Reduces addresses to their last names in list order, so that an in-memory list can be compared
// with a plain QStringList; an address without the field shows up as an empty string.
QStringList addressManagerTestLastNames(const ETAddressManager::AddressList& list)
{
    QStringList names;
    for (const ETAddressManager::Address& address : list)
        names << address.value(QStringLiteral("lastname"));
    return names;
}

} // namespace

// Each case starts from an empty customer record, writes what it needs straight into the settings
// store and only then sets up a fresh manager. Results are checked on two sides, in the manager's
// own list and in the store read back through the helpers, because the two can differ. The cases
// that take an address also need a wizard with a recording screen, whose log shows whether the
// address was displayed again.
class TestAddressManager : public QObject
{
    Q_OBJECT

    QString m_resources;

private slots:
    // Qt Test runs no test function when this one fails, so the cases below can count on the
    // forms' resource folder being in place.
    void initTestCase()
    {
        m_resources = WizardTest::setUpFormResources();
        QVERIFY(!m_resources.isEmpty());
    }

    // Qt Test calls this before every test function and also before every data row, so no row sees
    // addresses left by the one before it.
    void init() { addressManagerTestClearStore(); }

    void addressFieldsLeaveOutAccountData()
    {
        ETAddressManager manager;
        manager.setup(nullptr, nullptr, false);
        const QStringList fields = manager.addressFields();
        for (const char* key : {"password", "securityQ", "securityA", "loyalty_id", "loyalty_type", "accept_news_letter"})
            QVERIFY2(!fields.contains(QString::fromLatin1(key)), key);
        for (const char* key : {"lastname", "street", "zip", "city", "country", "state_province", "email"})
            QVERIFY2(fields.contains(QString::fromLatin1(key)), key);
    }

    // With a page, only fields with a widget on it; later setups keep them.
    void addressFieldsFollowThePage()
    {
        // The widgets are created with city first, yet the expected order is lastname, city: the
        // field order does not follow the page. The password stays out although it has a widget.
        QWidget page;
        for (const char* name : {"cityEdit", "lastnameEdit", "passwordEdit"})
            (new QLineEdit(&page))->setObjectName(QString::fromLatin1(name));
        ETAddressManager manager;
        manager.setup(nullptr, &page, false);
        QCOMPARE(manager.addressFields(), (QStringList{"lastname", "city"}));
        // Neither the missing page nor the changed last argument brings back the full field list.
        manager.setup(nullptr, nullptr, true);
        QCOMPARE(manager.addressFields(), (QStringList{"lastname", "city"}));
    }

    // "current" is the record saved before setup, "stored" the seeded list and "loaded" what the
    // manager must hold after setup. "saves" are the names then saved one after another, and
    // "expected" is the list left in the store.
    void rotation_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("loaded");
        QTest::addColumn<QStringList>("saves");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("the first address makes no entry") << QString() << QStringList() << QStringList()
                                                          << QStringList{"Erst"} << QStringList();
        // Saving "Erst" finds no earlier address to keep. Saving "Zweit" then moves "Erst" to
        // index 0, while "Zweit" itself is only the current record.
        QTest::newRow("a second address puts the first at 0")
            << QString() << QStringList() << QStringList() << QStringList{"Erst", "Zweit"} << QStringList{"Erst"};
        QTest::newRow("the same address twice is kept once")
            << QStringLiteral("Gleich") << QStringList() << QStringList() << QStringList{"Gleich", "Gleich"}
            << QStringList{"Gleich"};
        // "Neu" was current and goes to 0, "Alt" becomes current and leaves the list, and "Uralt"
        // keeps index 1.
        QTest::newRow("going back to a listed address takes it out of the list")
            << QStringLiteral("Neu") << QStringList{"Alt", "Uralt"} << QStringList{"Alt", "Uralt"}
            << QStringList{"Alt"} << QStringList{"Neu", "Uralt"};
        // "Jetzt" takes index 0, A0 to A3 each move up by one, and A4 would get index 5, beyond
        // the five places 0 to 4.
        QTest::newRow("a sixth address drops the oldest")
            << QStringLiteral("Jetzt") << QStringList{"A0", "A1", "A2", "A3", "A4"}
            << QStringList{"A0", "A1", "A2", "A3", "A4"} << QStringList{"Neu"}
            << QStringList{"Jetzt", "A0", "A1", "A2", "A3"};
        // Only A0 is loaded. After the save the list ends at index 1, so the old fields of A2 at
        // index 2 must be gone too, which the street check at the end of rotation() verifies.
        QTest::newRow("a hole ends the stored list")
            << QStringLiteral("Jetzt") << QStringList{"A0", "", "A2", "A3", "A4"} << QStringList{"A0"}
            << QStringList{"Neu"} << QStringList{"Jetzt", "A0"};
        // The seeded entries are neither loaded nor deleted, so the manager's list is empty while
        // the store still holds both.
        QTest::newRow("no list without a current last name")
            << QString() << QStringList{"A0", "A1"} << QStringList() << QStringList() << QStringList{"A0", "A1"};
    }
    void rotation()
    {
        QFETCH(QString, current);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, loaded);
        QFETCH(QStringList, saves);
        QFETCH(QStringList, expected);
        // Record and list have to be in the store before setup(), since the next comparison
        // expects the manager to know them right after it.
        addressManagerTestSaveCurrent(current);
        addressManagerTestSeedList(stored);
        ETAddressManager manager;
        manager.setup(nullptr, nullptr, false);
        QCOMPARE(addressManagerTestLastNames(manager.addresses()), loaded);
        for (const QString& name : std::as_const(saves)) {
            // The record is written first because rememberAddress() takes no argument: the store
            // is the only way the new name reaches the manager.
            addressManagerTestSaveCurrent(name);
            manager.rememberAddress();
        }
        QCOMPARE(addressManagerTestStoredList(), expected);
        // Without a save the two lists may differ: in the last row the store holds A0 and A1 while
        // the manager holds nothing.
        if (!saves.isEmpty())
            QCOMPARE(addressManagerTestLastNames(manager.addresses()), expected);
        // A stray sixth entry needs its own check when a gap comes before it, as the stored list
        // above is read only up to the first gap.
        QCOMPARE(addressManagerTestKeysAboveFour(), QStringList());
        // A dropped address leaves no field behind.
        if (expected.size() < 5 && !saves.isEmpty())
            QCOMPARE(addressManagerTestStored(QStringLiteral("customer_data/%1.street").arg(expected.size())),
                     QStringLiteral("<none>"));
    }

    void buttonOnlyWithAddresses()
    {
        QPushButton button;
        // The button is visible before the manager sees it, so the check below proves that
        // showRecentButton() hid it.
        button.show();
        ETAddressManager empty;
        empty.setup(nullptr, nullptr, false);
        empty.showRecentButton(&button);
        QVERIFY(!button.isVisible());

        // Both writes are needed: without a current last name the seeded list would not be loaded
        // and the button would stay hidden.
        addressManagerTestSaveCurrent(QStringLiteral("Jetzt"));
        addressManagerTestSeedList({QStringLiteral("Vorher")});
        ETAddressManager filled;
        filled.setup(nullptr, nullptr, false);
        filled.showRecentButton(&button);
        QVERIFY(button.isVisible());
    }

    void dialogTable_data()
    {
        QTest::addColumn<bool>("british");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("other layout") << false
                                      << QStringList{"salutation", "firstname", "lastname", "company_name", "street",
                                                     "zip", "city", "country", "state_province", "cellularphone",
                                                     "phone", "email"};
        // This layout has 13 columns instead of 12: city_part is added, zip follows city, and
        // country comes after state_province.
        QTest::newRow("British layout") << true
                                        << QStringList{"salutation", "firstname", "lastname", "company_name",
                                                       "street", "city_part", "city", "zip", "state_province",
                                                       "country", "cellularphone", "phone", "email"};
    }
    void dialogTable()
    {
        QFETCH(bool, british);
        QFETCH(QStringList, columns);
        ETAddressManager::AddressList list;
        // The title has no column in either layout and city_part has one only in the British
        // layout, so this address checks that fields without a column are dropped.
        list.insert(0, {{"lastname", "Muster"}, {"title", "Dr."}, {"state_province", "BY"}, {"city_part", "Nord"},
                        {"zip", "12345"}});
        list.insert(1, {{"lastname", "Beispiel"}, {"city", "Bonn"}});
        // The override has to be set before the constructor runs; the empty list after it keeps
        // the width of 1600 from reaching later tests.
        ETPlatformIndependent::setScreenWidthsOverride({1600});
        ETShowRecentAddressesDialog dialog(nullptr);
        ETPlatformIndependent::setScreenWidthsOverride({});
        QVERIFY(dialog.minimumWidth() >= 1100 && dialog.minimumHeight() >= 300);
        dialog.fillTable(list, british);
        QTableWidget* table = dialog.table();
        QCOMPARE(table->columnCount(), int(columns.size()));
        QCOMPARE(table->rowCount(), 2);
        // Both lookups are checked for each column, from column to key and from key to column, so
        // they must be exact inverses.
        for (int column = 0; column < columns.size(); ++column) {
            QCOMPARE(dialog.columnKeys().value(column), columns.at(column));
            QCOMPARE(dialog.keyColumns().value(columns.at(column)), column);
        }
        QVERIFY(!dialog.keyColumns().contains(QStringLiteral("title")));
        QCOMPARE(table->horizontalHeaderItem(int(columns.indexOf("street")))->text(), QStringLiteral("Straße, Hausnummer"));
        QCOMPARE(table->item(0, int(columns.indexOf("lastname")))->text(), QStringLiteral("Muster"));
        // The address stores the code "BY", but the cell shows the state's name, so cell text
        // cannot be taken as the stored value.
        QCOMPARE(table->item(0, int(columns.indexOf("state_province")))->text(), QStringLiteral("Bayern"));
        QCOMPARE(table->item(1, int(columns.indexOf("city")))->text(), QStringLiteral("Bonn"));
        QVERIFY(!(table->item(0, 0) && table->item(0, 0)->text() == QLatin1String("Dr.")));
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int column = 0; column < table->columnCount(); ++column) {
                // Cells may have no item, as an address need not fill every column; only existing
                // items are checked.
                if (QTableWidgetItem* item = table->item(row, column)) {
                    QVERIFY(item->text() != QLatin1String("Dr."));
                    QVERIFY(!(item->flags() & Qt::ItemIsEditable));
                }
            }
        }
        // In the other layout indexOf() gives -1, for which item() returns null, so the comparison
        // becomes false with false.
        QCOMPARE(table->item(0, int(columns.indexOf("city_part"))) != nullptr, british);
        QCOMPARE(table->currentRow(), 0);
        QVERIFY(!table->horizontalHeader()->sectionsClickable());
        QVERIFY(table->verticalHeader()->isHidden());
        QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);

        // The arguments are row and column. Only the row counts for the choice, and cancelling
        // afterwards resets it to -1.
        dialog.addressDoubleClicked(1, 3);
        QCOMPARE(dialog.chosenRow(), 1);
        dialog.cancelDialogButtonClicked();
        QCOMPARE(dialog.chosenRow(), -1);
    }

    // On a screen narrower than the table wants, the dialog with a window
    // manager's frame still fits, so that "Abbrechen" at its right end can
    // be reached.
    void dialogFitsANarrowScreen()
    {
        ETPlatformIndependent::setScreenWidthsOverride({1024});
        ETShowRecentAddressesDialog dialog(nullptr);
        ETPlatformIndependent::setScreenWidthsOverride({});
        // The 12 pixels stand for the window frame, so the minimum width may be 1012 at most, less
        // than the 1100 demanded on the wide screen.
        QVERIFY2(dialog.minimumWidth() + 12 <= 1024, qPrintable(QString::number(dialog.minimumWidth())));
        QVERIFY(dialog.minimumHeight() >= 300);
    }

    // Address 1 becomes the customer's, the one shown before goes to 0, the
    // chosen one leaves the list, and the screen shows the address again.
    void takingAnAddress()
    {
        addressManagerTestSaveCurrent(QStringLiteral("Jetzt"));
        addressManagerTestSeedList({QStringLiteral("A0"), QStringLiteral("A1"), QStringLiteral("A2")});
        ETWizard wizard;
        auto* screen = new WizardTest::Screen(&wizard, QStringLiteral("address"));
        wizard.addScreen(screen);
        ETAddressManager manager;
        manager.setup(screen, nullptr, false);
        // Starting from A0, A1, A2 with "Jetzt" current, "Jetzt" goes to 0, A0 moves into the
        // place A1 left, and A2 stays at 2. The list keeps its length of three.
        QVERIFY(manager.takeAddress(1));
        QCOMPARE(addressManagerTestStored(QStringLiteral("customer_data/lastname")), QStringLiteral("A1"));
        QCOMPARE(addressManagerTestStored(QStringLiteral("customer_data/city")), QStringLiteral("Ort A1"));
        QCOMPARE(addressManagerTestStoredList(), (QStringList{"Jetzt", "A0", "A2"}));
        QCOMPARE(manager.currentAddress().value(QStringLiteral("lastname")), QStringLiteral("A1"));
        QCOMPARE(screen->count(QStringLiteral("atShow")), 1);
        // The list has three entries, so index 7 is out of range and must be refused with false.
        QVERIFY(!manager.takeAddress(7));
    }

    // Through the dialog: "Adresse laden" takes the selected row (0);
    // cancelling changes nothing.
    void choosingInTheDialog()
    {
        addressManagerTestSaveCurrent(QStringLiteral("Jetzt"));
        addressManagerTestSeedList({QStringLiteral("A0"), QStringLiteral("A1")});
        ETWizard wizard;
        auto* screen = new WizardTest::Screen(&wizard, QStringLiteral("address"));
        wizard.addScreen(screen);
        ETAddressManager manager;
        manager.setup(screen, nullptr, false);

        ZelkScriptedRequester scripted;
        // The answer is queued before the slot is called, because the dialog has already been
        // answered by the time the slot returns.
        scripted << ZelkScriptedRequester::Answer::escapeKey();
        manager.showRecentAddressesButtonClicked();
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("zuletzt gespeicherte Adressen"));
        QVERIFY(scripted.lastRequest().text.contains(QStringLiteral("Wählen Sie bitte eine Adresse, die geladen werden soll.")));
        QCOMPARE(addressManagerTestStored(QStringLiteral("customer_data/lastname")), QStringLiteral("Jetzt"));
        QCOMPARE(addressManagerTestStoredList(), (QStringList{"A0", "A1"}));
        QCOMPARE(screen->count(QStringLiteral("atShow")), 0);

        // No row is selected by the script, so this relies on row 0 being the current one when the
        // dialog opens.
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Adresse laden"));
        manager.showRecentAddressesButtonClicked();
        QCOMPARE(addressManagerTestStored(QStringLiteral("customer_data/lastname")), QStringLiteral("A0"));
        QCOMPARE(addressManagerTestStoredList(), (QStringList{"Jetzt", "A1"}));
        // The log runs on from the cancelled round, where the count was 0, so the one call comes
        // from loading the address.
        QCOMPARE(screen->count(QStringLiteral("atShow")), 1);
        QVERIFY(scripted.errors().isEmpty());
    }
};

ZELK_TEST_MAIN(TestAddressManager)
#include "tst_addressmanager.moc"
