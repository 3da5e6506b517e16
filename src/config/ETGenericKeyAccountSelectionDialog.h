#pragma once

#include "ETGenericKeyAccount.h"
#include "ETOrderSource.h"

#include <QDialog>
#include <QModelIndex>

class ETGenericKeyAccountListModel;
class QComboBox;
class QLabel;
class QListView;
class QPushButton;
class QWidget;

// Shows the retail partners as logos with their descriptions: a selection
// dialog ("Ok", "Zurück") that tells the current partner, or a plain list of
// the partners that take an order CD.
class ETGenericKeyAccountSelectionDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ETGenericKeyAccountSelectionDialog(QWidget* parent = nullptr);
    ~ETGenericKeyAccountSelectionDialog() override;

    ETGenericKeyAccount* selectedPartner() const { return m_selectedPartner; }
    ETGenericKeyAccountListModel* model() const { return m_model; }
    QListView* listView() const { return m_listView; }
    QLabel* textLabel() const { return m_textLabel; }
    QLabel* logoLabel() const { return m_logoLabel; }
    QWidget* filterBox() const { return m_filterBox; }
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* backButton() const { return m_backButton; }

public slots:
    // Keeps the list as all partners and shows it.
    void setPartners(const ETGenericKeyAccountList& partners);
    // Shows the partners that offer the order source, in list order.
    ETGenericKeyAccountList filterKeyAccounts(ETOrderSource orderSource);
    // The filter box's choice: 0 all, 1 CD at a shop, 2 online with
    // collection at a store, 3 online by mail.
    void filterKeyAccounts(int choice);
    void hideFilterBox();
    // false turns the dialog into a plain list without selection.
    void setIsSelectionDialog(bool isSelectionDialog = true);
    void setCurrentKeyaccount(ETGenericKeyAccount* partner);
    void setCurrentKeyaccount(const QModelIndex& index);
    void handleDoubleClick();
    void okPressed();
    void cancelPressed();

private:
    bool selectionEnabled() const;
    void setText(const QString& text);

    ETGenericKeyAccountListModel* m_model;
    QListView* m_listView;
    ETGenericKeyAccount* m_selectedPartner = nullptr;
    ETGenericKeyAccountList m_allPartners;
    QLabel* m_logoLabel;
    QLabel* m_textLabel;
    QWidget* m_filterBox;
    QPushButton* m_okButton;
    QPushButton* m_backButton;
    QString m_textPrefix;
    QString m_textSuffix;
};
