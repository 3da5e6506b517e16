#pragma once

#include "ETMemento.h"
#include "ETMementoList.h"

class ETPhotoFunPage;

// Snapshot of one page: its type, its background's memento and one memento
// per area in the page's order. The page memento owns the background and
// area mementos it was made with and deletes them with itself.
class ETMementoPage : public ETMemento
{
    Q_OBJECT

public:
    ETMementoPage(ETPhotoFunPage* page, int pageType, ETMemento* backgroundMemento,
                  const ETMementoList& areaMementos);

    int type() const override { return Page; }
    // Same page type, the same background memento object and equal area mementos.
    bool equals(const ETMemento* other) const override;

    ETPhotoFunPage* page() const { return myPage; }
    int pageType() const { return myPageType; }
    ETMemento* backgroundMemento() const { return myBackgroundMemento; }
    const ETMementoList& areaMementos() const { return myAreaMementos; }
    // Puts the held state back into the page and answers it (null without page).
    ETPhotoFunPage* restore() const;

private:
    ETPhotoFunPage* myPage;
    ETMementoList myAreaMementos;
    ETMemento* myBackgroundMemento;
    int myPageType;
};
