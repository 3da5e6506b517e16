// Set-up of the converter and product-panel tests: the resource folder
// tests/fixtures/products/converters (one book size in every binding, gifts,
// posters and canvas), the themes "normal" and "sea" (both with spine text),
// the cover templates that the book families name as defaults, and books
// built with a page count, a theme and areas.
#pragma once

#include "../model/DocumentTestSupport.h"
#include "ETFotoBookPageBundle.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunEditorAccess.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelFactory.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunText.h"
#include "ETTemplate.h"
#include "ETTemplateRegistry.h"
#include "ETTheme.h"
#include "ETThemeFactory.h"
#include "ETThemeLookup.h"
#include "ETUndoManager.h"
#include "ETUndoManagerPages.h"
#include "ETUndoStack.h"
#include "ZelkTest.h"

#include <memory>

namespace ConverterTestSupport {

// Book ids of the fixture, by binding.
constexpr int Hardcover = 6;
constexpr int Softcover = 7;
constexpr int Booklet = 8;
constexpr int Clamp = 9;
constexpr int Cromolinen = 10;
constexpr int Leather = 11;
constexpr int PortraitHardcover = 13;
constexpr int LargeHardcover = 14;
constexpr int UnsoldHardcover = 15;
constexpr int SmallSoftcover = 16;
constexpr int OneCoverHardcover = 17;
constexpr int CoverlessBooklet = 18;

// The background key of a full cover and of a frame.
constexpr int CoverKey = 32;
constexpr int FrameKey = 1024;

class Themes : public ETThemeLookup
{
public:
    bool hasTheme(const QString& id) const override
    {
        return id == QStringLiteral("normal") || id == QStringLiteral("sea");
    }
};

inline Themes& themes()
{
    static Themes lookup;
    return lookup;
}

// A background template of the registry (the registry owns it).
inline ETTemplate* registered(const QString& name, int backgroundType, int contentNumber,
                              const QList<ETProductType>& products = {}, uint pageTypes = 0)
{
    auto* templ = new ETTemplate();
    templ->setName(name);
    templ->setBackgroundType(backgroundType);
    templ->setFileName(name + QStringLiteral(".jpg"));
    templ->setContentNumber(contentNumber);
    templ->setProducts(products);
    templ->setPageTypeMask(pageTypes);
    if (!ETTemplateRegistry::instance()->addTemplate(templ)) {
        delete templ;
        return ETTemplateRegistry::instance()->templateByIdentifier(name);
    }
    return templ;
}

// Resources, themes and the cover templates; false when the resources could not be set up.
inline bool setUp()
{
    if (ProductTestSupport::useResources(ZelkTest::fixture(QStringLiteral("products/converters"))).isEmpty())
        return false;
    ETThemeLookup::install(&themes());
    // Conversions and the product panel reach the editor as in the program.
    ETPhotoFunEditorAccess::install();
    for (const QString& id : {QStringLiteral("normal"), QStringLiteral("sea")}) {
        ETTheme theme(id, id);
        theme.setBindings(0xFFFF);
        theme.setUseSpineText(true);
        ETThemeFactory::instance()->addTheme(theme);
    }
    int content = 100;
    for (const QString& name :
         {QStringLiteral("vollcover"), QStringLiteral("klemmrueckseite"), QStringLiteral("klemmvorderseite"),
          QStringLiteral("leinen"), QStringLiteral("leder")}) {
        registered(QStringLiteral("normal-") + name, CoverKey, ++content);
        registered(QStringLiteral("sea-") + name, CoverKey, ++content);
    }
    return true;
}

inline ETUndoStack* undoStack()
{
    return ETUndoManager::instance()->undoStack();
}

// A new book of the type in the theme with that many normal pages; the
// undo stack is empty afterwards.
inline std::unique_ptr<ETPhotoFunModel> book(int typeId, int normalPages = 10,
                                             const QString& theme = QStringLiteral("normal"))
{
    const ETProductType type(typeId);
    std::unique_ptr<ETPhotoFunModel> model(ETPhotoFunModelFactory::instance()->createEmptyModel(type));
    model->setUp(type, theme);
    if (model->numberOfNormalPages() != normalPages)
        ETUndoManager::instance()->pages()->changePageCount(model.get(), normalPages, 1);
    // The spine text follows the page count.
    model->productTypeUpdated();
    undoStack()->clear();
    return model;
}

// The first normal page of the document.
inline ETPhotoFunPage* firstNormalPage(ETPhotoFunModel* model)
{
    for (ETPhotoFunPage* page : model->pageListModel()->pages()) {
        if (page->type() == NORMALPAGE)
            return page;
    }
    return nullptr;
}

// The spine text of the document; null when it has none.
inline ETPhotoFunText* spineText(ETPhotoFunModel* model)
{
    for (ETPhotoFunPage* page : model->pageListModel()->pages()) {
        for (ETPhotoFunArea* area : page->areas()) {
            auto* text = qobject_cast<ETPhotoFunText*>(area);
            if (text && text->isSpineText())
                return text;
        }
    }
    return nullptr;
}

// The name of the template the page holds under the key; empty when none.
inline QString backgroundName(ETPhotoFunPage* page, int key = CoverKey)
{
    ETTemplate* templ = page ? page->background()->backgroundFor(key) : nullptr;
    return templ ? templ->name() : QString();
}

// The texts of the undo stack's entries, oldest first.
inline QStringList undoTexts()
{
    QStringList texts;
    for (int i = 0; i < undoStack()->count(); ++i)
        texts << undoStack()->text(i);
    return texts;
}

} // namespace ConverterTestSupport
