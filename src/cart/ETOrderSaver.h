#pragma once

#include <QFileInfo>
#include <QList>
#include <QObject>

class ETOrder;
class QDomElement;

// Keeps the cart across program runs. On closing with lines in the cart the
// non-empty orders are written to "lastOrder.qpt" in the cart's persistent
// private folder and offered for restoring at the next start; the cart page
// saves one order to a file of the user's choice, which opens later like a
// project (root element "foto"). Picture lines name their files, photo
// products are saved as projects of their own beside "temp.qpt" in the cart
// folder, DVD lines carry their slideshow. A file of another program or
// format version is not offered and is kept as "lastOrder_unrestored.qpt".
class ETOrderSaver : public QObject
{
    Q_OBJECT

public:
    static ETOrderSaver* instance();

    // The cart file in the cart folder.
    static QFileInfo lastOrderFile();

    // Writes the cart's non-empty orders to the cart file; false (nothing
    // written) when it cannot, also when the cart file is a symbolic link.
    bool saveLastOrder();
    // Writes one order to the file.
    bool saveOrder(ETOrder* order, const QFileInfo& file);
    // The writer of both; the previous file is kept as "<name>~".
    bool writeCart(const QList<ETOrder*>& orders, const QFileInfo& file);
    // Restores the lines of a cart document into the cart: the photo
    // orders are emptied first, lines whose picture, article or order is
    // missing are skipped. productType gets the flag of the last line read
    // (1 when none). A document of another version restores nothing.
    void readCart(const QDomElement& root, int* productType);

signals:
    void lastOrderSaved();

public slots:
    // Offers the cart saved at the last close for restoring; the file is
    // removed once it was read.
    void restoreAll();

private:
    ETOrderSaver() = default;
};
