#pragma once

#include "ETTabDialog.h"

class QButtonGroup;
class QCheckBox;

// Offered each time the prints mode is entered: three ways of choosing the
// pictures to print (1 the picture-selection assistant, 2 the photo show,
// 3 the classic choice from the picture source) and a check box that
// switches the dialog off for the future. OK starts the chosen way; after
// OK and after Cancel a ticked check box is stored in the editor
// preferences.
class ETFotoModeEnterDialog : public ETTabDialog
{
    Q_OBJECT

public:
    enum Choice { AssistantChoice = 1, PhotoShowChoice = 2, ClassicChoice = 3 };

    explicit ETFotoModeEnterDialog(QWidget* parent);
    ~ETFotoModeEnterDialog() override;

    // The three choice buttons (ids as in Choice).
    QButtonGroup* choices() const { return m_choices; }

    // The photo show on the picture source's pictures; while the source
    // has none the user is told so and chooses a folder, and a cancelled
    // chooser ends the choice.
    static void startPhotoShow();

public slots:
    void checkForShowAgain();
    void apply();

private:
    QButtonGroup* m_choices = nullptr;
    QCheckBox* m_dontShowAgain = nullptr;
};
