#include "ETPhotoFunPreviewControllerAbstract.h"

#include "ETFotoBookPageBundle.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"

ETPhotoFunPreviewControllerAbstract::ETPhotoFunPreviewControllerAbstract(const char* name)
    : ETController(0, nullptr, name)
{
}

void ETPhotoFunPreviewControllerAbstract::setModel(ETPhotoFunModel* theModel)
{
    if (theModel != m_model)
        m_bundle = nullptr;
    m_model = theModel;
}

void ETPhotoFunPreviewControllerAbstract::show(ETFotoBookPageBundle* theBundle)
{
    moveTo(theBundle, nullptr, PreviewJump);
    emit showWindow();
}

void ETPhotoFunPreviewControllerAbstract::gotoFirstPage()
{
    moveTo(m_model ? m_model->firstBundle() : nullptr, m_bundle, PreviewJump);
}

void ETPhotoFunPreviewControllerAbstract::gotoLastPage()
{
    moveTo(m_model ? m_model->lastBundle() : nullptr, m_bundle, PreviewJump);
}

void ETPhotoFunPreviewControllerAbstract::gotoNextPage()
{
    if (!m_model || !m_bundle)
        return;
    if (ETFotoBookPageBundle* next = m_model->nextBundle(m_bundle))
        moveTo(next, m_bundle, PreviewForwards);
}

void ETPhotoFunPreviewControllerAbstract::gotoPreviousPage()
{
    if (!m_model || !m_bundle)
        return;
    if (ETFotoBookPageBundle* previous = m_model->prevBundle(m_bundle))
        moveTo(previous, m_bundle, PreviewBackwards);
}

void ETPhotoFunPreviewControllerAbstract::close()
{
    emit closeWindow();
}

void ETPhotoFunPreviewControllerAbstract::moveTo(ETFotoBookPageBundle* bundle, ETFotoBookPageBundle* old,
                                                 ETPhotoFunPreviewDirection direction)
{
    if (bundle == old)
        return;
    m_bundle = bundle;
    emit bundleChanged(bundle, old, direction);
    emit canGoBack(m_model && m_bundle && m_model->prevBundle(m_bundle));
    emit canGoNext(m_model && m_bundle && m_model->nextBundle(m_bundle));
    // A spread without pages side by side (a cover, a calendar sheet) keeps the labels.
    if (!bundle || bundle->pages().size() < 2 || !bundle->isHorizontal())
        return;
    auto label = [](ETPhotoFunPage* page) {
        const int number = page ? page->numberInBook() : 0;
        return number > 0 ? tr("Seite %1").arg(number) : QString();
    };
    emit leftPageNumberChanged(label(bundle->firstPage()));
    emit rightPageNumberChanged(label(bundle->lastPage()));
}
