// The program's answers to the cart: the prints mode's current product,
// amount and cropping that dropped pictures get, the modes, the editor, the
// photo viewer, the order-way question and the order wizard that the cart
// page and the prints mode's grid lead to. Installed by the composition root
// at start.
#pragma once

#include "ETCartAccess.h"

class ETApplicationCartAccess : public ETCartAccess
{
public:
    // Installs the one access of the program.
    static void install();

    ETItemDVD* currentSlideshow() override;
    ETProductAbstract* printsProduct() override;
    int printsAmount() override;
    int printsCropType() override;
    QImage editPicture(ETImage* picture) override;
    int editedPictureEffect() override;
    void gotoFotoMode(int productGroup) override;
    void changeTo(int mode) override;
    void raiseHomePage() override;
    void openInEditor(ETPhotoFunModel* model) override;
    bool orderWayDialog(ETOrderSource* answer) override;
    // The wizard of the composition root's wizard factory, run modally.
    int runOrderWizard() override;
};
