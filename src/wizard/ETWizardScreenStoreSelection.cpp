/*
 * Offers the stores of a shared list, ETStore::stores(), as plain texts and passes the chosen text
 * on. Requests update that list and fillList() copies it into the widget, so callers run
 * requestStores() first and fillList() only when it succeeded. appropriate() decides whether the
 * page appears at all and, with a single outlet, selects the store itself. atShow() notes the text
 * that was current, and atNext() compares against it to see whether the user made a new choice
 * worth remembering. A store is identified on the page by its list text, which is turned back into
 * an id when one is needed.
 */
#include "ETWizardScreenStoreSelection.h"

#include "ETApplicationConfig.h"
#include "ETCustomer.h"
#include "ETFactory.h"
#include "ETNetworkingAction.h"
#include "ETNetworkingController.h"
#include "ETNetworkingFactory.h"
#include "ETOrderGroup.h"
#include "ETStore.h"
#include "ETWizard.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

ETWizardScreenStoreSelection::ETWizardScreenStoreSelection(ETWizard* wizard)
    : ETWizardScreenOrder(wizard)
{
    const int outlets = ETApplicationConfig::instance()->outlets();
    // Anything but 1 or 2 counts as many, so 0 outlets also gives the search page.
    m_mode = outlets == 1 ? One : outlets == 2 ? Few : Many;

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("storeSelectionPage"));
    auto* grid = new QGridLayout(page);
    grid->setSpacing(5);
    grid->setContentsMargins(15, 15, 15, 15);
    grid->setColumnStretch(5, 10);

    if (m_mode == Many) {
        grid->addWidget(new QLabel(page), 0, 0, 1, 5);
        auto* intro = new QLabel(
            tr("<qt>Sie können nun auswählen, wo Sie Ihre Bilder abholen wollen. Bitte geben Sie dazu einen Ort "
               "<em>oder</em> eine Postleitzahl an. Nach Drücken des Knopfes 'Suchen' wird nach Filialen in Ihrer "
               "Nähe gesucht. Für spätere Bestellung kann sich das Programm die aktuelle Auswahl als Ihre "
               "Lieblingsfiliale merken.</qt>"),
            page);
        intro->setWordWrap(true);
        grid->addWidget(intro, 1, 0, 1, 6);

        grid->addWidget(new QLabel(tr("PLZ"), page), 2, 0);
        m_zip = new QLineEdit(page);
        m_zip->setObjectName(QStringLiteral("postalcodeEdit"));
        grid->addWidget(m_zip, 2, 1);
        grid->addWidget(new QLabel(tr("Ort"), page), 2, 2);
        m_city = new QLineEdit(page);
        m_city->setObjectName(QStringLiteral("myCityEdit"));
        grid->addWidget(m_city, 2, 3);
        ETFactory buttons(nullptr);
        m_search = buttons.createPushButton(tr("Suchen"), page);
        m_search->setAutoDefault(true);
        grid->addWidget(m_search, 2, 4);

        m_remember = new QCheckBox(tr("Die gewählte Filiale merken"), page);
        m_remember->setChecked(true);
        grid->addWidget(m_remember, 5, 0, 1, 6);

        // Return in a field goes to "Suchen", which as the focused
        // auto-default button then takes the key.
        connect(m_zip, &QLineEdit::returnPressed, m_search, [this] { m_search->setFocus(Qt::OtherFocusReason); });
        connect(m_city, &QLineEdit::returnPressed, m_search, [this] { m_search->setFocus(Qt::OtherFocusReason); });
        connect(m_zip, &QLineEdit::textChanged, this, &ETWizardScreenStoreSelection::clearCityEdit);
        connect(m_city, &QLineEdit::textChanged, this, &ETWizardScreenStoreSelection::clearZipEdit);
        connect(m_search, &QPushButton::clicked, this, &ETWizardScreenStoreSelection::updateStoreList);
    }

    grid->addWidget(
        new QLabel(tr("Markieren Sie in der Auswahlliste die Filiale, wo Sie Ihren Auftrag abholen möchten."), page), 3,
        0, 1, 6);
    m_list = new QListWidget(page);
    m_list->setObjectName(QStringLiteral("storeList"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->addItem(noStoreText());
    // The placeholder becomes current before the selection signal is connected, so building the
    // page does not start a wizard check.
    m_list->setCurrentRow(0);
    grid->addWidget(m_list, 4, 0, 1, 6);
    if (wizard)
        connect(m_list, &QListWidget::itemSelectionChanged, wizard, qOverload<>(&ETWizard::checkIntegrity));

    setWidget(page);
    setLayout(grid);
}

ETWizardScreenStoreSelection::~ETWizardScreenStoreSelection() = default;

QString ETWizardScreenStoreSelection::noStoreText()
{
    return tr("keine Filiale");
}

void ETWizardScreenStoreSelection::fillList()
{
    m_list->clear();
    const QStringList texts = ETStore::listTexts(ETStore::stores());
    if (texts.isEmpty())
        m_list->addItem(noStoreText());
    else
        m_list->addItems(texts);
    // reset() drops the selection, so the row is chosen after it. The first row is the fallback
    // when no favourite is found below.
    m_list->reset();
    m_list->setCurrentRow(0);
    // The favourite, wherever the lab's list puts it.
    bool numbered = false;
    // An empty or non-numeric value leaves numbered false, and the lookup is skipped instead of
    // being run for id 0.
    const int favourite = ETCustomer::instance()->value(QStringLiteral("favorite_loc_id")).toInt(&numbered);
    if (const ETStore* store = numbered ? ETStore::storeById(ETStore::stores(), favourite) : nullptr) {
        // The favourite's row is found by its exact text; of two stores with equal texts the first
        // row wins.
        const QList<QListWidgetItem*> items = m_list->findItems(store->listText(), Qt::MatchExactly);
        if (!items.isEmpty())
            m_list->setCurrentItem(items.first());
    }
    m_list->repaint();
}

bool ETWizardScreenStoreSelection::requestStores(ETNetworkingAction* action)
{
    ETNetworkingController controller(action);
    return controller.execute();
}

QString ETWizardScreenStoreSelection::currentText() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item ? item->text() : QString();
}

void ETWizardScreenStoreSelection::updateStoreList()
{
    if (!m_zip || !m_city)
        return;
    ETNetworkingFactory factory(labSession());
    // Trimming makes a field that holds only blanks count as empty, so no request is sent for it.
    const QString zip = m_zip->text().trimmed();
    const QString city = m_city->text().trimmed();
    bool ok = true;
    if (!zip.isEmpty())
        ok = requestStores(factory.createLocationListByZipAction(0, zip));
    else if (!city.isEmpty())
        ok = requestStores(factory.createLocationListByCityAction(0, city));
    // After a failed request the list in view stays as it was, together with the user's selection.
    if (ok)
        fillList();
}

// The test for empty text stops the two fields from wiping each other: typing K into the city
// clears the postal code, whose change signal calls clearCityEdit() with an empty text, and the K
// stays.
void ETWizardScreenStoreSelection::clearZipEdit(const QString& text)
{
    if (m_zip && !text.isEmpty())
        m_zip->clear();
}

void ETWizardScreenStoreSelection::clearCityEdit(const QString& text)
{
    if (m_city && !text.isEmpty())
        m_city->clear();
}

bool ETWizardScreenStoreSelection::checkIntegrity()
{
    // No current row gives an empty text, and the placeholder is known by its text, so neither
    // counts as a store and the user cannot go on.
    const QString text = currentText().simplified();
    return !text.isEmpty() && text != noStoreText();
}

bool ETWizardScreenStoreSelection::appropriate()
{
    // Only a pick-up order of a logged-in customer, or a CD burnt here,
    // has a store.
    if (!isCDOrder() && !isOrderBranch())
        return false;
    if (ETOrderGroup::instance()->deliveryType() == 1)
        return false;
    if (m_mode != One)
        return true;
    // The one store is taken without asking: the complete list is fetched
    // once per wizard.
    if (!m_completeListRequested) {
        m_completeListRequested = true;
        ETNetworkingFactory factory(labSession());
        m_completeListLoaded = requestStores(factory.createLocationListAction(0));
    }
    // Runs on every call and not only after the fetch, because atNext() does not set the store for
    // a page that is never shown. If the fetch failed, the selection is emptied, so no earlier
    // store stays selected.
    if (m_completeListLoaded)
        ETStore::selectFirst();
    else
        ETStore::setSelectedText(QString());
    return false;
}

bool ETWizardScreenStoreSelection::atShow()
{
    ETCustomer* customer = ETCustomer::instance();
    const QString favourite = customer->value(QStringLiteral("favorite_loc_id"));
    ETNetworkingFactory factory(labSession());
    bool ok = true;
    if (m_mode == Many) {
        if (!favourite.isEmpty()) {
            ok = requestStores(factory.createLocationListByIdAction(0, favourite));
            if (ok)
                fillList();
        } else if (m_zip) {
            // This only fills the field in, and a new postal code also clears the city through
            // textChanged. The search itself waits until the user presses the button.
            m_zip->setText(customer->value(QStringLiteral("zip")));
        }
    } else {
        ok = requestStores(factory.createLocationListAction(0));
        if (ok)
            fillList();
    }
    // Taken after fillList() has chosen the favourite, so that leaving it as it stands does not
    // look like a new choice in atNext().
    m_shownText = currentText();
    return ok;
}

bool ETWizardScreenStoreSelection::atNext()
{
    const QString text = currentText();
    // The store is set before the checks below, because their early returns concern only the
    // favourite and the order needs its store in each case.
    ETStore::setSelectedText(text);
    // Example: the favourite with id 7 was preselected. Keeping it returns here, while choosing
    // the store with id 12 goes on, differs from 7 and is sent. With few stores there is no box,
    // so nothing is remembered.
    if (!m_remember || !m_remember->isChecked() || text == m_shownText)
        return true;
    ETCustomer* customer = ETCustomer::instance();
    const QString id = QString::number(ETStore::idOfText(ETStore::stores(), text));
    if (customer->value(QStringLiteral("favorite_loc_id")) == id)
        return true;
    // The request is given no store id, so the customer record gets the new one before the action
    // is created.
    customer->setValue(QStringLiteral("favorite_loc_id"), id);
    ETNetworkingFactory factory(labSession());
    ETNetworkingController controller(factory.createFavoriteStoreChangeAction(0));
    return controller.execute();
}
