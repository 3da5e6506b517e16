#pragma once

#include "ETAPMPriceKey.h"

#include <QHash>
#include <QMap>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QGridLayout;
class QLabel;
class QRadioButton;

// The order-source choice of the cart page: a radio button per order source
// (CD handed in at a shop or posted, online with pick-up or delivery by
// post) that the ordering details permit, each with what that way adds to
// the cart's products (handling and pay-method fees), in a CD and an online
// column. The chosen source is
// announced as a price key (level and model any); the cart keeps the order
// way, the widget only the buttons. A generic edition builds all four
// sources and hides those its partner does not offer or price.
class ETOrderSourceChoiceWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ETOrderSourceChoiceWidget(QWidget* parent = nullptr, bool withPrices = true);

    // The key of the checked button; (0, 0, -1, 7) when none is checked.
    ETAPMPriceKey currentKey() const;
    // Clicks the button of the key as the user would.
    void selectOrderSource(const ETAPMPriceKey& key);

    // What the ordering details permit.
    bool isAvailable(int inputSource, int deliveryType) const;
    bool canOnlinePOS() const { return isAvailable(0, 0); }
    bool canOnlineMailOrder() const { return isAvailable(0, 1); }
    bool canCDPOS() const { return isAvailable(1, 0); }
    bool canCDMailOrder() const { return isAvailable(1, 1); }
    // How many of the four sources are available.
    int availableCount() const;

    // The button and the price label of a source (null when not built).
    QRadioButton* button(const ETAPMPriceKey& key) const;
    QLabel* priceLabel(const ETAPMPriceKey& key) const;
    QLabel* cdHeader() const { return m_cdHeader; }
    QLabel* onlineHeader() const { return m_onlineHeader; }
    // Only without price labels; its text is set by its user.
    QLabel* infoLabel() const { return m_infoLabel; }

signals:
    void orderSourceChanged(ETAPMPriceKey newOrderSource);

public slots:
    // Enables or disables the pick-up buttons (a generic edition checks
    // every source instead).
    void enablePOS(bool on);
    // Prices the sources, checks one when none is and hides the sources
    // that are not available.
    void enablePossibleRatioButtons();
    // Checks and announces the button whose key equals the key in all four
    // numbers; nothing for another key.
    void priceKeyChanged(const ETAPMPriceKey& key);
    void choiceChanged(QAbstractButton* button);
    // Writes the fees of every source into its label.
    void updatePriceLabels();
    void emitOrderSourceChanged();

protected:
    // A new font or style measures the fees' texts afresh.
    void changeEvent(QEvent* event) override;

private:
    // A row of a radio button (and price label) at the grid place.
    void addSource(int inputSource, int deliveryType, const QString& text, int row, int column, bool withPrices);
    QLabel* makeHeader(const QString& text, int column);
    // The width the label needs for the chosen way's text; a rich text's
    // layout is measured once per text, not on every update of the prices.
    int chosenTextWidth(QLabel* label, const QString& text);

    QMap<QRadioButton*, ETAPMPriceKey> m_buttons;
    QMap<ETAPMPriceKey, QLabel*> m_labels;
    QHash<QLabel*, QPair<QString, int>> m_chosenTextWidths;
    QGridLayout* m_grid = nullptr;
    QButtonGroup* m_group = nullptr;
    QLabel* m_infoLabel = nullptr;
    QLabel* m_cdHeader = nullptr;
    QLabel* m_onlineHeader = nullptr;
    bool m_generic = false;
    // Set while a choice made here runs through the cart page: the page
    // answers by enabling the pick-up buttons again, which must not choose
    // once more (it would never end while the cart's way lags behind).
    bool m_choosing = false;
    void chooseAnAvailableSource();
};
