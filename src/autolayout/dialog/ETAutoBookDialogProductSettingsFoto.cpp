/*
 * Keeps a percentage slider and a spin box in step for a pool of pictures. A change of either
 * control enters its own slot, which sets the other one and then reports through updateContent().
 * countImagesChanged() brings the size of the pool, and the spin box stays disabled until it
 * reports pictures. Two means stop the controls from answering each other: a semaphore held by the
 * slots, and a connection that is cut while the spin box gets a new range.
 */
#include "ETAutoBookDialogProductSettingsFoto.h"

#include "ETAutoBookDialogTabImages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

ETAutoBookDialogProductSettingsFoto::ETAutoBookDialogProductSettingsFoto(QWidget* parent, ETController* controller,
                                                                         const ETProductType& type)
    : ETAutoBookDialogProductSettingsAbstract(parent, controller, type)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    layout->addWidget(ETAutoBookDialogTabImages::createHeading(
        this, "wizard/icon_count_02.png", tr("Legen Sie fest, wie viele Bilder Sie bestellen wollen.")));

    auto* percentageRow = new QHBoxLayout;
    percentageRow->setSpacing(5);
    percentageRow->setContentsMargins(0, 0, 0, 0);
    percentageRow->addWidget(new QLabel(tr("Prozentuale Auswahl:"), this));
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("percentage"));
    m_slider->setRange(20, 100);
    m_slider->setSingleStep(1);
    m_slider->setTickInterval(10);
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_slider->setValue(100);
    // Connected after the range and the value are set: percentageChanged() uses m_count and
    // m_percentage, which are created further down.
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) { percentageChanged(value); });
    percentageRow->addWidget(m_slider, 1);
    m_percentage = new QLabel(QStringLiteral("100%"), this);
    m_percentage->setFixedWidth(50);
    percentageRow->addWidget(m_percentage);
    layout->addLayout(percentageRow);

    auto* countRow = new QHBoxLayout;
    countRow->setSpacing(5);
    countRow->setContentsMargins(0, 0, 0, 0);
    countRow->addWidget(new QLabel(tr("Direkte Anzahl:"), this));
    m_count = new QSpinBox(this);
    m_count->setObjectName(QStringLiteral("imagestoselect"));
    m_count->setEnabled(false);
    countRow->addWidget(m_count);
    countRow->addWidget(new QLabel(tr("Bilder auswählen."), this), 1);
    layout->addLayout(countRow);
    connectCount();
}

void ETAutoBookDialogProductSettingsFoto::connectCount()
{
    // The handle is kept so that countImagesChanged() can cut just this connection.
    m_countConnection =
        connect(m_count, &QSpinBox::valueChanged, this, &ETAutoBookDialogProductSettingsFoto::imagesToSelectChanged);
}

int ETAutoBookDialogProductSettingsFoto::imageCapacity() const
{
    if (m_pictures == 0)
        return 0;
    // A small pool can leave the spin box at zero: 20 percent of 4 pictures is 80 / 100 = 0 in
    // whole numbers.
    return std::max(1, m_count->value());
}

void ETAutoBookDialogProductSettingsFoto::countImagesChanged(int count)
{
    m_pictures = count;
    // Ranging the spin box must not move the slider.
    disconnect(m_countConnection);
    m_count->setEnabled(count > 0);
    // The lower bound matches the slider's least value of 20 percent: 52 pictures give 10 to 52.
    // The range must come before the value, which the spin box would otherwise clamp to the old
    // range.
    m_count->setRange(count / 5, count);
    m_count->setValue((count * m_slider->value()) / 100);
    connectCount();
    m_slider->setEnabled(count > 0);
    updateContent();
}

void ETAutoBookDialogProductSettingsFoto::percentageChanged(int value)
{
    // The nested call comes from the same thread, so waiting for the semaphore would never end. It
    // returns instead, and the outer call does the update.
    if (!m_guard.try_acquire())
        return;
    // The default argument lies outside the slider's range and means its current value.
    if (value == -1)
        value = m_slider->value();
    const int count = value * m_pictures / 100;
    if (count != m_count->value())
        m_count->setValue(count);
    updateContent();
    m_guard.release();
}

void ETAutoBookDialogProductSettingsFoto::imagesToSelectChanged(int count)
{
    if (!m_guard.try_acquire())
        return;
    if (m_pictures != 0) {
        // Cut to whole percent: 33 of 52 pictures give 63. Turned back, 63 percent would be 32
        // pictures, but the guard makes the nested percentageChanged() return, so the user's 33
        // stays.
        const int percentage = int(count * 100.0 / m_pictures);
        if (percentage != m_slider->value())
            m_slider->setValue(percentage);
    }
    updateContent();
    m_guard.release();
}

void ETAutoBookDialogProductSettingsFoto::updateContent()
{
    // Label and degree follow the slider while the text takes its number from the spin box, so 33
    // of 52 pictures appear beside 63%.
    const int value = m_slider->value();
    m_percentage->setText(QStringLiteral("%1%").arg(value));
    emit fillingDegreeChanged(value / 100.0);
    emit textualDescriptionOfContentChanged(
        tr("%1 von %2 Bildern werden durch die <a href=\"goto-grouping\">automatische Bildauswahl</a> ausgewählt.")
            .arg(imageCapacity())
            .arg(m_pictures));
}
