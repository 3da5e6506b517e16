#include "ETThemeFactory.h"

ETThemeFactory* ETThemeFactory::instance()
{
    static ETThemeFactory factory;
    return &factory;
}

void ETThemeFactory::addTheme(const ETTheme& theme)
{
    std::scoped_lock lock(myMutex);
    for (ETTheme& known : myThemes) {
        if (known.id() == theme.id()) {
            known = theme;
            return;
        }
    }
    myThemes.append(theme);
}

void ETThemeFactory::removeAllThemes()
{
    std::scoped_lock lock(myMutex);
    myThemes.clear();
}

ETTheme ETThemeFactory::themeById(const QString& id) const
{
    const QString key = id.toLower();
    std::scoped_lock lock(myMutex);
    for (const ETTheme& theme : myThemes) {
        if (theme.id() == key)
            return theme;
    }
    return ETTheme();
}

bool ETThemeFactory::hasTheme(const QString& id) const
{
    const QString key = id.toLower();
    std::scoped_lock lock(myMutex);
    for (const ETTheme& theme : myThemes) {
        if (theme.id() == key)
            return true;
    }
    return false;
}
