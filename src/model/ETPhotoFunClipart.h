#pragma once

#include "ETPhotoFunArea.h"

class ETAbstractDecoration;
class ETAreaView;

// An area that shows one clipart decoration scaled into its rectangle. The
// decoration belongs to the decoration registry; its picture changes reach
// this area queued.
class ETPhotoFunClipart : public ETPhotoFunArea
{
    Q_OBJECT

public:
    // Made by an edit.
    ETPhotoFunClipart(const ETPhotoFunPosition& position, int changeable);
    // Made by the project readers.
    ETPhotoFunClipart(ETPhotoFunPage* page, const QRect& rect, int rotation, int changeable);
    ~ETPhotoFunClipart() override;

    bool isChangeable() const override { return false; }
    bool isEmpty() const override { return myClipart == nullptr; }
    bool isClipart() const override { return true; }
    ETMementoArea* createMemento() override;
    // The area part, then the saved clipart (which notifies a content change).
    void setMemento(const ETMementoArea* memento) override;
    uint areaType() const override { return CLIPARTAREA; }
    bool canHaveShadow() const override { return false; }
    // Keeps the alpha preservation bit, which a clipart always has.
    void setFlags(int flags) override { ETPhotoFunArea::setFlags(flags | 4); }

    ETAbstractDecoration* clipart() const { return myClipart; }
    // Shows the decoration (null: empty) and notifies a content change, also
    // for the decoration already shown.
    void setClipart(ETAbstractDecoration* clipart);

public slots:
    // A content change of the area's own clipart is the area's content change.
    virtual void clipartDataChanged(ETAbstractDecoration* clipart);

private:
    void setUpItem();

    ETAreaView* createView() override;
    ETAbstractDecoration* myClipart = nullptr;
};
