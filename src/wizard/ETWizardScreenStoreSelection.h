#pragma once

#include "ETWizardScreenOrder.h"

#include <QString>

class ETNetworkingAction;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// The wizard page on which the user chooses the store ("Filiale") where the
// order is picked up. The stores come from the lab's location list into
// the program's store list (ETStore); the chosen store's list text becomes
// the selected store. How the page works follows the edition's number of
// outlets: with one store the page is never shown and that store is taken;
// with a few the page lists all of them; with many the user searches by
// postal code or city, and may have the choice remembered as the
// customer's favourite store, which is then sent to the lab. Whenever the
// list holds the favourite store, that one is chosen, wherever the lab's
// list puts it. Orders sent by post, and orders without login or CD, have
// no store.
class ETWizardScreenStoreSelection : public ETWizardScreenOrder
{
    Q_OBJECT

public:
    // The application configuration's outlets.
    enum Mode { One = 1, Few = 2, Many = 3 };

    explicit ETWizardScreenStoreSelection(ETWizard* wizard);
    ~ETWizardScreenStoreSelection() override;

    bool checkIntegrity() override;
    bool atNext() override;
    bool atShow() override;
    bool appropriate() override;

    Mode mode() const { return m_mode; }
    // The parts of the page (the search fields, the button and the box only
    // with many stores, else null), for tests.
    QListWidget* storeListWidget() const { return m_list; }
    QLineEdit* zipEdit() const { return m_zip; }
    QLineEdit* cityEdit() const { return m_city; }
    QPushButton* searchButton() const { return m_search; }
    QCheckBox* rememberBox() const { return m_remember; }
    // The list's entry when no store is known.
    static QString noStoreText();

public slots:
    // "Suchen": asks the lab for the stores of the postal code, else of the
    // city, and shows them; with both fields empty it shows the stores
    // already known.
    void updateStoreList();
    // A text typed into the city field empties the postal-code field, and
    // the other way round; clearing a field leaves the other alone.
    void clearZipEdit(const QString& text);
    void clearCityEdit(const QString& text);

private:
    // Shows the program's store list, or "keine Filiale" when it is empty,
    // with the customer's favourite store current, else the first entry.
    void fillList();
    // Runs a location list request; true when it succeeded.
    bool requestStores(ETNetworkingAction* action);
    QString currentText() const;

    Mode m_mode = Many;
    QListWidget* m_list = nullptr;
    QLineEdit* m_zip = nullptr;
    QLineEdit* m_city = nullptr;
    QPushButton* m_search = nullptr;
    QCheckBox* m_remember = nullptr;
    // Mode one: whether the complete list was asked for, and got.
    bool m_completeListRequested = false;
    bool m_completeListLoaded = false;
    // The list text current when the page was shown.
    QString m_shownText;
};
