#pragma once

#include "ETAPMPriceKey.h"

#include <QDialog>

// The modal price list of a product group (0: all groups). Until the price
// tables are shown here it is an empty dialog with "Abbrechen" and "OK".
class ETPriceListDialog : public QDialog
{
    Q_OBJECT

public:
    ETPriceListDialog(int productGroups, QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    int productGroups() const { return m_productGroups; }

signals:
    // The user chose another way of ordering in the dialog.
    void priceKeyChanged(const ETAPMPriceKey& key);

private:
    int m_productGroups;
};
