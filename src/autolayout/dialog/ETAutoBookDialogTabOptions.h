// Base of the assistant dialog's option tabs. Each tab holds one group box
// that shows a value kept in the editor preferences; the tab writes the value
// back when the dialog finishes, by OK or by cancel (not by Escape), and the
// dialog copies it into the settings record.
#pragma once

#include "ETProductType.h"

#include <QWidget>

class ETController;
class QGroupBox;

class ETAutoBookDialogTabOptions : public QWidget
{
    Q_OBJECT

public:
    ETAutoBookDialogTabOptions(QWidget* dialog, ETController* controller, const ETProductType& type);

    // What the tab gives the settings record.
    virtual int value() const = 0;
    QGroupBox* groupBox() const { return m_groupBox; }
    ETProductType productType() const { return m_productType; }

public slots:
    virtual void setFiltersToSavedValues() = 0;
    virtual void saveFilters() = 0;

protected:
    ETController* controller() const { return m_controller; }

    ETController* m_controller;
    ETProductType m_productType;
    QGroupBox* m_groupBox = nullptr;
};
