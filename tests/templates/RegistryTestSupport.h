// Set-up shared by the registry and template list tests: a catalogue whose
// A4 book (type 6) has content products of the price classes "11" and "12",
// templates made in code, and a program mode controller with a settable
// theme and product type.
#pragma once

#include "ZelkTest.h"

#include "../products/CatalogueTestSupport.h"

#include "ETActionContext.h"
#include "ETController.h"
#include "ETProductType.h"
#include "ETTemplate.h"
#include "ETTheme.h"

namespace RegistryTestSupport {

// The catalogue fixtures; the resource folder, empty on failure.
inline QString useContentCatalogue()
{
    return CatalogueTestSupport::useResourcesWith(QStringLiteral("templates/contentbill"));
}

// A template of the name (which makes its identifier) with its price class.
inline ETTemplate* makeTemplate(const QString& name, const QString& priceClass = QStringLiteral("00"))
{
    auto* templ = new ETTemplate();
    templ->setName(name);
    templ->setPriceClass(ETPriceClass(priceClass));
    return templ;
}

// The controller of the current program mode, as the queries see it.
class StandInController : public ETController
{
public:
    StandInController()
        : ETController(0, nullptr, nullptr)
    {
    }
    ETTheme theme() override { return currentTheme; }
    ETProductType currentProductType() override { return productType; }

    ETTheme currentTheme;
    ETProductType productType;
};

// Makes a controller current while it lives (null: no mode is current).
class CurrentController : public ETActionContext
{
public:
    explicit CurrentController(ETController* controller)
        : myController(controller)
    {
        ETActionContext::install(this);
    }
    ~CurrentController() override { ETActionContext::install(nullptr); }
    ETController* currentController() const override { return myController; }

private:
    ETController* myController;
};

} // namespace RegistryTestSupport
