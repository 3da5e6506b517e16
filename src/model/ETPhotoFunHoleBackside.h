#pragma once

#include "ETPhotoFunArea.h"

class ETAreaView;

// The back side of a cut-out. Always empty, so content filters pass it over.
class ETPhotoFunHoleBackside : public ETPhotoFunArea
{
    Q_OBJECT

public:
    // Made by an edit or a template.
    explicit ETPhotoFunHoleBackside(const ETPhotoFunPosition& position);
    // Made by the project and page readers.
    ETPhotoFunHoleBackside(ETPhotoFunPage* page, const QRect& rect, int rotation);
    ~ETPhotoFunHoleBackside() override;

    bool isEmpty() const override { return true; }
    uint areaType() const override { return HOLEBACKSIDEAREA; }

private:
    void setUpItem();

    ETAreaView* createView() override;
};
