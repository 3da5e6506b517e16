#pragma once

#include "ETModeFactory.h"

// Builds the editor's page (mode 2) and the storyboard widget of the
// storyboard dock; made once and kept.
class ETPhotoFunFactory : public ETModeFactory
{
    Q_OBJECT

public:
    static ETPhotoFunFactory* instance();

    void buildMode() override;
    // The storyboard: the spreads of the edited product in a row.
    QWidget* createStoryboardWidget(QWidget* parent);

private:
    ETPhotoFunFactory();
};
