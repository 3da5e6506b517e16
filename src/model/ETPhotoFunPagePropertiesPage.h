#pragma once

#include "ETPhotoFunPagePropertiesAbstract.h"

#include <QMetaType>

class ETPhotoFunPage;

// The properties of a live page: every answer is asked of the page and its
// page list model at the time of the call. Copies answer for the same page.
class ETPhotoFunPagePropertiesPage : public ETPhotoFunPagePropertiesAbstract
{
public:
    explicit ETPhotoFunPagePropertiesPage(ETPhotoFunPage* page = nullptr) : myPage(page) {}

    ETPhotoFunPage* page() const { return myPage; }

    ETPhotoFunPageType type() const override;
    ETPhotoFunPageAlignment alignment() const override;
    ETProductType productType() const override;
    ETTemplateFrame* frame() const override;
    unsigned int allowedAreaTypes() const override;
    ETTheme theme() const override;

private:
    ETPhotoFunPage* myPage;
};

Q_DECLARE_METATYPE(ETPhotoFunPagePropertiesPage)
