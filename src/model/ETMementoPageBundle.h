#pragma once

#include "ETMemento.h"
#include "ETMementoList.h"

// Snapshot of a spread: the mementos of its pages in order. It owns the page
// mementos it was made with.
class ETMementoPageBundle : public ETMemento
{
    Q_OBJECT

public:
    explicit ETMementoPageBundle(const ETMementoList& pageMementos);

    int type() const override { return PageBundle; }

    const ETMementoList& pageMementos() const { return myPageMementos; }

private:
    ETMementoList myPageMementos;
};
