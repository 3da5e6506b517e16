#pragma once

#include "ETAddressManager.h"

#include <QDialog>
#include <QMap>
#include <QString>

class QTableWidget;

// The choice among the recently used addresses: a table with one row per
// address (the most recent first) and the buttons "Adresse laden" and
// "Abbrechen". Filling the table and the choice are plain operations; only
// chooseAddress runs the dialog, through the requester's answer source.
class ETShowRecentAddressesDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ETShowRecentAddressesDialog(QWidget* parent);
    ~ETShowRecentAddressesDialog() override;

    // Fills the table and runs the dialog modally; the chosen row (the
    // addresses in index order) or -1.
    int chooseAddress(const ETAddressManager::AddressList& list, bool britishLayout);
    // One row per address in index order, the columns of the layout; row 0
    // selected.
    void fillTable(const ETAddressManager::AddressList& list, bool britishLayout);

    QTableWidget* table() const { return m_table; }
    int chosenRow() const { return m_chosenRow; }
    // Column number -> field key, and back.
    QMap<int, QString> columnKeys() const { return m_columnKeys; }
    QMap<QString, int> keyColumns() const { return m_keyColumns; }

public slots:
    void selectAddressButtonClicked();
    void addressDoubleClicked(int row, int col);
    void cancelDialogButtonClicked();

protected:
    // Placed inside the screen, its window manager's frame included.
    void showEvent(QShowEvent* event) override;

private:
    QTableWidget* m_table = nullptr;
    int m_chosenRow = -1;
    QMap<int, QString> m_columnKeys;
    QMap<QString, int> m_keyColumns;
};
