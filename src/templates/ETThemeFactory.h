#pragma once

#include "ETTheme.h"

#include <QList>
#include <QString>

#include <mutex>

// The themes the program knows. Until theme books are read from the
// resources, themes are added in code (and by tests); every look-up answers
// a copy.
class ETThemeFactory
{
public:
    static ETThemeFactory* instance();

    // Adds the theme or replaces the one of the same identifier.
    void addTheme(const ETTheme& theme);
    void removeAllThemes();
    // A copy of the theme of the identifier (compared in lower case), or the
    // default theme (identifier "unbekannt") when there is none.
    ETTheme themeById(const QString& id) const;
    bool hasTheme(const QString& id) const;

private:
    ETThemeFactory() = default;

    mutable std::mutex myMutex;
    QList<ETTheme> myThemes;
};
