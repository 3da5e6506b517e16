/*
 * Keeps the preview's current spread and turns navigation requests into moves. show and the goto
 * slots pick a target and hand it to moveTo, which stores it and tells the window about it by
 * signals. The order of the spreads is not stored but read afresh from the document's page list
 * for each request.
 */
#include "ETPhotoFunPreviewControllerAbstract.h"

#include "ETFotoBookPageBundle.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"

ETPhotoFunPreviewControllerAbstract::ETPhotoFunPreviewControllerAbstract(const char* name)
    : ETController(0, nullptr, name)
{
}

void ETPhotoFunPreviewControllerAbstract::setModel(ETPhotoFunModel* theModel)
{
    // The spread shown so far belongs to the old document, so it is forgotten. No signal goes out
    // here; the window hears of the change with the next move.
    if (theModel != m_model)
        m_bundle = nullptr;
    m_model = theModel;
}

void ETPhotoFunPreviewControllerAbstract::show(ETFotoBookPageBundle* theBundle)
{
    // A null old spread makes moveTo announce even the current spread again, while a null target
    // changes nothing. The move comes before showWindow so that the window has its spread when it
    // opens.
    moveTo(theBundle, nullptr, PreviewJump);
    emit showWindow();
}

void ETPhotoFunPreviewControllerAbstract::gotoFirstPage()
{
    const QList<ETFotoBookPageBundle*> all = spreads();
    moveTo(all.value(0, nullptr), m_bundle, PreviewJump);
}

void ETPhotoFunPreviewControllerAbstract::gotoLastPage()
{
    const QList<ETFotoBookPageBundle*> all = spreads();
    moveTo(all.isEmpty() ? nullptr : all.last(), m_bundle, PreviewJump);
}

void ETPhotoFunPreviewControllerAbstract::gotoNextPage()
{
    // At the last spread neighbour gives null and the position stays.
    if (ETFotoBookPageBundle* next = neighbour(1))
        moveTo(next, m_bundle, PreviewForwards);
}

void ETPhotoFunPreviewControllerAbstract::gotoPreviousPage()
{
    if (ETFotoBookPageBundle* previous = neighbour(-1))
        moveTo(previous, m_bundle, PreviewBackwards);
}

void ETPhotoFunPreviewControllerAbstract::close()
{
    emit closeWindow();
}

QList<ETFotoBookPageBundle*> ETPhotoFunPreviewControllerAbstract::spreads() const
{
    QList<ETFotoBookPageBundle*> result;
    const ETPhotoFunPageListModel* pages = m_model ? m_model->pageListModel() : nullptr;
    if (!pages)
        return result;
    // The page list puts every cover page into one spread, wherever the page
    // stands (the back cover may be the last page); the inner pages follow in
    // their spreads. Walking the pages alone would meet the cover spread again
    // after the last inner spread.
    auto add = [&](ETPhotoFunPage* page) {
        // Both pages of a double spread lead to the same bundle; only the first of them adds it.
        ETFotoBookPageBundle* bundle = pages->bundleOf(page);
        if (bundle && !result.contains(bundle))
            result.append(bundle);
    };
    for (ETPhotoFunPage* page : pages->coverPages())
        add(page);
    for (ETPhotoFunPage* page : pages->innerPages())
        add(page);
    return result;
}

ETFotoBookPageBundle* ETPhotoFunPreviewControllerAbstract::neighbour(int step) const
{
    if (!m_bundle)
        return nullptr;
    const QList<ETFotoBookPageBundle*> all = spreads();
    const qsizetype at = all.indexOf(m_bundle);
    // Without the check, a current spread that is not in the list (index -1) would step forwards
    // to index 0, the first spread. Beyond either end value gives null.
    return at < 0 ? nullptr : all.value(at + step, nullptr);
}

void ETPhotoFunPreviewControllerAbstract::moveTo(ETFotoBookPageBundle* bundle, ETFotoBookPageBundle* old,
                                                 ETPhotoFunPreviewDirection direction)
{
    if (bundle == old)
        return;
    // Stored before the signals, since neighbour and currentBundle read it.
    m_bundle = bundle;
    emit bundleChanged(bundle, old, direction);
    emit canGoBack(neighbour(-1) != nullptr);
    emit canGoNext(neighbour(1) != nullptr);
    // A spread without pages side by side (a cover, a calendar sheet) keeps the labels.
    if (!bundle || bundle->pages().size() < 2 || !bundle->isHorizontal())
        return;
    auto label = [](ETPhotoFunPage* page) {
        // Page 7 gives "Seite 7"; a missing page or a number below 1 gives an empty text, which
        // clears the label.
        const int number = page ? page->numberInBook() : 0;
        return number > 0 ? tr("Seite %1").arg(number) : QString();
    };
    emit leftPageNumberChanged(label(bundle->firstPage()));
    emit rightPageNumberChanged(label(bundle->lastPage()));
}
