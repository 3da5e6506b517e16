#pragma once

#include "ETUndoCommand.h"

#include <QColor>
#include <QPointer>
#include <QString>

#include <functional>

class ETPhotoFunModelFotoBook;

// Changes the page-number settings of a photo book (all of them at once, as
// the page-numbering dialog edits them). The command keeps the settings of
// before and after; undo and redo put one of them back and let the caller's
// refresh renew the numbers the pages show.
class ETUndoCommandFunModelSetPageNumbering : public ETUndoCommand {
public:
    // The page-number settings of a photo book as one value.
    struct Settings {
        int position = 0;
        int format = 0;
        int firstPage = 1;
        int margin = 0;
        QString font;
        int fontSize = 0;
        bool bold = false;
        bool italic = false;
        QString text;
        QColor color;
        bool outlineEnabled = false;
        QColor outlineColor;
        int outlineWidth = 0;
        QColor background;

        static Settings of(const ETPhotoFunModelFotoBook* book);
        void applyTo(ETPhotoFunModelFotoBook* book) const;
        bool operator==(const Settings& other) const;
        bool operator!=(const Settings& other) const { return !(*this == other); }
    };

    // The book already holds after when the command is pushed; its first run
    // writes after again and refreshes.
    ETUndoCommandFunModelSetPageNumbering(ETPhotoFunModelFotoBook* book, const Settings& before,
                                          const Settings& after, std::function<void()> refresh,
                                          const QString& text = QString(), QUndoCommand* parent = nullptr);

    void restoreStartMemento() override;
    void doCoreAction() override;

private:
    void apply(const Settings& settings);

    QPointer<ETPhotoFunModelFotoBook> myBook;
    Settings myBefore;
    Settings myAfter;
    std::function<void()> myRefresh;
};
