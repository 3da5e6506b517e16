#pragma once

#include <QString>

#include <memory>
#include <type_traits>

class ETTheme;

// The theme a document snapshot keeps: its identifier, which is all the
// snapshot compares, and an unchanged copy of the whole theme, which undo
// and redo hand back to the document. The snapshot never looks into the
// theme, so the model's snapshots need only this handle: the copy is made
// where the theme's type is known (the document that holds the theme, a
// test), through the converting constructor, and read there again.
// Copies share the kept theme; it never changes.
class ETMementoTheme
{
public:
    // No theme, an empty identifier.
    ETMementoTheme();
    // Keeps a copy of the theme. A template only so that the theme's type
    // needs to be complete where a handle is made, not here.
    template <typename Theme>
        requires std::is_same_v<Theme, ETTheme>
    ETMementoTheme(const Theme& theme) // NOLINT(google-explicit-constructor): a theme stands for its handle
        : myId(theme.id())
        , myTheme(std::make_shared<const Theme>(theme))
    {
    }

    QString id() const { return myId; }
    // The kept theme; null for a handle made without one.
    const ETTheme* theme() const { return myTheme.get(); }

private:
    QString myId;
    std::shared_ptr<const ETTheme> myTheme;
};
