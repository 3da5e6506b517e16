// The assistant dialog's tab "Einband" of photo books: the bindings that the
// product and the theme allow; a new binding goes to the book settings.
#pragma once

#include "ETProductType.h"

#include <QWidget>

class ETController;
class ETFotoBookBindingSelection;

class ETAutoBookDialogTabCover : public QWidget
{
    Q_OBJECT

public:
    ETAutoBookDialogTabCover(QWidget* dialog, ETController* controller, const ETProductType& type);

    // The product type of the chosen binding.
    ETProductType productType() const;
    ETFotoBookBindingSelection* bindingSelection() const { return m_bindings; }

signals:
    void productTypeChanged(int productType);

private:
    ETController* m_controller;
    ETProductType m_productType;
    ETFotoBookBindingSelection* m_bindings = nullptr;
};
