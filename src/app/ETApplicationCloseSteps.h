#pragma once

#include "ETMainWindow.h"

// What closing the main window does in the running program: leave the
// current mode, ask about the cart, save it, prepare the quit. From then on
// the cart file no longer follows the cart (the quit empties it): it keeps
// the saved cart, or goes when the user threw the cart away. A product taken
// out of the cart into the editor counts as a cart line here: the cart
// saved takes it back with its changes.
class ETApplicationCloseSteps : public ETMainWindow::CloseSteps
{
public:
    bool leaveCurrentMode() override;
    int cartItemCount() override;
    bool saveCart() override;
    void prepareQuit() override;

    // Installs the one set of steps of the program.
    static void install();

private:
    bool m_cartSaved = false;
};
