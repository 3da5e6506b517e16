#pragma once

#include "ETTheme.h"
#include "ETThemeLookup.h"

#include <QDomNode>
#include <QList>
#include <QString>
#include <QStringList>

#include <mutex>

class QDir;

// Every theme book of the program, read once from the theme files ("*.xml",
// root "themes") of the themes folder of the resource folder, in load order.
// Look-ups answer copies; an unknown id answers the default theme. The start
// installs it as the product configuration's theme lookup.
class ETThemeFactory : public ETThemeLookup
{
public:
    // Made on first use; reads the theme files.
    static ETThemeFactory* instance();
    ~ETThemeFactory() override;

    // Finds the themes folder and loads it.
    void init();
    // The themes of every theme file of the folder, in folder order; a file
    // that is not a theme file is skipped with a warning.
    static QList<ETTheme> loadThemeList(const QDir& folder);
    // One theme as a child node of "themes" writes it (any node is a theme).
    static ETTheme readTheme(const QDomNode& node);
    // The product kind of a "producttype" word ("PRODUCT_FOTOBOOK" 8 ...);
    // 0 for any other word.
    static int productKindOf(const QString& word);
    // The themes folder: the photofun root's "themes".
    static QString themesDirectory();

    // A copy of the first theme whose id equals id exactly; else the default.
    ETTheme themeById(const QString& id) const;
    bool hasTheme(const QString& id) const override;
    QStringList themeIds() const;
    QStringList themeDescriptions() const;
    QList<ETThemeLookup::Theme> themes() const override;

    // Appends the theme, or replaces the one of the same id (tests and
    // stand-ins).
    void addTheme(const ETTheme& theme);
    void removeAllThemes();

private:
    ETThemeFactory();

    mutable std::mutex myMutex;
    QList<ETTheme> myThemes;
};
