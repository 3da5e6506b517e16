#pragma once

#include <QMap>
#include <QObject>
#include <QPair>
#include <QSignalMapper>
#include <QString>

class QAbstractButton;

// Knows where each product sits on the start screen: for every product id
// of a create action the side and tab of the page that offers it. The start
// screens fill it while they build and empty it when they rebuild; other
// parts of the program use it to bring the user to a product's page.
class ETStartScreenController : public QObject
{
    Q_OBJECT

public:
    static ETStartScreenController* instance();

    // Registers the position of an id; a later registration replaces an
    // earlier one.
    void addProduct(const QString& id, int sidePos, int tabPos);
    bool hasProduct(const QString& id) const;
    // The registered position of an id; (-1, -1) when it has none.
    QPair<int, int> productPosition(const QString& id) const;
    void clearProducts();
    // The first registered id of a list separated by ","; empty when none
    // is registered.
    QString firstKnownProduct(const QString& ids) const;
    // Binds the button to the first registered id of the list: a click
    // raises the position that id has at the time of the click. False, and
    // nothing bound, when no id of the list is registered.
    bool connectButton(QAbstractButton* button, const QString& ids);

public slots:
    // Shows the start page at the product: emits productRequested with its
    // position and switches to the start page unless it is already shown.
    // Nothing happens for an id that is not registered.
    void raiseProduct(const QString& orderTxtId);

signals:
    void productRequested(int sidePos, int tabPos);
    // The product catalogue has been updated: the start screens rebuild.
    // The composition root forwards the product update's signal to it.
    void productsUpdated();

private:
    ETStartScreenController();

    QMap<QString, QPair<int, int>> m_products;
    QSignalMapper m_clickMapper;
};
