#pragma once

#include <QObject>

// The controller of the top bar: the product kind it shows and the program
// commands of its menu (update, price list, help).
class ETHeadlineController : public QObject
{
    Q_OBJECT

public:
    static ETHeadlineController* instance();

    // 0 start page, 1 photo book, 2 prints, 3 gift.
    int productKind() const { return m_productKind; }
    void setProductKind(int kind);

signals:
    void productKindChanged(int kind);
    // The user asked for the program and price update; the composition root
    // runs it.
    void updateRequested();
    void priceListRequested();
    void helpRequested();

public slots:
    void updateEverything();
    void showPriceList();
    void showHelp();

private:
    ETHeadlineController() = default;

    int m_productKind = 0;
};
