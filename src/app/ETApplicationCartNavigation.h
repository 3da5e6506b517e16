// Where the cart page leads: the modes, the start page and the editor of the
// application controller, the order-way question of the dialog factory and
// the order wizard of the composition root's wizard factory. Installed by
// the composition root at start.
#pragma once

#include "ETCartNavigation.h"

class ETApplicationCartNavigation : public ETCartNavigation
{
public:
    // Installs the one navigation of the program.
    static void install();

    void gotoFotoMode(int productGroup) override;
    void changeTo(int mode) override;
    void raiseHomePage() override;
    void openInEditor(ETPhotoFunModel* model, int amount) override;
    // The editor's document, taken from the cart and neither put back nor
    // let go.
    bool editsCartProduct(const ETPhotoFunModel* model) override;
    bool orderWayDialog(ETOrderSource* answer) override;
    // The wizard of the composition root's wizard factory, run modally.
    int runOrderWizard() override;
};
