// What the cart asks of the program parts above it: the DVD mode's current
// slideshow, which a restored DVD line fills and orders; the prints mode's
// current product, amount and cropping, with which dropped pictures become
// lines; the photo viewer, in which a line's picture is edited; and the
// modes, the editor, the order-way question and the order wizard the cart
// page leads to. The composition root installs the program's access; until
// then there is no slideshow (DVD lines are not restored), no current
// product (drops add nothing), no viewer (nothing is edited), no way out of
// the page and no wizard.
#pragma once

#include <QImage>

class ETImage;
class ETItemDVD;
class ETPhotoFunModel;
class ETProductAbstract;
struct ETOrderSource;

class ETCartAccess
{
public:
    virtual ~ETCartAccess();

    // The installed access, or the one that knows none of it.
    static ETCartAccess* instance();
    // Not owned; null removes it again.
    static void install(ETCartAccess* access);

    // The DVD mode's slideshow (not owned); null when there is none.
    virtual ETItemDVD* currentSlideshow() = 0;

    // The prints mode's current product (null: none), amount and cropping.
    virtual ETProductAbstract* printsProduct();
    virtual int printsAmount();
    virtual int printsCropType();
    // Shows the picture in the photo viewer for editing; the edited image,
    // or a null image when the user changed nothing.
    virtual QImage editPicture(ETImage* picture);
    // The colour effect the last edited picture was kept with (0 none), for
    // the line's new picture.
    virtual int editedPictureEffect();

    // The cart page's ways out: the prints mode of a photo kind, another
    // program mode, the start page, the editor with a document.
    virtual void gotoFotoMode(int productGroup);
    virtual void changeTo(int mode);
    virtual void raiseHomePage();
    virtual void openInEditor(ETPhotoFunModel* model);
    // Asks how the user wants to order ("Wie möchten Sie bestellen?");
    // false when the dialog was closed without an answer.
    virtual bool orderWayDialog(ETOrderSource* answer);
    // Makes the order wizard, runs it modally and deletes it: its result,
    // -1 when there is no wizard.
    virtual int runOrderWizard();
};
