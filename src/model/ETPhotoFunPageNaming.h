// The captions of the spreads in the editor's spread list ("Einband",
// "Seite 4 + Seite 5", "Titelblatt", a month, "Außenseite" ...), chosen by
// the page naming style of the product type. One object per process,
// created on first use; it holds no state.
#pragma once

#include <QObject>
#include <QString>

class ETPhotoFunDoublePage;

class ETPhotoFunPageNaming : public QObject
{
    Q_OBJECT

public:
    static ETPhotoFunPageNaming* instance();
    ~ETPhotoFunPageNaming() override;

    // The caption of the spread at the index of the spread list (0 for the
    // first); "unbekannt" for a style without a rule or a spread without pages.
    QString doublePageName(const ETPhotoFunDoublePage& spread, int index) const;

private:
    ETPhotoFunPageNaming();
};
