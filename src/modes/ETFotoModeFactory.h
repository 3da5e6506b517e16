#pragma once

#include "ETModeFactory.h"

class QWidget;

// Builds the page of the prints mode (mode 4), shown with the pictures dock:
// from top to bottom the options (index caption and online album for
// premium prints; amount, format, optimisation and the remove button; the
// cropping), the grid of the order's lines, the paper and the totals line,
// and the zoom slider with the button to the cart. The page's widgets are
// registered with the prints mode's controller under its roles.
class ETFotoModeFactory : public ETModeFactory
{
    Q_OBJECT

public:
    ETFotoModeFactory();
    ~ETFotoModeFactory() override;

    void buildMode() override;
    // The page alone, as the configuration asks for it; the controller's
    // current cropping is then the configured default.
    QWidget* createPage(QWidget* parent);

private:
    QWidget* createOptions(QWidget* page);
    QWidget* createPaperAndTotals(QWidget* page);
    QWidget* createBottomRow(QWidget* page);
};
