// The cart page's ways out: the prints mode of a photo kind, another program
// mode, the start page, the editor with a document (and whether the editor
// still edits it as a product of the cart), the order-way question and the
// order wizard. The composition root installs the program's
// navigation; until then the page leads nowhere, the question has no answer
// and there is no wizard.
#pragma once

class ETPhotoFunModel;
struct ETOrderSource;

class ETCartNavigation
{
public:
    virtual ~ETCartNavigation();

    // The installed navigation, or the one that leads nowhere.
    static ETCartNavigation* instance();
    // Not owned; null removes it again.
    static void install(ETCartNavigation* navigation);

    virtual void gotoFotoMode(int productGroup);
    virtual void changeTo(int mode);
    virtual void raiseHomePage();
    // The document of a cart line goes to the editor; amount is the line's
    // number of copies, which the product keeps when it goes back.
    virtual void openInEditor(ETPhotoFunModel* model, int amount);
    // Whether the editor holds the document it was given from the cart as
    // the cart's product still (not put back, not let go).
    virtual bool editsCartProduct(const ETPhotoFunModel* model);
    // Asks how the user wants to order ("Wie möchten Sie bestellen?");
    // false when the dialog was closed without an answer.
    virtual bool orderWayDialog(ETOrderSource* answer);
    // Makes the order wizard, runs it modally and deletes it: its result,
    // -1 when there is no wizard.
    virtual int runOrderWizard();
};
