/*
 * Shows saved addresses in a table and returns the row the user picked. chooseAddress fills the
 * table, runs the dialog and then reads m_chosenRow, which the button and double-click slots set
 * before they close it. The row number is the address's position in the list passed in, so rows
 * must keep the list's order; -1 means that none was chosen.
 */
#include "ETShowRecentAddressesDialog.h"

#include "ETAppearanceConfig.h"
#include "ETCountryRegistry.h"
#include "ETCustomerDescription.h"
#include "ETRequesterAnswerSource.h"
#include "ETWindowPlacement.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

namespace {

// The table's columns in the British and in the other layout.
QStringList recentAddressesDialogColumns(bool britishLayout)
{
    // The order here decides the column numbers: "zip" is column 7 in the British layout and 5 in
    // the other, which has no "city_part". A key added here also needs a label in
    // ETCustomerDescription, which supplies the header text.
    if (britishLayout)
        return {QStringLiteral("salutation"), QStringLiteral("firstname"), QStringLiteral("lastname"),
                QStringLiteral("company_name"), QStringLiteral("street"), QStringLiteral("city_part"),
                QStringLiteral("city"), QStringLiteral("zip"), QStringLiteral("state_province"),
                QStringLiteral("country"), QStringLiteral("cellularphone"), QStringLiteral("phone"),
                QStringLiteral("email")};
    return {QStringLiteral("salutation"), QStringLiteral("firstname"), QStringLiteral("lastname"),
            QStringLiteral("company_name"), QStringLiteral("street"), QStringLiteral("zip"),
            QStringLiteral("city"), QStringLiteral("country"), QStringLiteral("state_province"),
            QStringLiteral("cellularphone"), QStringLiteral("phone"), QStringLiteral("email")};
}

QPushButton* recentAddressesDialogButton(const QString& text)
{
    // Made without a parent; the dialog's grid takes it over when the button is added.
    auto* button = new QPushButton(text);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then press
    // one. Without focus they also leave the keyboard to the table.
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

} // namespace

ETShowRecentAddressesDialog::ETShowRecentAddressesDialog(QWidget* parent)
    : QDialog(parent)
{
    setModal(true);
    setWindowTitle(tr("zuletzt gespeicherte Adressen"));
    ETAppearanceConfig::instance()->applyBackground(this, 25);
    // Wide enough for the address columns, but never wider than the screen:
    // on a 1024 pixel screen "Abbrechen" at its right end lay out of reach.
    setMinimumSize(std::min(1100, ETWindowPlacement::room(this).width()), 300);
    ETWindowPlacement::keepOnScreen(this);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setSpacing(10);
    grid->addWidget(new QLabel(tr("Wählen Sie bitte eine Adresse, die geladen werden soll.")), 0, 0);

    m_table = new QTableWidget(this);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionsClickable(false);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_table, &QTableWidget::cellDoubleClicked, this, &ETShowRecentAddressesDialog::addressDoubleClicked);
    grid->addWidget(m_table, 1, 0);

    QPushButton* load = recentAddressesDialogButton(tr("Adresse laden"));
    connect(load, &QPushButton::clicked, this, &ETShowRecentAddressesDialog::selectAddressButtonClicked);
    grid->addWidget(load, 2, 0, Qt::AlignLeft);
    QPushButton* cancel = recentAddressesDialogButton(tr("Abbrechen"));
    connect(cancel, &QPushButton::clicked, this, &ETShowRecentAddressesDialog::cancelDialogButtonClicked);
    grid->addWidget(cancel, 2, 0, Qt::AlignRight);
}

ETShowRecentAddressesDialog::~ETShowRecentAddressesDialog() = default;

void ETShowRecentAddressesDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ETWindowPlacement::placeInside(this);
}

void ETShowRecentAddressesDialog::fillTable(const ETAddressManager::AddressList& list, bool britishLayout)
{
    // Both maps are rebuilt on each fill, as the layout may differ from the last one; a leftover
    // key would point to a wrong column.
    m_columnKeys.clear();
    m_keyColumns.clear();
    const QStringList columns = recentAddressesDialogColumns(britishLayout);
    for (int column = 0; column < columns.size(); ++column) {
        m_columnKeys.insert(column, columns.at(column));
        m_keyColumns.insert(columns.at(column), column);
    }

    // clear() drops items and headers but keeps the row count, so the rows are removed separately;
    // otherwise the new ones would be appended below empty old ones.
    m_table->clear();
    m_table->setRowCount(0);
    m_table->setColumnCount(int(columns.size()));
    for (int column = 0; column < columns.size(); ++column)
        m_table->setHorizontalHeaderItem(column, new QTableWidgetItem(ETCustomerDescription::label(columns.at(column))));

    for (auto address = list.cbegin(); address != list.cend(); ++address) {
        // Appending at the end makes the row equal to the address's position in the list, which is
        // what chooseAddress returns.
        const int row = m_table->rowCount();
        m_table->insertRow(row);
        for (auto field = address.value().cbegin(); field != address.value().cend(); ++field) {
            // Fields of the record that have no column in this layout are skipped.
            const int column = m_keyColumns.value(field.key(), -1);
            if (column < 0)
                continue;
            QString text = field.value();
            // The record keeps the state's id; the user knows its name.
            if (field.key() == QLatin1String("state_province"))
                text = ETCountryRegistry::instance()->stateNameOfId(text);
            auto* item = new QTableWidgetItem(text);
            // A double click loads the address, so it must not open a cell editor.
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            m_table->setItem(row, column, item);
        }
    }

    m_table->horizontalHeader()->setStretchLastSection(true);
    // Sizes are measured from the cells, so this has to follow the filling.
    m_table->resizeColumnsToContents();
    m_table->resizeRowsToContents();
    // With the first row current, "Adresse laden" works without a click in the table. An empty
    // table has no current row, and the button then yields -1, the same as a cancel.
    if (m_table->rowCount() > 0)
        m_table->selectRow(0);
}

int ETShowRecentAddressesDialog::chooseAddress(const ETAddressManager::AddressList& list, bool britishLayout)
{
    fillTable(list, britishLayout);
    // Reset before each run: a dialog closed by Escape or its title bar passes through neither
    // button slot and must not return the row of an earlier run.
    m_chosenRow = -1;
    ETRequesterAnswerSource::current()->execDialog(this);
    return m_chosenRow;
}

void ETShowRecentAddressesDialog::selectAddressButtonClicked()
{
    m_chosenRow = m_table->currentRow();
    accept();
}

void ETShowRecentAddressesDialog::addressDoubleClicked(int row, int)
{
    // Moves the table's current row to the clicked one first, so that the row is read the same way
    // as for the button.
    m_table->setCurrentCell(row, 0);
    m_chosenRow = m_table->currentRow();
    accept();
}

void ETShowRecentAddressesDialog::cancelDialogButtonClicked()
{
    m_chosenRow = -1;
    reject();
}
