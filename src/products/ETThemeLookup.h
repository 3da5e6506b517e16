#pragma once

#include <QList>
#include <QString>

// What the product-type configuration asks of the theme factory: whether a
// theme of an identifier exists, and the list of themes. The theme factory installs its own lookup;
// until one is installed no theme is known.
class ETThemeLookup
{
public:
    virtual ~ETThemeLookup();

    // One theme of the theme factory.
    struct Theme
    {
        QString id;
        QString description;
    };

    virtual bool hasTheme(const QString& id) const = 0;
    // Every theme, in the factory's order; none by default.
    virtual QList<Theme> themes() const;

    // The installed lookup, or one that knows no theme.
    static ETThemeLookup* instance();
    // Installs the lookup (not owned; it must outlive its use); null restores
    // the empty one. May be called from any thread.
    static void install(ETThemeLookup* lookup);
};
