#pragma once

#include "ETPhotoFunArea.h"

class ETAreaView;

// A placeholder: holds nothing and reserves a place on a page. Always empty, so content filters pass it over.
class ETPhotoFunDummy : public ETPhotoFunArea
{
    Q_OBJECT

public:
    // Made by an edit or a template.
    ETPhotoFunDummy(const ETPhotoFunPosition& position, int changeable);
    // Made by the project and page readers.
    ETPhotoFunDummy(ETPhotoFunPage* page, const QRect& rect, int rotation, int changeable);
    ~ETPhotoFunDummy() override;

    bool isEmpty() const override { return true; }
    uint areaType() const override { return DUMMYAREA; }

private:
    void setUpItem();

    ETAreaView* createView() override;
};
