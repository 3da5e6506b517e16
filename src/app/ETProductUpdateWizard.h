#pragma once

#include <QObject>

// Brings the product catalogue and the price lists of all key accounts up to
// date from the lab's servers and reloads them in the running program.
class ETProductUpdateWizard : public QObject
{
    Q_OBJECT

public:
    static ETProductUpdateWizard* instance();

    // Set by "-A": the update runs even in an edition that orders on CD only,
    // and a failure goes to the error output instead of a box.
    bool isAutomatic() const { return m_automatic; }
    void setAutomatic(bool automatic) { m_automatic = automatic; }

    // Reloads the catalogue, updates the cart's orders, emits productsUpdated().
    void reloadProducts();

signals:
    void productsUpdated();
    void templatesUpdated();

public slots:
    // True when the catalogue is up to date or no update is needed.
    bool exec();

private:
    ETProductUpdateWizard() = default;

    bool m_automatic = false;
};
