#pragma once

#include <QMainWindow>

class QCloseEvent;

// The one top-level window. Closing it is the user's way of quitting: the
// current program mode and the cart are asked first, then the geometry is
// stored and the quit preparation runs.
class ETMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // What closing needs of the parts above the shell; the composition root
    // installs it. Without one, closing asks nothing and prepares nothing.
    class CloseSteps
    {
    public:
        virtual ~CloseSteps();
        // Deactivates the current mode for no next mode; false when it refuses.
        virtual bool leaveCurrentMode() = 0;
        // Number of items in the cart.
        virtual int cartItemCount() = 0;
        // Saves the cart to be offered at the next start; false when it could
        // not be written (the user has been told, and the program stays).
        virtual bool saveCart() = 0;
        // Quit handlers and removal of the temporary folders.
        virtual void prepareQuit() = 0;
    };

    static ETMainWindow* instance();
    static void setCloseSteps(CloseSteps* steps);

    // The configured title, " - " and the document title when there is one.
    void setDocumentTitle(const QString& title);
    // Marks the document as changed: one "*" at the end of the title.
    void markModified();

public slots:
    void quitRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ETMainWindow();
    // A window of the program closed (a question, a progress window) and no
    // window has the keyboard: without a window manager nobody hands the
    // activation back, and the editor's shortcuts (the arrow keys) would do
    // nothing until a click. This window takes it back then. Also: a box,
    // number field, list or slider with the keyboard keeps its arrow keys
    // from the editor's shortcuts.
    bool eventFilter(QObject* watched, QEvent* event) override;
};
