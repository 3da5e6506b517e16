// Finds the pictures similar to a source picture: asks in a small dialog
// which kind of similarity to use (taken at the same occasion, looking
// alike, with a strictness), compares the pictures of the source picture's
// folder and shows the result as the image panel's search results. The
// comparisons are the assistants' (ETImageSimilarity).
//
// The dialog's choices persist in the general preference "filtercontroller"
// as "look,occasion,slider". Building the dialog and taking over its state
// are plain functions; only showOptions() runs it.
#pragma once

#include "ETController.h"
#include "ETImageList.h"

#include <functional>

class QDialog;

class ETFilterController : public ETController
{
    Q_OBJECT

public:
    static ETFilterController* instance();

    // Test seam: what runs the options dialog (true: accepted); null
    // restores the real one.
    using DialogRunner = std::function<bool(QDialog*)>;
    static void setDialogRunner(DialogRunner runner);

    // The comparison's strictness for a slider value (0 to 18).
    static double thresholdFor(int slider);
    static int gridSizeFor(int slider);

    bool similarLook() const { return m_similarLook; }
    bool sameOccasion() const { return m_sameOccasion; }
    double threshold() const { return m_threshold; }
    int gridSize() const { return m_gridSize; }
    ETImage* source() const { return m_source; }
    void setSource(ETImage* source) { m_source = source; }

    // The options dialog as the stored preference says (the caller owns
    // it); its check boxes are named "look" and "occasion", the slider
    // "slider".
    QDialog* createOptionsDialog();
    // Stores the dialog's state in the preference (also when it was
    // cancelled) and, when accepted, takes over the options.
    void applyOptions(QDialog* dialog, bool accepted);
    // Runs the dialog; whether it was accepted.
    bool showOptions();

    // The pictures of the source picture's folder as the folder list shows
    // them; empty without a source or when the folder cannot be listed.
    ETImageList imagesOfFolder() const;
    ETImageList similarByLook(const ETImageList& images);
    ETImageList sameOccasionAs(const ETImageList& images);
    // Compares and puts the result into the search results; when it found
    // none, the list keeps the folder's pictures and the user is told.
    void filter();

public slots:
    void run(ETImage* sourceImage);

private:
    ETFilterController();

    ETImageList m_unusedFirst;
    ETImageList m_unusedSecond;
    bool m_similarLook = true;
    bool m_sameOccasion = true;
    double m_threshold = 0.13;
    int m_gridSize = 9;
    ETImage* m_source = nullptr;
};
