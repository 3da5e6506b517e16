// The photo-print assistant's product settings: how many of the pool's
// pictures the automatic selection picks, as a percentage on a slider or as
// a number in a spin box; each follows the other.
#pragma once

#include "ETAutoBookDialogProductSettingsAbstract.h"

#include <semaphore>

class QLabel;
class QSlider;
class QSpinBox;

class ETAutoBookDialogProductSettingsFoto : public ETAutoBookDialogProductSettingsAbstract
{
    Q_OBJECT

public:
    ETAutoBookDialogProductSettingsFoto(QWidget* parent, ETController* controller, const ETProductType& type);

    ETProductType productType() const override { return m_productType; }
    // The pictures to select: none from an empty pool, else at least one.
    int imageCapacity() const override;

    QSlider* percentageSlider() const { return m_slider; }
    QSpinBox* countSpinBox() const { return m_count; }

public slots:
    void percentageChanged(int value = -1);
    void countImagesChanged(int count);
    void imagesToSelectChanged(int count);

private:
    void updateContent();
    void connectCount();

    QSlider* m_slider = nullptr;
    QSpinBox* m_count = nullptr;
    QLabel* m_percentage = nullptr;
    // Keeps the slider and the spin box from setting each other in turn.
    std::binary_semaphore m_guard {1};
    QMetaObject::Connection m_countConnection;
};
