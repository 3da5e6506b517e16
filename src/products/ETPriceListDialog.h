#pragma once

#include "ETAPMPriceKey.h"

#include <QDialog>
#include <QMap>
#include <QString>

class ETPriceListDialogTabWidget;
class QAbstractButton;
class QButtonGroup;
class QDialogButtonBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The price list of the edition's catalogue: one tab per product group,
// the choice of the order way (CD or online, pick-up in a shop or delivery
// by post), the choice of currency when the ordering details name a second
// one, and the update of the price list from the lab. The chosen order way
// is announced by priceKeyChanged, so the cart page can follow it.
class ETPriceListDialog : public QDialog
{
    Q_OBJECT

public:
    // productGroup: the group whose tab is shown first (0 for the first tab).
    explicit ETPriceListDialog(int productGroup, QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~ETPriceListDialog() override;

    ETAPMPriceKey priceKey() const { return m_priceKey; }
    bool isSecondCurrency() const { return m_secondCurrency; }
    int currentGroup() const { return m_currentGroup; }
    // The group the dialog was opened for.
    int requestedGroup() const { return m_requestedGroup; }
    // The page of a product group; null when it has none.
    ETPriceListDialogTabWidget* page(int productGroup) const { return m_pages.value(productGroup, nullptr); }
    QList<int> pageGroups() const { return m_pages.keys(); }
    QPushButton* closeButton() const { return m_closeButton; }

signals:
    void priceKeyChanged(const ETAPMPriceKey& key);
    void priceListChanged();

public slots:
    // Builds the dialog from the catalogue and the ordering details; runs
    // again after every successful price-list update.
    void setupUi();
    void choiceChanged(QAbstractButton* button);
    void currencyChanged(int id);
    void on_tabWidget_currentChanged(int index);
    void on_buttonBox_clicked(QAbstractButton* button);
    void on_updatePriceListPushButton_clicked(bool checked = false);

private:
    void buildForm();
    void refillPages();
    void updateShopPriceNote();
    void updatePartnerLogo();

    // The form.
    QFrame* m_frameOrderSource = nullptr;
    QLabel* m_labelInstructions = nullptr;
    QLabel* m_labelTip = nullptr;
    QFrame* m_frameCD = nullptr;
    QLabel* m_labelCD = nullptr;
    QRadioButton* m_rbCDPOS = nullptr;
    QRadioButton* m_rbCDMailOrder = nullptr;
    QFrame* m_frameOnline = nullptr;
    QLabel* m_labelOnline = nullptr;
    QRadioButton* m_rbOnlinePOS = nullptr;
    QRadioButton* m_rbOnlineMailOrder = nullptr;
    QLabel* m_keyaccountLogoLabel = nullptr;
    QLabel* m_labelPOSPrices = nullptr;
    QFrame* m_frameCurrency = nullptr;
    QRadioButton* m_rbSecondaryCurrency = nullptr;
    QRadioButton* m_rbPrimaryCurrency = nullptr;
    QTabWidget* m_tabWidget = nullptr;
    QLabel* m_label = nullptr;
    QPushButton* m_updatePriceListPushButton = nullptr;
    QDialogButtonBox* m_buttonBox = nullptr;

    // Own fields.
    QButtonGroup* m_currencyGroup = nullptr;
    QButtonGroup* m_orderWayGroup = nullptr;
    QMap<int, ETPriceListDialogTabWidget*> m_pages;
    QMap<QAbstractButton*, ETAPMPriceKey> m_orderWays;
    bool m_secondCurrency = false;
    ETAPMPriceKey m_priceKey {0, 0, -1, 7};
    int m_currentGroup = 0;
    int m_requestedGroup = 0;
    QString m_shopPriceNote;
    QPushButton* m_closeButton = nullptr;
    bool m_setUp = false;
};
