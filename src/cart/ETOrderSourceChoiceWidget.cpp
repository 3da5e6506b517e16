/*
 * Offers the ways of ordering as radio buttons in two columns, CD on the left and online on the
 * right, and emits orderSourceChanged with the key of the chosen way. m_buttons leads from a
 * button to its key and m_labels from a key to its price label. In generic mode all four ways are
 * built at once and shown or hidden later; otherwise only the ways available at construction get a
 * button. Prices and the state that depends on them are read from the cart only while
 * updatePriceLabels() runs.
 */
#include "ETOrderSourceChoiceWidget.h"

#include "ETCurrencyConfig.h"
#include "ETKeyAccountManager.h"
#include "ETKeyAccountTexts.h"
#include "ETLogInfo.h"
#include "ETOrderGroup.h"
#include "ETOrderingDetails.h"

#include <QButtonGroup>
#include <QDebug>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScopedValueRollback>

// Generic mode ignores withPrices for the price labels and always makes them, because
// updatePriceLabels() and chooseAnAvailableSource() walk m_labels to reach the ways.
ETOrderSourceChoiceWidget::ETOrderSourceChoiceWidget(QWidget* parent, bool withPrices)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ETOrderSourceChoiceWidget"));
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(5);

    const QString place = ETKeyAccountTexts::instance()->text(1);
    m_generic = ETKeyAccountManager::instance()->isGeneric();
    if (m_generic) {
        m_cdHeader = makeHeader(tr("CD brennen"), 0);
        m_onlineHeader = makeHeader(tr("Online bestellen"), 1);
        addSource(1, 0, tr("%1 abgeben / Produkte abholen.").arg(place), 3, 0, true);
        addSource(1, 1, tr("an Postfach verschicken / Produkte per Post erhalten."), 4, 0, true);
        addSource(0, 0, tr("%1 abholen.").arg(place), 3, 1, true);
        addSource(0, 1, tr("per Post erhalten."), 4, 1, true);
    } else if (availableCount() > 0) {
        // Needs the button to exist already, so it must follow addSource() for the same way. Each
        // call takes the check from the one before, so the last way added is preselected: with CD
        // at a store and online at a store both available, online wins.
        const auto checkLast = [this](int inputSource, int deliveryType) {
            QRadioButton* made = button(ETAPMPriceKey(inputSource, deliveryType, -1, 7));
            made->setChecked(true);
            choiceChanged(made);
        };
        if (isAvailable(1, -1)) {
            m_cdHeader = makeHeader(tr("CD brennen"), 0);
            if (canCDPOS()) {
                addSource(1, 0, tr("%1 abgeben / Produkte abholen.").arg(place), 3, 0, withPrices);
                checkLast(1, 0);
            }
            if (canCDMailOrder()) {
                addSource(1, 1, tr("an Postfach verschicken / Produkte per Post erhalten."), 4, 0, withPrices);
                checkLast(1, 1);
            }
        }
        if (isAvailable(0, -1)) {
            m_onlineHeader = makeHeader(tr("Online bestellen"), 1);
            if (canOnlinePOS()) {
                addSource(0, 0, tr("%1 abholen.").arg(place), 3, 1, withPrices);
                checkLast(0, 0);
            }
            if (canOnlineMailOrder()) {
                addSource(0, 1, tr("per Post erhalten."), 4, 1, withPrices);
                checkLast(0, 1);
            }
            updatePriceLabels();
        }
        // The hidden button stays checked, so currentKey() still returns the single way.
        if (availableCount() == 1) {
            // A single way needs no choice.
            for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it)
                it.key()->hide();
            for (QLabel* label : std::as_const(m_labels))
                label->hide();
        }
    }

    if (!withPrices) {
        m_infoLabel = new QLabel(this);
        m_infoLabel->setWordWrap(true);
        m_grid->addWidget(m_infoLabel, 0, 0, 1, 2);
        m_infoLabel->setVisible(availableCount() >= 2);
    }
    // buttonClicked comes from the user's clicks and from click(), not from setChecked(). Code
    // that uses setChecked() therefore has to call choiceChanged() itself.
    connect(m_group, &QButtonGroup::buttonClicked, this, &ETOrderSourceChoiceWidget::choiceChanged);
}

QLabel* ETOrderSourceChoiceWidget::makeHeader(const QString& text, int column)
{
    auto* header = new QLabel(QStringLiteral("<html><b>%1</b></html>").arg(text), this);
    m_grid->addWidget(header, 1, column);
    return header;
}

// The last two parts of the key are the same for all ways here; a lookup with other values finds
// neither button nor label. Without prices no label is entered, so priceLabel() returns null for
// the way.
void ETOrderSourceChoiceWidget::addSource(int inputSource, int deliveryType, const QString& text, int row, int column,
                                          bool withPrices)
{
    const ETAPMPriceKey key(inputSource, deliveryType, -1, 7);
    auto* rowLayout = new QHBoxLayout;
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    auto* radio = new QRadioButton(text, this);
    radio->setObjectName(QStringLiteral("rbOrderSource%1%2").arg(inputSource).arg(deliveryType));
    m_group->addButton(radio);
    m_buttons.insert(radio, key);
    rowLayout->addWidget(radio);
    if (withPrices) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("lbOrderSourcePrice%1%2").arg(inputSource).arg(deliveryType));
        m_labels.insert(key, label);
        rowLayout->addWidget(label);
    }
    rowLayout->addStretch();
    m_grid->addLayout(rowLayout, row, column);
}

// Width the label needs for the text, measured once per label and text. Measuring leaves the text
// in the label, so the caller has to set the one it wants shown afterwards. The minimum width is
// reset first, so that room reserved for an earlier, longer price does not count in the new
// measurement.
int ETOrderSourceChoiceWidget::chosenTextWidth(QLabel* label, const QString& text)
{
    QPair<QString, int>& known = m_chosenTextWidths[label];
    if (known.first != text) {
        label->setMinimumWidth(0);
        label->setText(text);
        known = {text, label->sizeHint().width()};
    }
    return known.second;
}

void ETOrderSourceChoiceWidget::changeEvent(QEvent* event)
{
    // Widths measured with the old font or style no longer hold; the next updatePriceLabels()
    // measures again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_chosenTextWidths.clear();
    QWidget::changeEvent(event);
}

// With nothing checked this returns online and collected at a store, the same key as if that way
// were chosen, even when it has no button.
ETAPMPriceKey ETOrderSourceChoiceWidget::currentKey() const
{
    auto* checked = qobject_cast<QRadioButton*>(m_group->checkedButton());
    if (!checked)
        return ETAPMPriceKey(0, 0, -1, 7);
    return m_buttons.value(checked, ETAPMPriceKey(0, 0, -1, 7));
}

// Acts like a click by the user: a disabled button ignores it, whereas priceKeyChanged() checks
// the button even then.
void ETOrderSourceChoiceWidget::selectOrderSource(const ETAPMPriceKey& key)
{
    if (QRadioButton* radio = button(key))
        radio->click();
}

bool ETOrderSourceChoiceWidget::isAvailable(int inputSource, int deliveryType) const
{
    return ETOrderingDetails::instance()->isOrderSourceAvailable(inputSource, deliveryType);
}

int ETOrderSourceChoiceWidget::availableCount() const
{
    return int(canOnlinePOS()) + int(canOnlineMailOrder()) + int(canCDPOS()) + int(canCDMailOrder());
}

QRadioButton* ETOrderSourceChoiceWidget::button(const ETAPMPriceKey& key) const
{
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it) {
        if (it.value() == key)
            return it.key();
    }
    return nullptr;
}

QLabel* ETOrderSourceChoiceWidget::priceLabel(const ETAPMPriceKey& key) const
{
    return m_labels.value(key, nullptr);
}

// Outside generic mode this switches the ways collected at a store, CD and online alike, and
// leaves the post ways alone. In generic mode the argument has no effect, as availability and
// prices decide.
void ETOrderSourceChoiceWidget::enablePOS(bool on)
{
    if (m_generic) {
        enablePossibleRatioButtons();
        return;
    }
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it) {
        if (it.value().deliveryType() == 0)
            it.key()->setEnabled(on);
    }
}

void ETOrderSourceChoiceWidget::enablePossibleRatioButtons()
{
    // Comes first because in generic mode it may uncheck a way that cannot be used, which the
    // choice below then replaces.
    updatePriceLabels();
    // Choosing emits orderSourceChanged, and a receiver may call back into this method. The nested
    // call then refreshes the labels but does not choose again.
    if (!m_choosing) {
        const QScopedValueRollback<bool> choosing(m_choosing, true);
        chooseAnAvailableSource();
    }
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it) {
        const ETAPMPriceKey& key = it.value();
        if (isAvailable(key.inputSource(), key.deliveryType()))
            continue;
        it.key()->hide();
        if (QLabel* label = priceLabel(key))
            label->hide();
    }
}

// With nothing checked, currentKey() falls back to online at a store, so that way is tried first.
// If it is not available, the first available way in m_labels follows, and receivers then get two
// signals, the last one naming the final choice.
void ETOrderSourceChoiceWidget::chooseAnAvailableSource()
{
    if (!m_group->checkedButton()) {
        if (QRadioButton* radio = button(currentKey())) {
            radio->setChecked(true);
            choiceChanged(radio);
        }
    }
    const ETAPMPriceKey current = currentKey();
    if (!isAvailable(current.inputSource(), current.deliveryType())) {
        for (auto it = m_labels.cbegin(); it != m_labels.cend(); ++it) {
            if (isAvailable(it.key().inputSource(), it.key().deliveryType())) {
                if (QRadioButton* radio = button(it.key())) {
                    radio->setChecked(true);
                    choiceChanged(radio);
                }
                break;
            }
        }
    }
}

void ETOrderSourceChoiceWidget::priceKeyChanged(const ETAPMPriceKey& key)
{
    QRadioButton* radio = button(key);
    if (!radio)
        return;
    radio->setChecked(true);
    choiceChanged(radio);
}

// A null button, or one not in m_buttons, emits nothing.
void ETOrderSourceChoiceWidget::choiceChanged(QAbstractButton* pressed)
{
    auto* radio = qobject_cast<QRadioButton*>(pressed);
    const auto found = m_buttons.constFind(radio);
    if (found != m_buttons.cend())
        emit orderSourceChanged(found.value());
}

// Announces the present choice again; with nothing checked there is no signal, unlike
// currentKey(), which then returns its fallback.
void ETOrderSourceChoiceWidget::emitOrderSourceChanged()
{
    choiceChanged(m_group->checkedButton());
}

// Refreshes each way that has a price label. If CD at a store is chosen and priced, its price
// appears in normal size and the others in small type.
void ETOrderSourceChoiceWidget::updatePriceLabels()
{
    qCDebug(zelkLog, "ETOrderSourceChoiceWidget::updatePriceLabels");
    const QString selectedFormat = QStringLiteral("<qt>(%1<sup>*</sup> )</qt>");
    const QString otherFormat = QStringLiteral("<qt><small>(%1</small><sup>*</sup><small> )</small></qt>");
    const ETOrderGroup* cart = ETOrderGroup::instance();
    ETCurrencyConfig* currency = ETCurrencyConfig::instance();
    const ETAPMPriceKey current = currentKey();
    const bool several = availableCount() > 1;
    for (auto it = m_labels.cbegin(); it != m_labels.cend(); ++it) {
        const ETAPMPriceKey& key = it.key();
        QLabel* label = it.value();
        QRadioButton* radio = button(key);
        const bool priced = cart->isCompletelyPriced(key);
        // What the way adds to the products: its handling fee (shipping and
        // packing included); nothing where the shop's prices hold. The pay
        // method's fee is left to the bills: which pay method a way takes
        // is chosen later, so a way's price must not change with the pay
        // method chosen last on another way.
        const QString price = currency->formatPrice(cart->transferPrice(key), true, false);
        const bool shown = cart->showPrices(key);
        const bool selected = priced && key.inputSource() == current.inputSource()
                              && key.deliveryType() == current.deliveryType();
        // The room of the chosen way's larger text, whichever way is chosen:
        // the columns stay where they are.
        if (shown) {
            const QString chosenText = selectedFormat.arg(price);
            label->setMinimumWidth(chosenTextWidth(label, chosenText));
            label->setText(selected ? chosenText : otherFormat.arg(price));
        } else {
            // Gives up the reserved width too, as an empty label would otherwise keep its room.
            label->setMinimumWidth(0);
            label->clear();
        }
        // Outside generic mode a way without complete prices stays visible but disabled; in
        // generic mode it disappears.
        if (!m_generic) {
            if (radio)
                radio->setEnabled(priced);
            label->setEnabled(selected);
            label->setVisible(several);
        } else {
            const bool usable = isAvailable(key.inputSource(), key.deliveryType()) && priced;
            if (radio) {
                // No signal goes out here, and the group may be left without a checked button
                // until chooseAnAvailableSource() picks one.
                if (!usable && radio->isChecked()) {
                    // An exclusive group keeps one button checked.
                    m_group->setExclusive(false);
                    radio->setChecked(false);
                    m_group->setExclusive(true);
                }
                radio->setEnabled(usable);
                radio->setVisible(usable);
            }
        }
    }
    // Generic mode builds both headers whatever is available, so their visibility is settled here;
    // otherwise a header is only made for an available input source.
    if (m_generic) {
        if (m_cdHeader)
            m_cdHeader->setVisible(isAvailable(1, -1));
        if (m_onlineHeader)
            m_onlineHeader->setVisible(isAvailable(0, -1));
    }
}
