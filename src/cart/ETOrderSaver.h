#pragma once

#include <QObject>

class QDomDocument;

// Keeps the cart across program runs: the last order is saved on quitting to
// be offered at the next start, and a saved prints order is restored from a
// project document whose root element is "foto".
class ETOrderSaver : public QObject
{
    Q_OBJECT

public:
    static ETOrderSaver* instance();

    // Saves the cart as "lastOrder.qpt".
    void saveLastOrder();
    // Restores a saved prints order; its product group (1 unless the
    // document names another in the root's "productgroup").
    int restoreFromDocument(const QDomDocument& document);

signals:
    void lastOrderSaved();
    void orderRestored(int productGroup);

public slots:
    // Restores the cart saved at the last quit.
    void restoreAll();

private:
    ETOrderSaver() = default;
};
